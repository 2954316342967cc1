// The figures, the session link and the waste types of the block form.
#include "app/services.h"
#include "recording/ui/session_style.h"
#include "workflow/block_types.h"
#include "workflow/flow_time_format.h"
#include "workflow/measured_time.h"
#include "workflow/session_choice_model.h"
#include "workflow/ui/block_form.h"
#include "workflow/ui/form_parts.h"
#include "workflow/workflow_document.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace taktora::workflow {
namespace {

QString decimalText(const ScaledDecimal& d) {
    return QString::number(toDouble(d), 'f', d.scale);
}

} // namespace

// Lays out one edit per figure, two to a row, each with its label above and a fixed slot for a
// unit to its right.
QWidget* BlockForm::buildNumbers() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < kBlockNumberCount; ++i) {
        const BlockNumber field = BlockNumber(i);
        auto* edit = new QLineEdit(box);
        // The object name takes the part of the label key between its first and second dot, so
        // tests can find each edit by field.
        edit->setObjectName(QStringLiteral("blockNumber_") +
                            numberLabelKey(field).section(QLatin1Char('.'), 1));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // The text is set before `textChanged` is connected further down, so filling the field
        // does not write back into the draft or run the checks.
        edit->setText(m_draft.number(field));
        m_numbers[size_t(i)] = edit;
        m_numberLabels[size_t(i)] = form::fieldLabel(box, edit);
        auto* cell = new QWidget(box);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        column->addWidget(m_numberLabels[size_t(i)]);
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        row->addWidget(edit, 1);
        // Every field keeps room for a unit, so that the two columns line up.
        QLabel* hint = textLabel(cell, "muted", false);
        hint->setText(numberUnit(field));
        hint->setFixedWidth(14);
        row->addWidget(hint);
        column->addLayout(row);
        // Field i goes to row i/2, column i%2; for example, field 3 lands at row 1, column 1.
        grid->addWidget(cell, i / 2, i % 2);
        // Each keystroke stores the raw text in the draft and then rechecks all figures, which in
        // turn enables or disables submit.
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            m_draft.setNumber(field, text);
            checkNumbers();
        });
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* BlockForm::buildSession() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The model lists the document database's sessions; the combo's current row is always derived
    // from `linkedSessionId`.
    m_sessions = new SessionChoiceModel(m_doc.database(), QString(), this);
    m_session = new QComboBox(box);
    m_session->setObjectName(QStringLiteral("blockSession"));
    m_session->setModel(m_sessions);
    m_session->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_session->setMinimumContentsLength(16);
    // With no link, `rowOf(0)` is asked for, so the row for "no session" stands for an unlinked
    // draft.
    m_session->setCurrentIndex(m_sessions->rowOf(m_draft.linkedSessionId.value_or(0)));
    m_sessionLabel = form::fieldLabel(box, m_session);
    m_actual = new QLabel(box);
    m_actual->setObjectName(QStringLiteral("blockActualTime"));
    m_actual->setTextFormat(Qt::PlainText);
    m_apply = new QPushButton(box);
    m_apply->setObjectName(QStringLiteral("applySessionTime"));
    auto* actualRow = new QHBoxLayout();
    actualRow->setSpacing(10);
    actualRow->addWidget(m_actual);
    actualRow->addWidget(m_apply);
    actualRow->addStretch(1);
    layout->addWidget(m_sessionLabel);
    layout->addWidget(m_session);
    layout->addLayout(actualRow);
    // A new list of sessions keeps the chosen one.
    connect(m_sessions, &QAbstractItemModel::modelReset, this,
            [this] { m_session->setCurrentIndex(m_sessions->rowOf(m_draft.linkedSessionId.value_or(0))); });
    // `activated` fires only on a user's choice. The `setCurrentIndex` calls above and in the
    // reset handler therefore never reach `chooseSession()`, and cannot overwrite the figures.
    connect(m_session, &QComboBox::activated, this, &BlockForm::chooseSession);
    // Applying copies the measured time into the draft's figures and then pushes them back into
    // the edits.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (!m_measured)
            return;
        m_draft.applyMeasuredTime(*m_measured);
        showDraftNumbers();
    });
    return box;
}

