/*
 * Edits the cost settings (weekly hours, multiplier, cycles per day, salary) and the
 * work-measurement settings (allowance, accuracy) on a grid that rearranges below 640 px. Each
 * number sits in a SummarySettingField, which parses its text with a reader on commit, snaps back
 * to the value in effect, and emits committed only for readable text. The line compares every
 * committed value with what it last got through setSettings or setWorkSettings and emits a change
 * signal only when it differs. Defaults and automatic values travel as std::nullopt.
 */
#include "recording/ui/summary_settings_line.h"

#include "recording/summary_settings_input.h"
#include "recording/ui/session_style.h"
#include "recording/work_measurement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kNarrowBelowWidth = 640;
} // namespace

SummarySettingField::SummarySettingField(Reader reader, QWidget* parent)
    : QWidget(parent), m_reader(std::move(reader)) {
    // Label over edit over hint. The stretch keeps fields whose hints differ in length aligned at
    // the top of a grid row.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    setTextRole(m_label, "muted");
    m_edit = new QLineEdit(this);
    m_edit->setMinimumWidth(70);
    m_label->setBuddy(m_edit);
    m_hint = new QLabel(this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    setTextRole(m_hint, "hint");
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_hint);
    layout->addStretch(1);

    // Enter leaves the field; leaving it commits.
    connect(m_edit, &QLineEdit::returnPressed, m_edit, [this] { m_edit->clearFocus(); });
    // editingFinished also comes with Enter. The Enter path clears the focus, so commit may run
    // twice. After the first run the text equals m_valueText, and the second call returns at once.
    connect(m_edit, &QLineEdit::editingFinished, this, &SummarySettingField::commit);
}

// An empty hint hides the hint line; the edit's accessible description is then empty as well.
void SummarySettingField::setTexts(const QString& label, const QString& hint) {
    m_label->setText(label);
    m_edit->setAccessibleName(label);
    m_edit->setAccessibleDescription(hint);
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
}

// Text being typed is kept. When the focus leaves, commit resets the field to this latest value.
void SummarySettingField::setValueText(const QString& text) {
    m_valueText = text;
    if (!m_edit->hasFocus())
        m_edit->setText(text);
}

// Unchanged text commits nothing, so tabbing through a field emits nothing. With "40" in effect
// and "abc" typed, the reader refuses, the field shows "40" again and no signal goes out.
void SummarySettingField::commit() {
    const QString text = m_edit->text();
    if (text == m_valueText)
        return;
    const std::optional<double> value = m_reader(text);
    // Refused: back to the current value; accepted: the host hands the new
    // value back, until then the field shows it as read.
    m_edit->setText(m_valueText);
    if (value)
        Q_EMIT committed(*value);
}

