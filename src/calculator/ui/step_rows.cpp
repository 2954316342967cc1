/*
 * Keeps one grid row per step of the current side in line with the screen state and the stopwatch,
 * plus a row below for adding a step. sync rebuilds the grid only when the step count differs. It
 * then updates names, times, units, accessible names, visibility and the cost column, leaving any
 * field that has focus alone. Edits go out at once: names to the stopwatch, times and units to the
 * screen. Only one step can be measured at a time. startMeasuring starts an elapsed timer and a
 * tick that shows the running time, stopMeasuring stores the result, and cancelMeasuring discards
 * it. gridChanged tells the owner that a measurement was stored or a step removed.
 */
#include "calculator/ui/step_rows.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "calculator/calc_formulas.h"
#include "calculator/calc_screen.h"
#include "calculator/calc_steps.h"
#include "calculator/step_stopwatch.h"
#include "recording/duration_format.h"
#include "recording/number_format.h"
#include "recording/ui/session_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
// The running time label refreshes ten times a second.
constexpr int kTickMs = 100;
// Index u here labels stepUnits()[u], and sync finds a unit's key by its index in stepUnits(), so
// the two orders must match; the combo fill reads exactly four entries.
const char* const kUnitKeys[] = {"calc.timeUnits.sec", "calc.timeUnits.min", "calc.timeUnits.h",
                                 "calc.timeUnits.d"};
} // namespace

StepRows::StepRows(ShellServices& services, CalcScreen& screen, StepStopwatch& stopwatch, QWidget* parent)
    : QWidget(parent), m_services(services), m_screen(screen), m_stopwatch(stopwatch) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setColumnStretch(0, 1);
    layout->addLayout(m_grid);
    m_addRow = new QWidget(this);
    auto* add = new QHBoxLayout(m_addRow);
    add->setContentsMargins(0, 0, 0, 0);
    m_addName = new QLineEdit(m_addRow);
    m_addName->setObjectName(QStringLiteral("addStepName"));
    m_add = new QPushButton(QStringLiteral("+"), m_addRow);
    m_add->setObjectName(QStringLiteral("addStepButton"));
    add->addWidget(m_addName, 1);
    add->addWidget(m_add);
    layout->addWidget(m_addRow);
    // The button and Enter in the name field both add a step.
    connect(m_add, &QPushButton::clicked, this, &StepRows::addStep);
    connect(m_addName, &QLineEdit::returnPressed, this, &StepRows::addStep);
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &StepRows::tick);
}

void StepRows::retranslate() {
    const Texts tr(m_services, kNs);
    m_addName->setPlaceholderText(tr("calc.stopwatch.addStepPlaceholder"));
    m_addName->setAccessibleName(tr("calc.stopwatch.addStepPlaceholder"));
    m_add->setAccessibleName(tr("calc.stopwatch.addStep"));
    m_add->setToolTip(tr("calc.stopwatch.addStep"));
    // Dropping all rows makes the next sync rebuild them, so per-row texts such as placeholders
    // and unit names are created in the new language.
    rebuild(0);
    sync();
}

