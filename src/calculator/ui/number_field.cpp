/*
 * Implements a labelled number input: a label above a line edit. Keystrokes are forwarded as
 * typed(), and the text to show is held in m_text. showValue() stores that text, updates the style
 * flags and redraws. redraw() leaves a focused, editable input alone. On Enter or focus loss the
 * current text is emitted once more (unless the field is read-only), and the input reverts to
 * m_text.
 */
#include "calculator/ui/number_field.h"

#include "recording/ui/session_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace taktora::calc {

NumberField::NumberField(QWidget* parent) : QWidget(parent) {
    m_label = textLabel(this, "fieldLabel");
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("calcNumber"));
    // As the label's buddy, the input receives focus from the label's shortcut.
    m_label->setBuddy(m_input);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_input);
    connect(m_input, &QLineEdit::textEdited, this, &NumberField::typed);
    // Enter or leaving the field shows the stored value as the field writes it.
    connect(m_input, &QLineEdit::editingFinished, this, [this] {
        if (!m_input->isReadOnly())
            Q_EMIT typed(m_input->text());
        // m_text is the last text passed to showValue(). Resetting to it replaces any raw typing
        // that showValue() has not already replaced.
        m_input->setText(m_text);
    });
}

void NumberField::setLabel(const QString& label, const QString& unit, const QString& planned) {
    QString text = label;
    if (!unit.isEmpty())
        text += QStringLiteral(" (%1)").arg(unit);
    if (!planned.isEmpty())
        text += QStringLiteral(" (%1)").arg(planned);
    m_label->setText(text);
    m_input->setAccessibleName(text);
}

void NumberField::showValue(const QString& text, const QString& placeholder, bool demo, bool outOfRange) {
    m_text = text;
    // Each of these updates runs only on a real change, so repeated calls with equal values do not
    // restyle the input.
    if (m_input->placeholderText() != placeholder)
        m_input->setPlaceholderText(placeholder);
    if (m_input->property("demo").toBool() != demo)
        setStyleFlag(m_input, "demo", demo);
    if (m_input->property("invalid").toBool() != outOfRange)
        setStyleFlag(m_input, "invalid", outOfRange);
    redraw();
}

void NumberField::redraw() {
    // Never overwrite what the user is typing.
    if (m_input->hasFocus() && !m_input->isReadOnly())
        return;
    if (m_input->text() != m_text)
        m_input->setText(m_text);
}

void NumberField::setReadOnlyField(bool readOnly) {
    m_input->setReadOnly(readOnly);
    setStyleFlag(m_input, "readOnlyField", readOnly);
    // NoFocus takes a read-only field out of the keyboard order. redraw() still refreshes such a
    // field even if it has focus.
    m_input->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void NumberField::setHighlighted(bool on) {
    setStyleFlag(m_input, "highlight", on);
}

} // namespace taktora::calc