SummarySettingsLine::SummarySettingsLine(TranslateValues translate, QWidget* parent)
    : QWidget(parent), m_tr(std::move(translate)) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(10);

    // Each reader decides which typed texts are accepted for its setting.
    m_hours = new SummarySettingField(commitWeeklyHours, this);
    m_multiplier = new SummarySettingField(commitMultiplier, this);
    m_cycles = new SummarySettingField(commitCyclesPerDay, this);
    m_salary = new SummarySettingField(commitAnnualSalary, this);
    m_allowance = new SummarySettingField(commitAllowance, this);
    m_allowance->setObjectName(QStringLiteral("allowanceField"));
    // The accuracy is a choice of two, not a typed number: label, list, hint.
    m_accuracyBox = new QWidget(this);
    m_accuracyBox->setObjectName(QStringLiteral("accuracyField"));
    auto* accuracyLayout = new QVBoxLayout(m_accuracyBox);
    accuracyLayout->setContentsMargins(0, 0, 0, 0);
    accuracyLayout->setSpacing(3);
    m_accuracyLabel = textLabel(m_accuracyBox, "muted", false);
    m_accuracy = new QComboBox(m_accuracyBox);
    m_accuracy->setObjectName(QStringLiteral("accuracyChoice"));
    // The item data holds the percentage that is compared and emitted; retranslate fills in the
    // item texts.
    m_accuracy->addItem(QString(), kDefaultAccuracyPct);
    m_accuracy->addItem(QString(), kCoarseAccuracyPct);
    m_accuracyLabel->setBuddy(m_accuracy);
    m_accuracyHint = textLabel(m_accuracyBox, "hint");
    accuracyLayout->addWidget(m_accuracyLabel);
    accuracyLayout->addWidget(m_accuracy);
    accuracyLayout->addWidget(m_accuracyHint);
    accuracyLayout->addStretch(1);
    // Hidden here; setWorkSettingsVisible shows or hides them.
    m_allowance->hide();
    m_accuracyBox->hide();
    // Three "×" signs sit between the four cost fields in the wide layout.
    for (int i = 0; i < 3; ++i) {
        auto* times = new QLabel(QStringLiteral("×"), this);
        setTextRole(times, "muted");
        times->setAccessibleName(QString());
        m_times.append(times);
    }

    // Only a value that differs from the one in effect is handed on.
    connect(m_hours, &SummarySettingField::committed, this, [this](double v) {
        // Compared with the value from the last setSettings, so retyping the same number in
        // another notation emits nothing.
        if (v != m_settings.hours())
            Q_EMIT weeklyHoursChanged(v);
    });
    connect(m_multiplier, &SummarySettingField::committed, this, [this](double v) {
        if (v != m_settings.factor())
            Q_EMIT multiplierChanged(v);
    });
    // Suppose cycles are automatic and 0 is entered. Then both sides say absent and nothing is
    // emitted. With 400 stored, entering 450 emits 450, and entering 0 emits nullopt.
    connect(m_cycles, &SummarySettingField::committed, this, [this](double v) {
        // 0 means automatic: stored as absent.
        const std::optional<double> value = v > 0 ? std::optional<double>(v) : std::nullopt;
        if (value.has_value() != !m_settings.automaticCycles() ||
            (value && m_settings.cyclesPerDay && *value != *m_settings.cyclesPerDay))
            Q_EMIT cyclesPerDayChanged(value);
    });
    connect(m_salary, &SummarySettingField::committed, this, [this](double v) {
        if (v != m_settings.salary())
            Q_EMIT annualSalaryChanged(v);
    });
    // The defaults are stored as absent.
    connect(m_allowance, &SummarySettingField::committed, this, [this](double v) {
        if (v != m_allowancePct)
            Q_EMIT allowanceChanged(v == kDefaultAllowancePct ? std::nullopt : std::optional<double>(v));
    });
    // activated fires only on a user's choice, not on setCurrentIndex, so setWorkSettings emits
    // nothing.
    connect(m_accuracy, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const double v = m_accuracy->itemData(index).toDouble();
        if (v != m_accuracyPct)
            Q_EMIT accuracyChanged(v == kDefaultAccuracyPct ? std::nullopt : std::optional<double>(v));
    });

    // Tab follows the reading order of the fields in both arrangements.
    setTabOrder(m_hours->edit(), m_multiplier->edit());
    setTabOrder(m_multiplier->edit(), m_cycles->edit());
    setTabOrder(m_cycles->edit(), m_salary->edit());
    setTabOrder(m_salary->edit(), m_allowance->edit());
    setTabOrder(m_allowance->edit(), m_accuracy);
    // Laid out wide until the first resize picks the real arrangement.
    arrange(false);
    retranslate();
    // Runs after retranslate, so an accuracy item added for an unlisted value gets its text right
    // away.
    setSettings({});
    setWorkSettings(std::nullopt, std::nullopt);
}

void SummarySettingsLine::setSettings(const CostSettings& settings) {
    m_settings = settings;
    // Fields with focus keep what is being typed; see setValueText.
    m_hours->setValueText(settingText(settings.hours()));
    m_multiplier->setValueText(settingText(settings.factor()));
    m_cycles->setValueText(cyclesPerDayText(settings.cyclesPerDay));
    m_salary->setValueText(settingText(settings.salary()));
}

void SummarySettingsLine::setWorkSettings(std::optional<double> allowancePct,
                                          std::optional<double> accuracyPct) {
    // Absent values become the defaults, both for display and for the comparisons before emitting.
    m_allowancePct = allowancePct.value_or(kDefaultAllowancePct);
    m_accuracyPct = accuracyPct.value_or(kDefaultAccuracyPct);
    m_allowance->setValueText(settingText(m_allowancePct));
    // An exact match on the stored percentage; a value not among the items gives -1.
    const int index = m_accuracy->findData(m_accuracyPct);
    // A value from elsewhere that is not offered is still shown as it is.
    if (index < 0) {
        // The added item stays in the list, so later calls find it, and retranslate renders it
        // too.
        m_accuracy->addItem(
            m_tr("workStandard.accuracyOption", {{QStringLiteral("value"), settingText(m_accuracyPct)}}),
            m_accuracyPct);
        m_accuracy->setCurrentIndex(m_accuracy->count() - 1);
    } else {
        m_accuracy->setCurrentIndex(index);
    }
}