void StepRows::rebuild(int count) {
    // Row indices are about to change, so any measurement in progress is dropped.
    m_measuring = -1;
    m_tick.stop();
    // Deleting each widget also takes it out of the grid layout.
    for (Row& r : m_rows)
        for (QWidget* w : std::initializer_list<QWidget*>{r.name, r.time, r.running, r.unit, r.remove, r.cost,
                                                          r.measure, r.stop, r.cancel})
            delete w;
    m_rows.clear();
    const Texts tr(m_services, kNs);
    QWidget* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        // Step numbers in texts are 1-based, so row 0 reads as step 1.
        const QVariantMap n{{QStringLiteral("n"), i + 1}};
        // The order follows Row's fields: name, time, running, unit, remove, cost, measure, stop,
        // cancel.
        Row r{new QLineEdit(this),   new QLineEdit(this),   textLabel(this, "strong", false),
              new QComboBox(this),   new QPushButton(this), textLabel(this, "muted", false),
              new QPushButton(this), new QPushButton(this), new QPushButton(this)};
        r.name->setObjectName(QStringLiteral("stepName%1").arg(i));
        r.name->setPlaceholderText(tr("calc.stopwatch.stepName", n));
        r.name->setAccessibleName(tr("calc.stopwatch.stepName", n));
        r.time->setObjectName(QStringLiteral("stepTime%1").arg(i));
        r.time->setPlaceholderText(QStringLiteral("--"));
        r.time->setMaximumWidth(110);
        r.running->setObjectName(QStringLiteral("stepRunning%1").arg(i));
        r.running->hide();
        r.unit->setObjectName(QStringLiteral("stepUnit%1").arg(i));
        for (int u = 0; u < 4; ++u)
            r.unit->addItem(tr(kUnitKeys[u]), stepUnits()[u]);
        r.remove->setObjectName(QStringLiteral("stepDelete%1").arg(i));
        r.remove->setIcon(icons::icon(QStringLiteral("trash"), theme::colors().textMuted));
        r.remove->setAccessibleName(tr("calc.stopwatch.deleteStep", n));
        r.remove->setToolTip(r.remove->accessibleName());
        r.cost->setObjectName(QStringLiteral("stepCost%1").arg(i));
        r.measure->setObjectName(QStringLiteral("stepMeasure%1").arg(i));
        r.measure->setText(tr("calc.stopwatch.measure"));
        r.stop->setObjectName(QStringLiteral("stepStop%1").arg(i));
        r.stop->setText(QStringLiteral("Stop"));
        r.cancel->setObjectName(QStringLiteral("stepCancel%1").arg(i));
        r.cancel->setIcon(icons::icon(QStringLiteral("close"), theme::colors().textMuted));
        r.cancel->setAccessibleName(tr("common:actions.cancel"));
        r.stop->setAccessibleName(QStringLiteral("Stop"));
        r.measure->setAccessibleName(r.measure->text() + QLatin1Char(' ') + tr("calc.stopwatch.stepName", n));
        // Each handler captures its row index. This holds because every change in step count
        // rebuilds the rows and connects them again.
        connect(r.name, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_stopwatch.setName(i, t); });
        connect(r.time, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_screen.typeStepTime(i, t); });
        // When the field is left, it shows the screen's formatted value for the step, replacing
        // whatever was typed.
        connect(r.time, &QLineEdit::editingFinished, this,
                [this, i] { m_rows[size_t(i)].time->setText(stepTimeText(m_screen.state().ist, i)); });
        connect(r.unit, &QComboBox::activated, this, [this, i](int index) {
            m_screen.setStepUnit(i, stepUnits().value(index));
            // The time now reads in the new unit, also in a field that has focus.
            m_rows[size_t(i)].time->setText(stepTimeText(m_screen.state().ist, i));
        });
        // The last remaining step cannot be removed. The stopwatch drops the index before the
        // screen does, so both lose the same step.
        connect(r.remove, &QPushButton::clicked, this, [this, i] {
            if (m_screen.state().ist.montageSchritte.size() <= 1)
                return;
            m_stopwatch.removeStep(i);
            m_screen.removeStep(i);
            Q_EMIT gridChanged();
        });
        connect(r.measure, &QPushButton::clicked, this, [this, i] { startMeasuring(i); });
        connect(r.stop, &QPushButton::clicked, this, &StepRows::stopMeasuring);
        connect(r.cancel, &QPushButton::clicked, this, &StepRows::cancelMeasuring);
        const int row = i;
        m_grid->addWidget(r.name, row, 0);
        m_grid->addWidget(r.time, row, 1);
        // The time field and the running label share column 1, and Measure and Stop share column
        // 5; sync shows one of each pair.
        m_grid->addWidget(r.running, row, 1);
        m_grid->addWidget(r.unit, row, 2);
        m_grid->addWidget(r.remove, row, 3);
        m_grid->addWidget(r.cost, row, 4);
        m_grid->addWidget(r.measure, row, 5);
        m_grid->addWidget(r.stop, row, 5);
        m_grid->addWidget(r.cancel, row, 6);
        // Tab order runs through each row's controls in reading order, skipping the running and
        // cost labels, then reaches the add field and its button.
        for (QWidget* w :
             std::initializer_list<QWidget*>{r.name, r.time, r.unit, r.remove, r.measure, r.stop, r.cancel}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
        m_rows.push_back(r);
    }
    if (previous) {
        setTabOrder(previous, m_addName);
        setTabOrder(m_addName, m_add);
    }
}

void StepRows::setNarrow(bool narrow) {
    m_narrow = narrow;
    sync();
}

