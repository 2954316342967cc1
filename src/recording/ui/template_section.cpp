/*
 * Builds the templates toggle, the template picker under it and a closable hint box. The picker is
 * created only on the first expansion, inserted between the toggle row and the hint box, and its
 * templateChosen is forwarded unchanged as this widget's signal. The toggle text carries an arrow
 * for the open state, so retranslate runs again after every expansion change.
 */
#include "recording/ui/template_section.h"

#include "app/services.h"
#include "recording/ui/session_style.h"
#include "stopwatch/ui/template_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

TemplateSection::TemplateSection(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db) {
    setObjectName(QStringLiteral("templateSection"));
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("templatesToggle"));
    m_toggle->setCheckable(true);
    // Connected to clicked, which setChecked does not emit, so the setChecked inside setExpanded
    // does not come back here.
    connect(m_toggle, &QPushButton::clicked, this, [this](bool on) { setExpanded(on); });

    m_hintBox = new QWidget(this);
    m_hintBox->setObjectName(QStringLiteral("templateHint"));
    m_hintBox->setAttribute(Qt::WA_StyledBackground);
    m_hintText = textLabel(m_hintBox, "hint");
    m_hintClose = new QToolButton(m_hintBox);
    m_hintClose->setObjectName(QStringLiteral("templateHintClose"));
    m_hintClose->setText(QStringLiteral("\u2715"));
    // Closing clears the hint, which hides the box and makes hint() return empty.
    connect(m_hintClose, &QToolButton::clicked, this, [this] { setHint({}); });
    auto* hintLayout = new QHBoxLayout(m_hintBox);
    hintLayout->setContentsMargins(12, 8, 8, 8);
    hintLayout->addWidget(m_hintText, 1);
    hintLayout->addWidget(m_hintClose, 0, Qt::AlignTop);
    m_hintBox->hide();

    auto* toggleRow = new QHBoxLayout;
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->addWidget(m_toggle);
    toggleRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(toggleRow);
    layout->addWidget(m_hintBox);
    retranslate();
}

void TemplateSection::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_toggle->setChecked(expanded);
    if (expanded && !m_picker) {
        m_picker = new TemplatePicker(m_services, m_db, this);
        connect(m_picker, &TemplatePicker::templateChosen, this, &TemplateSection::templateChosen);
        // The picker sits between the toggle and the hint box.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_picker);
        // The picker is created after the hint's close button, so without this Tab would go from
        // the toggle to the close button first.
        setTabOrder(m_toggle, m_picker);
    }
    if (m_picker)
        m_picker->setVisible(expanded);
    retranslate();
}

void TemplateSection::setHint(const QString& hint) {
    m_hintText->setText(hint);
    m_hintText->setAccessibleName(hint);
    // The box is shown exactly when the hint has text.
    m_hintBox->setVisible(!hint.isEmpty());
}

QString TemplateSection::hint() const {
    // The box's visibility decides, so a hint closed with the button reads as empty.
    return m_hintBox->isHidden() ? QString() : m_hintText->text();
}

void TemplateSection::setToggleEnabled(bool enabled) {
    m_toggle->setEnabled(enabled);
}

void TemplateSection::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_toggle->setText(QStringLiteral("%1  %2").arg(
        m_expanded ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8"), tr("templatePicker.templates")));
    m_toggle->setAccessibleName(tr("templatePicker.templates"));
    m_hintClose->setAccessibleName(tr("templatePicker.closeHintAria"));
    m_hintClose->setToolTip(m_hintClose->accessibleName());
}

} // namespace taktora