void SummarySettingsLine::setWorkSettingsVisible(bool visible) {
    if (visible == m_workVisible)
        return;
    // The guard skips repeated show and hide calls.
    m_workVisible = visible;
    m_allowance->setVisible(visible);
    m_accuracyBox->setVisible(visible);
}

void SummarySettingsLine::retranslate() {
    // Shorthand for keys that take no values.
    const auto tr = [this](const char* key) { return m_tr(key, {}); };
    m_hours->setTexts(tr("summaryTable.weeklyHours"), tr("summaryTable.weeklyHoursHint"));
    m_multiplier->setTexts(tr("summaryTable.multiplier"), tr("summaryTable.multiplierHint"));
    m_cycles->setTexts(tr("summaryTable.cyclesPerDay"), QString());
    // The salary label is composed as "label (unit)".
    m_salary->setTexts(tr("summaryTable.annualSalary") + QStringLiteral(" (") +
                           tr("summaryTable.annualSalaryUnit") + QLatin1Char(')'),
                       tr("summaryTable.annualSalaryHint"));
    m_allowance->setTexts(tr("workStandard.allowance"), tr("workStandard.allowanceHint"));
    m_accuracyLabel->setText(tr("workStandard.accuracy"));
    m_accuracy->setAccessibleName(tr("workStandard.accuracy"));
    m_accuracy->setAccessibleDescription(tr("workStandard.accuracyHint"));
    m_accuracyHint->setText(tr("workStandard.accuracyHint"));
    // Rebuilds every item's text from its data, including items added by setWorkSettings.
    for (int i = 0; i < m_accuracy->count(); ++i)
        m_accuracy->setItemText(
            i, m_tr("workStandard.accuracyOption",
                    {{QStringLiteral("value"), settingText(m_accuracy->itemData(i).toDouble())}}));
}

// The early return avoids rebuilding on every resize. All widgets come out and column stretches
// are zeroed, so no stretch survives from the other arrangement.
void SummarySettingsLine::arrange(bool narrow) {
    if (static_cast<int>(narrow) == m_narrow)
        return;
    m_narrow = narrow;
    const QList<QWidget*> fields = {m_hours, m_multiplier, m_cycles, m_salary};
    for (QWidget* w : fields)
        m_grid->removeWidget(w);
    m_grid->removeWidget(m_allowance);
    m_grid->removeWidget(m_accuracyBox);
    for (QLabel* t : m_times)
        m_grid->removeWidget(t);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    // Narrow places hours, ×, multiplier on row 0 and cycles, ×, salary on row 1, and the third ×
    // is hidden. Wide puts the four fields in columns 0, 2, 4 and 6 with × in columns 1, 3 and 5.
    if (narrow) {
        // Two fields a row; the "×" between the pairs keeps the product readable.
        m_grid->addWidget(m_hours, 0, 0);
        m_grid->addWidget(m_times[0], 0, 1, Qt::AlignTop);
        m_grid->addWidget(m_multiplier, 0, 2);
        m_grid->addWidget(m_times[1], 1, 1, Qt::AlignTop);
        m_grid->addWidget(m_cycles, 1, 0);
        m_grid->addWidget(m_salary, 1, 2);
        m_times[2]->hide();
        m_grid->setColumnStretch(0, 1);
        m_grid->setColumnStretch(2, 1);
    } else {
        for (int i = 0; i < 4; ++i) {
            m_grid->addWidget(fields[i], 0, i * 2);
            m_grid->setColumnStretch(i * 2, 1);
            if (i < 3)
                m_grid->addWidget(m_times[i], 0, i * 2 + 1, Qt::AlignTop);
        }
        m_times[2]->show();
    }
    // The work-measurement settings start a row of their own under the cost settings.
    const int workRow = narrow ? 2 : 1;
    m_grid->addWidget(m_allowance, workRow, 0);
    m_grid->addWidget(m_accuracyBox, workRow, 2);
    // The top margin drops each × below the field labels, level with the edits.
    for (QLabel* t : m_times)
        t->setContentsMargins(0, 28, 0, 0);
}

void SummarySettingsLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of 600 arranges narrow; 700 arranges wide.
    arrange(event->size().width() < kNarrowBelowWidth);
}

} // namespace taktora