void StepRows::sync() {
    const CalcState& s = m_screen.state();
    const ConditionInputs& ist = s.ist;
    const int count = int(ist.montageSchritte.size());
    // Rebuilding only on a count change keeps focus and typing in the existing rows.
    if (count != int(m_rows.size()))
        rebuild(count);
    const bool recording = m_stopwatch.recording();
    // The analysed steps give each step's best measured time for the cost column.
    const std::vector<Step> analysed =
        stopwatchSaving(m_stopwatch, m_screen.links().linkedSteps(), s).analysed;
    for (int i = 0; i < count; ++i) {
        Row& r = m_rows[size_t(i)];
        const QString name = m_stopwatch.names().value(i);
        // A field with focus is not overwritten, so typing is not interrupted.
        if (!r.name->hasFocus() && r.name->text() != name)
            r.name->setText(name);
        const QString time = stepTimeText(ist, i);
        if (!r.time->hasFocus() && r.time->text() != time)
            r.time->setText(time);
        const QString unitName =
            m_services.tr(QString::fromLatin1(kUnitKeys[stepUnits().indexOf(stepUnit(ist, i))]), {}, kNs);
        const QString timeName =
            r.name->placeholderText() + QStringLiteral(" (") + unitName + QLatin1Char(')');
        // The accessible names are only reset when the unit or the step label changed.
        if (r.time->accessibleName() != timeName) {
            r.time->setAccessibleName(timeName);
            r.unit->setAccessibleName(r.name->placeholderText() + QStringLiteral(": ") + unitName);
        }
        if (r.unit->currentIndex() != stepUnits().indexOf(stepUnit(ist, i)))
            r.unit->setCurrentIndex(stepUnits().indexOf(stepUnit(ist, i)));
        // The time is styled as measured when the stopwatch holds a value for this step in the
        // selected cycle.
        setStyleFlag(r.time, "measured", m_stopwatch.slotFilled(i, m_stopwatch.selectedCycle()));
        const bool measuringThis = m_measuring == i;
        r.time->setVisible(!measuringThis);
        r.running->setVisible(measuringThis);
        r.remove->setEnabled(count > 1 && !recording);
        // Measure is hidden while recording, in the narrow layout and on the row being measured;
        // on other rows it is disabled while any step is measured.
        r.measure->setVisible(!recording && !m_narrow && !measuringThis);
        r.measure->setEnabled(m_measuring < 0);
        r.stop->setVisible(measuringThis);
        r.cancel->setVisible(measuringThis);

        const double v = ist.montageSchritte[size_t(i)];
        QString cost;
        // Only steps with a positive time get a cost. The first line is the yearly amount for the
        // whole step time. A second "↓" line gives the amount for the gap to the best measured
        // time, rounded to whole euros and shown only when positive. A 12 s step with a best time
        // of 9 s uses 3 s for that line.
        if (m_showCost && v > 0) {
            cost = QLatin1Char('~') + numbers::formatWholeEuros(timeSavingsPerYear(v, s)) +
                   QStringLiteral(" €/a");
            if (i < int(analysed.size()))
                if (const auto best = bestStepSeconds(analysed[size_t(i)])) {
                    const double gain =
                        numbers::roundHalfUp(timeSavingsPerYear(std::max(0.0, v - *best), s), 0);
                    if (gain > 0)
                        cost +=
                            QStringLiteral("\n↓") + numbers::formatWholeEuros(gain) + QStringLiteral(" €/a");
                }
        }
        r.cost->setVisible(m_showCost);
        if (r.cost->text() != cost) {
            r.cost->setText(cost);
            r.cost->setAccessibleName(cost);
        }
    }
    // New steps are refused while recording or at kMaxSteps; addStep repeats the same check.
    m_addRow->setVisible(!recording && count < kMaxSteps);
}

void StepRows::addStep() {
    if (m_stopwatch.recording() || m_screen.state().ist.montageSchritte.size() >= size_t(kMaxSteps))
        return;
    const QString name = m_addName->text().trimmed();
    // The old count is the new step's index. The stopwatch is resized before the name is set, and
    // a blank name leaves the stopwatch's own name in place.
    const int index = int(m_screen.state().ist.montageSchritte.size());
    m_screen.addStep();
    m_stopwatch.setStepCount(index + 1);
    if (!name.isEmpty())
        m_stopwatch.setName(index, name);
    m_addName->clear();
    sync();
}

double StepRows::elapsedMs() const {
    // A test clock, when set, replaces the real elapsed timer.
    return m_elapsedForTesting ? m_elapsedForTesting() : double(m_elapsed.elapsed());
}

void StepRows::startMeasuring(int step) {
    // Refused while another step is measured, during a recording, or for an index outside the
    // rows.
    if (m_measuring >= 0 || m_stopwatch.recording() || step < 0 || step >= int(m_rows.size()))
        return;
    m_measuring = step;
    m_elapsed.start();
    m_tick.start();
    // Ticks once at once so the label does not show old text until the first timeout. sync then
    // swaps the time field for the label, and Stop takes focus so the keyboard can end the
    // measurement.
    tick();
    sync();
    m_rows[size_t(step)].stop->setFocus();
}

void StepRows::tick() {
    if (m_measuring >= 0 && m_measuring < int(m_rows.size()))
        m_rows[size_t(m_measuring)].running->setText(formatSeconds(elapsedMs()));
}

void StepRows::stopMeasuring() {
    if (m_measuring < 0)
        return;
    const int step = m_measuring;
    // The seconds returned by the stopwatch are what the screen stores for the step.
    const double seconds = m_stopwatch.measure(step, elapsedMs());
    // Cleared before the screen is updated, so any sync that the update triggers shows the time
    // field again, not the running label.
    m_measuring = -1;
    m_tick.stop();
    m_screen.setStepSeconds(step, seconds);
    Q_EMIT gridChanged();
    sync();
}

void StepRows::cancelMeasuring() {
    if (m_measuring < 0)
        return;
    m_measuring = -1;
    m_tick.stop();
    // Nothing is stored; sync only swaps the row back.
    if (!m_rows.empty())
        sync();
}

} // namespace taktora::calc
