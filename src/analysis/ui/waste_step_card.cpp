/*
 * Draws one step of the waste panel: a numbered, elided name label, one ChipButton per waste type
 * in wasteTypes() order, and a note row per type. Each note row is created the first time its type
 * is marked. All state lives in the shared WasteController: chip clicks and note edits are
 * forwarded to it, and refresh pulls back which types are marked and what their notes say. setStep
 * points the card at a step and refreshes it. retranslate rewrites the chip texts and accessible
 * names, which depend on the checked state and the position.
 */
#include "analysis/ui/waste_step_card.h"

#include "analysis/ui/chip_button.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "analysis/waste_controller.h"
#include "app/flow_layout.h"
#include "app/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {
QString typeKey(int type) {
    // type must be a valid index into wasteTypes().
    return QString::fromLatin1(wasteTypes()[std::size_t(type)].key);
}
} // namespace

WasteStepCard::WasteStepCard(ShellServices& services, WasteController& controller, QWidget* parent)
    : QFrame(parent), m_services(services), m_controller(controller) {
    setObjectName(QStringLiteral("analysisStepCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    m_nameLabel = plainLabel(this, "stepName");
    m_nameLabel->setMinimumWidth(40);
    layout->addWidget(m_nameLabel);
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips);
    // kTypes and wasteTypes() both count seven types, so t indexes both the arrays and the type
    // list.
    for (int t = 0; t < kTypes; ++t) {
        auto* chip = new ChipButton(wasteTypes()[std::size_t(t)].color, chips);
        chip->setObjectName(QStringLiteral("wasteToggle_") + typeKey(t));
        flow->addWidget(chip);
        // The click is only a request: the chip shows what the store holds.
        connect(chip, &ChipButton::clicked, this, [this, chip, t] {
            // Puts the chip back to what the controller holds before forwarding the click. The
            // chip only changes when refresh sees the stored change.
            chip->setChecked(m_controller.isMarked(m_stepId, typeKey(t)));
            m_controller.toggle(m_stepId, typeKey(t));
        });
        m_toggles[std::size_t(t)] = chip;
    }
    layout->addWidget(chips);
    m_noteArea = new QWidget(this);
    auto* notes = new QVBoxLayout(m_noteArea);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(6);
    layout->addWidget(m_noteArea);
    m_noteArea->hide();
}

void WasteStepCard::setStep(Id stepId, int position, const QString& name) {
    // For example, a card moved from index 2 to index 1, or pointed at another step, counts as
    // renumbered.
    const bool renumbered = position != m_position || stepId != m_stepId;
    m_stepId = stepId;
    m_position = position;
    if (name != m_name || renumbered) {
        m_name = name;
        showName();
        // The accessible names embed the step number, so they are rebuilt when the position or
        // step changes.
        if (renumbered)
            retranslate();
    }
    refresh();
}

void WasteStepCard::showName() {
    // Position 0 is shown as "1. ".
    const QString text = QStringLiteral("%1. ").arg(m_position + 1) + m_name;
    m_nameLabel->setText(
        m_nameLabel->fontMetrics().elidedText(text, Qt::ElideRight, std::max(40, m_nameLabel->width())));
    m_nameLabel->setToolTip(m_name);
    m_nameLabel->setAccessibleName(text);
}

void WasteStepCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Each resize elides the name again to fit the new width.
    showName();
}

QLineEdit* WasteStepCard::ensureNote(int type) {
    // Note rows are created once and kept; unmarking a type later only hides its row.
    if (m_notes[std::size_t(type)])
        return m_notes[std::size_t(type)];
    auto* row = new QWidget(m_noteArea);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new Swatch(wasteTypes()[std::size_t(type)].color, Swatch::Shape::Dot, row), 0,
                    Qt::AlignVCenter);
    auto* field = new QLineEdit(row);
    field->setObjectName(QStringLiteral("wasteNote_") + typeKey(type));
    line->addWidget(field, 1);
    // Rows keep the type order: after the rows of earlier types.
    int at = 0;
    for (int t = 0; t < type; ++t)
        at += m_noteRows[std::size_t(t)] ? 1 : 0;
    static_cast<QVBoxLayout*>(m_noteArea->layout())->insertWidget(at, row);
    // textEdited fires only on user edits, not on setText, so refresh writing the stored note does
    // not send it back to the controller.
    connect(field, &QLineEdit::textEdited, this,
            [this, type](const QString& text) { m_controller.editNote(m_stepId, typeKey(type), text); });
    m_noteRows[std::size_t(type)] = row;
    m_notes[std::size_t(type)] = field;
    // Gives the new field its placeholder and accessible name.
    retranslate();
    return field;
}

void WasteStepCard::refresh() {
    bool anyMarked = false;
    for (int t = 0; t < kTypes; ++t) {
        const QString key = typeKey(t);
        const bool marked = m_controller.isMarked(m_stepId, key);
        anyMarked = anyMarked || marked;
        // The chip's accessible name switches between mark and remove with its checked state, so a
        // change triggers retranslate.
        if (m_toggles[std::size_t(t)]->isChecked() != marked) {
            m_toggles[std::size_t(t)]->setChecked(marked);
            retranslate();
        }
        if (marked) {
            QLineEdit* field = ensureNote(t);
            const QString note = m_controller.noteText(m_stepId, key);
            // The field is set only when its text differs, so text the user is typing is not
            // overwritten with the same value.
            if (field->text() != note)
                field->setText(note);
        }
        if (m_noteRows[std::size_t(t)])
            m_noteRows[std::size_t(t)]->setVisible(marked);
    }
    // The note area shows only while at least one type is marked.
    m_noteArea->setVisible(anyMarked);
}

void WasteStepCard::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    for (int t = 0; t < kTypes; ++t) {
        const QString name = tr(wasteTypeNameKey(typeKey(t)));
        ChipButton* chip = m_toggles[std::size_t(t)];
        chip->setText(name);
        // These values fill the type name and the step number counted from 1.
        const QVariantMap values{{QStringLiteral("type"), name}, {QStringLiteral("nr"), m_position + 1}};
        chip->setAccessibleName(tr(chip->isChecked() ? "muda.removeFor" : "muda.markFor", values));
        if (QLineEdit* field = m_notes[std::size_t(t)]) {
            field->setPlaceholderText(tr("muda.notePlaceholder", {{QStringLiteral("type"), name}}));
            field->setAccessibleName(tr("muda.noteFor", values));
        }
    }
}

} // namespace taktora::analysis