QWidget* BlockForm::buildWaste() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_wasteLabel = textLabel(box, "muted", false);
    layout->addWidget(m_wasteLabel);
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    int i = 0;
    for (const WasteType& w : wasteTypes()) {
        auto* chip = new QPushButton(box);
        chip->setObjectName(QStringLiteral("wasteChip"));
        chip->setProperty("waste", w.key);
        chip->setCheckable(true);
        // The chip's starting state is set before `toggled` is connected, so filling it does not
        // change the draft's waste list.
        chip->setChecked(m_draft.wasteTypes().contains(w.key));
        // Each toggle flips the key in the draft through `toggleWaste()`, which keeps the chip and
        // the draft in step only as long as both start out equal.
        connect(chip, &QPushButton::toggled, this, [this, key = w.key] { m_draft.toggleWaste(key); });
        // There are four chips to a row; chip 5, for example, goes to row 1, column 1.
        grid->addWidget(chip, i / 4, i % 4);
        m_chips.push_back(chip);
        ++i;
    }
    layout->addLayout(grid);
    return box;
}

// Row ids of 0 mean no session and are stored as an empty optional.
void BlockForm::chooseSession(int row) {
    const Id id = m_sessions->idAt(row);
    const std::optional<Id> chosen = id ? std::optional<Id>(id) : std::nullopt;
    // Picking the session that is already linked returns here, so figures the user typed are not
    // replaced by the measured time again.
    if (chosen == m_draft.linkedSessionId)
        return;
    m_draft.linkedSessionId = chosen;
    updateActualTime();
    // A newly linked session that has a measured time fills the figures at once, without the apply
    // button.
    if (m_measured) {
        m_draft.applyMeasuredTime(*m_measured);
        showDraftNumbers();
    }
}

// Only edits whose text differs from the draft are rewritten. Each rewrite then passes through the
// `textChanged` handler back into the draft.
void BlockForm::showDraftNumbers() {
    for (int i = 0; i < kBlockNumberCount; ++i) {
        QLineEdit* edit = m_numbers[size_t(i)];
        const QString& text = m_draft.number(BlockNumber(i));
        if (edit->text() != text)
            edit->setText(text);
    }
    checkNumbers();
}

void BlockForm::checkNumbers() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    for (int i = 0; i < kBlockNumberCount; ++i) {
        const BlockNumber field = BlockNumber(i);
        // Only fields that the draft judges Invalid are flagged; any other result leaves the field
        // plain.
        const bool invalid = m_draft.check(field) == FieldCheck::Invalid;
        QLineEdit* edit = m_numbers[size_t(i)];
        setStyleFlag(edit, "invalid", invalid);
        QString description;
        if (invalid) {
            const DecimalRule& rule = numberRule(field);
            // The message shows the rule's minimum and step, written with each value's own scale.
            // It uses the range text only when the rule has a maximum.
            QVariantMap values{{QStringLiteral("min"), decimalText(rule.minimum)},
                               {QStringLiteral("step"), decimalText(rule.step)}};
            if (rule.maximum)
                values.insert(QStringLiteral("max"), decimalText(*rule.maximum));
            description = tr(rule.maximum ? "block.invalidRange" : "block.invalidNumber", values);
        }
        // A valid field gets an empty description, which clears any earlier error from its tooltip
        // and from screen readers.
        edit->setAccessibleDescription(description);
        edit->setToolTip(description);
    }
    updateSubmit();
}

void BlockForm::updateActualTime() {
    // The time is looked up again from the document on every call, and cleared when no session is
    // linked.
    m_measured = m_draft.linkedSessionId ? m_doc.measuredTimeOf(*m_draft.linkedSessionId) : std::nullopt;
    const bool shown = m_measured.has_value();
    // The label and the apply button appear only when there is a measured time to show and apply.
    m_actual->setVisible(shown);
    m_apply->setVisible(shown);
    if (!shown)
        return;
    const Texts tr(m_services, QStringLiteral("workflow"));
    // The line reads "<label>: <figure>s", with the figure formatted the way the form formats
    // measured times.
    m_actual->setText(tr("block.actualTime") + QStringLiteral(": ") +
                      formatFigure(formMeasuredTime(*m_measured)) + QStringLiteral("s"));
}

void BlockForm::updateSubmit() {
    m_submit->setEnabled(m_draft.canSubmit());
}

} // namespace taktora::workflow
