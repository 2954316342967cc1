/*
 * Builds the stopwatch page: a recorder panel with step and cycle counters, a save form, and three
 * reorderable sections for steps, cycle results and analysis. Each signal from these widgets first
 * changes m_list, m_report or m_settings and then calls refresh. refresh pushes the whole state
 * back into every widget. A single step can also be timed alone: m_measuring holds its id, and a
 * timer redraws the running time until the measurement is stopped or cancelled. The section order
 * is loaded from the preferences and saved back to them.
 */
#include "stopwatch/ui/cycles_stopwatch.h"

#include "app/breakpoints.h"
#include "app/services.h"
#include "recording/step_names.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/summary_table.h"
#include "stopwatch/lap_session.h"
#include "stopwatch/ui/local_steps_widget.h"
#include "stopwatch/ui/order_frame.h"
#include "stopwatch/ui/save_session_form.h"
#include "stopwatch/widget_order.h"
#include "store/preferences.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

CyclesStopwatch::CyclesStopwatch(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db), m_list([this](int nr) {
          return Texts(m_services, QStringLiteral("recording"))("times.stepDefault",
                                                                {{QStringLiteral("nr"), nr}});
      }),
      m_order(widget_order::load(services.preferences())) {
    setObjectName(QStringLiteral("cyclesStopwatch"));
    m_panel = new RecorderPanel(services, this);
    m_panel->setObjectName(QStringLiteral("stopwatchRecorder"));
    m_stepCounter = new CounterBox;
    m_cycleCounter = new CounterBox;
    m_panel->setHostRegions(m_stepCounter, m_cycleCounter);
    m_panel->setOfferSaveAsSession(true);
    m_form = new SaveSessionForm(services, this);
    m_form->hide();
    connect(m_panel, &RecorderPanel::saveAsSessionRequested, this,
            [this] { m_form->open(m_panel->recorder().stepsPerCycle(), "recorder.stepNames"); });
    connect(m_form, &SaveSessionForm::saveRequested, this, &CyclesStopwatch::save);
    // The setters refuse values out of range and during recording, so these lambdas need no
    // checks. refresh greys out the buttons at the limits.
    connect(m_stepCounter, &CounterBox::decreaseRequested, this, [this] {
        m_list.setStepCount(m_list.stepCount() - 1);
        refresh();
    });
    connect(m_stepCounter, &CounterBox::increaseRequested, this, [this] {
        m_list.setStepCount(m_list.stepCount() + 1);
        refresh();
    });
    connect(m_cycleCounter, &CounterBox::decreaseRequested, this, [this] {
        m_list.setCycleCount(m_list.cycleCount() - 1);
        refresh();
    });
    connect(m_cycleCounter, &CounterBox::increaseRequested, this, [this] {
        m_list.setCycleCount(m_list.cycleCount() + 1);
        refresh();
    });

    m_steps = new LocalStepsWidget(services, db);
    m_results = new CycleResultsSection;
    m_analysis = new QWidget;
    m_analysisTitle = new QLabel(m_analysis);
    m_analysisTitle->setTextFormat(Qt::PlainText);
    m_analysisTitle->setProperty("role", "sectionTitle");
    m_summary = new SummaryTable(services, m_analysis);
    auto* analysis = new QVBoxLayout(m_analysis);
    analysis->setContentsMargins(0, 0, 0, 0);
    analysis->addWidget(m_analysisTitle);
    analysis->addWidget(m_summary);
    // Changes to the analysis inputs live only while the page is open.
    connect(m_summary, &SummaryTable::annualSalaryChanged, this, [this](std::optional<double> v) {
        m_settings.annualSalary = v;
        refresh();
    });
    connect(m_summary, &SummaryTable::weeklyHoursChanged, this, [this](std::optional<double> v) {
        m_settings.weeklyHours = v;
        refresh();
    });
    connect(m_summary, &SummaryTable::multiplierChanged, this, [this](std::optional<double> v) {
        m_settings.multiplier = v;
        refresh();
    });
    connect(m_summary, &SummaryTable::cyclesPerDayChanged, this, [this](std::optional<double> v) {
        // Zero or negative cycles per day count as no value.
        m_settings.cyclesPerDay = v && *v > 0 ? v : std::nullopt;
        refresh();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(m_panel);
    layout->addWidget(m_form);
    m_widgetLayout = new QVBoxLayout;
    m_widgetLayout->setSpacing(16);
    layout->addLayout(m_widgetLayout);
    const std::pair<QString, QWidget*> widgets[] = {{QStringLiteral("steps"), m_steps},
                                                    {QStringLiteral("results"), m_results},
                                                    {QStringLiteral("analyse"), m_analysis}};
    for (const auto& [id, content] : widgets) {
        auto* frame = new OrderFrame(id, content, this);
        connect(frame, &OrderFrame::dropped, this, &CyclesStopwatch::moveWidget);
        // direction is added to the section's index, and a move past either end does nothing.
        // Focus goes back to the grip even when nothing moved.
        connect(frame, &OrderFrame::moveRequested, this, [this](const QString& which, int direction) {
            const int to = m_order.indexOf(which) + direction;
            if (to >= 0 && to < m_order.size())
                moveWidget(which, m_order.at(to));
            m_frames.at(which)->grip()->setFocus();
        });
        m_frames.emplace(id, frame);
    }
    placeWidgets();

    // A 16 ms interval gives about 60 ticks a second. Each tick updates only the running time of
    // the measured step, not the whole page.
    m_frame.setInterval(16);
    connect(&m_frame, &QTimer::timeout, this,
            [this] { m_steps->setRunningTime(m_clock() - m_measureStart); });
    connectRecorder();
    connectSteps();
    retranslate();
}

void CyclesStopwatch::setClock(MonotonicClock clock) {
    m_clock = clock;
    m_panel->setClock(std::move(clock));
}

void CyclesStopwatch::connectRecorder() {
    // Starting a recording cancels any single measurement without storing it, then clears all
    // slots and pads the list to the recorder's step count.
    m_panel->setRecordingStartHandler([this](int steps, int) {
        stopMeasuring(false);
        m_list.recordingStarted(steps);
        refresh();
        return true;
    });
    connect(m_panel, &RecorderPanel::setupChanged, this, [this](int steps, int cycles) {
        m_list.setupChanged(steps, cycles);
        refresh();
    });
    connect(m_panel, &RecorderPanel::stepDone, this, [this](int cycle, int step, double ms) {
        m_list.stepDone(cycle, step, ms);
        refresh();
    });
    connect(m_panel, &RecorderPanel::completed, this, [this] {
        m_list.completed();
        refresh();
    });
    // The report feeds only the results section, and Reset all clears it.
    connect(m_panel, &RecorderPanel::cyclesChanged, this, [this](const CyclesReport& report) {
        m_report = report;
        refresh();
    });
}

void CyclesStopwatch::connectSteps() {
    LocalStepsWidget* w = m_steps;
    connect(w, &LocalStepsWidget::cycleChosen, this, [this](int cycle) {
        m_list.selectCycle(cycle);
        refresh();
    });
    // Selects the last cycle even when addCycle refused. For example, at 50 cycles the existing
    // 50th cycle is selected.
    connect(w, &LocalStepsWidget::addCycleRequested, this, [this] {
        m_list.addCycle();
        m_list.selectCycle(m_list.cycleCount() - 1);
        refresh();
    });
    connect(w, &LocalStepsWidget::templateChosen, this, [this](const QStringList& names) {
        // A template gives every step a new id, so a running single measurement is cancelled
        // first; its id would match no step afterwards.
        stopMeasuring(false);
        m_list.applyTemplate(names);
        refresh();
    });
    connect(w, &LocalStepsWidget::renamed, this, [this](int id, const QString& name) {
        m_list.renameStep(id, name);
        refresh();
    });
    connect(w, &LocalStepsWidget::deleteRequested, this, [this](int id) {
        // Only deleting the step being measured cancels the measurement.
        if (id == m_measuring)
            stopMeasuring(false);
        m_list.deleteStep(id);
        refresh();
    });
    connect(w, &LocalStepsWidget::addRequested, this, [this](const QString& text) {
        m_list.addStep(text);
        refresh();
    });
    connect(w, &LocalStepsWidget::measureRequested, this, [this](int id) {
        // One single measurement runs at a time, and none during recording. Step ids start at 1,
        // so 0 means nothing is being measured.
        if (m_measuring != 0 || m_list.isRecording())
            return;
        m_measuring = id;
        m_measureStart = m_clock();
        m_frame.start();
        refresh();
    });
    connect(w, &LocalStepsWidget::stopRequested, this, [this] { stopMeasuring(true); });
    connect(w, &LocalStepsWidget::cancelRequested, this, [this] { stopMeasuring(false); });
    connect(w, &LocalStepsWidget::resetClockRequested, this, [this] {
        m_panel->resetClock();
        m_list.resetClock();
        refresh();
    });
    connect(w, &LocalStepsWidget::resetAllRequested, this, [this] {
        // Panel and list are reset together; Reset all also drops the cycles report.
        m_panel->resetAll();
        m_list.resetAll();
        m_report = {};
        refresh();
    });
}

// With keep, the elapsed time goes into the selected cycle's slot of the measured step; otherwise
// it is discarded.
void CyclesStopwatch::stopMeasuring(bool keep) {
    if (m_measuring == 0)
        return;
    if (keep)
        m_list.storeSingleTime(m_measuring, m_clock() - m_measureStart);
    m_measuring = 0;
    m_frame.stop();
    refresh();
}

// Copies every local step with its display name and all its slots, including steps beyond S.
std::vector<Step> CyclesStopwatch::asSteps() const {
    std::vector<Step> out;
    for (const LocalStep& s : m_list.steps()) {
        Step step;
        step.nr = s.nr;
        step.name = displayStepName(s.name);
        step.measurements = s.measurements;
        out.push_back(std::move(step));
    }
    return out;
}

void CyclesStopwatch::refresh() {
    const bool recording = m_list.isRecording();
    QStringList names;
    for (const LocalStep& s : m_list.steps())
        names.append(displayStepName(s.name));
    // While the recorder runs, its setup is not overwritten from m_list.
    if (!m_panel->recorder().isRecording()) {
        m_panel->setStepsPerCycle(m_list.stepCount());
        m_panel->setCycleCount(m_list.cycleCount());
    }
    // The panel gets every step's name, but the results section gets only the first S.
    m_panel->setStepNames(names);
    m_stepCounter->setValue(m_list.stepCount());
    m_stepCounter->setDecreaseEnabled(!recording && m_list.stepCount() > LocalStepList::kMinSteps);
    m_stepCounter->setIncreaseEnabled(!recording && m_list.stepCount() < LocalStepList::kMaxSteps);
    m_cycleCounter->setValue(m_list.cycleCount());
    m_cycleCounter->setDecreaseEnabled(!recording && m_list.cycleCount() > LocalStepList::kMinCycles);
    m_cycleCounter->setIncreaseEnabled(!recording && m_list.cycleCount() < LocalStepList::kMaxCycles);
    // The steps section uses its wide layout only while the top-level window is at least
    // kNarrowWidth wide.
    m_steps->setContent(m_list, m_measuring, window()->width() >= kNarrowWidth);
    m_results->setContent(m_report, m_list.cycleCount(), names.mid(0, m_list.stepCount()));
    const std::vector<Step> steps = asSteps();
    m_summary->setData(steps, steps, m_list.cycleCount(), m_settings);
}

void CyclesStopwatch::placeWidgets() {
    for (const QString& id : m_order)
        m_widgetLayout->addWidget(m_frames.at(id));
}

// An unchanged order is neither saved nor placed again.
void CyclesStopwatch::moveWidget(const QString& dragged, const QString& target) {
    const QStringList moved = widget_order::move(m_order, dragged, target);
    if (moved == m_order)
        return;
    m_order = moved;
    widget_order::save(m_services.preferences(), m_order);
    placeWidgets();
}

void CyclesStopwatch::setEditingOrder(bool editing) {
    for (auto& [id, frame] : m_frames)
        frame->setEditing(editing);
}

void CyclesStopwatch::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_stepCounter->setTitle(tr("times.stepsLabel"));
    m_stepCounter->setButtonLabels(tr("view.removeStepAria"), tr("view.addStepCounterAria"));
    m_cycleCounter->setTitle(tr("times.cyclesLabel"));
    m_cycleCounter->setButtonLabels(tr("view.fewerCyclesAria"), tr("view.moreCyclesAria"));
    m_results->retranslate(tr("times.cycleResults"), tr("times.cycleColumn"), tr("times.totalColumn"));
    m_analysisTitle->setText(tr("times.analyse"));
    m_frames.at(QStringLiteral("steps"))->setLabel(tr("times.widgetSteps"));
    m_frames.at(QStringLiteral("results"))->setLabel(tr("times.widgetResults"));
    m_frames.at(QStringLiteral("analyse"))->setLabel(tr("times.widgetAnalyse"));
    m_steps->retranslate();
    m_form->retranslate();
    refresh();
}

void CyclesStopwatch::save() {
    const auto& completed = m_panel->recorder().completedCycles();
    // Saving needs a non-blank process name and at least one completed cycle; otherwise nothing
    // happens.
    if (m_form->processName().trimmed().isEmpty() || completed.empty())
        return;
    std::vector<std::vector<double>> durations;
    for (const CycleResult& c : completed)
        durations.push_back(c.durationsMs);
    // The session is dated with the current UTC date. The durations are split by the recorder's
    // steps per cycle and named with the form's step names.
    m_form->storeAndOpen([&](const auto& defaultName) {
        return saveCyclesAsSession(m_db, m_form->processName(), QDateTime::currentDateTimeUtc().date(),
                                   durations, m_panel->recorder().stepsPerCycle(), m_form->stepNames(),
                                   defaultName);
    });
}

void CyclesStopwatch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the steps section is given the width flag, so a resize updates just that section
    // instead of running a full refresh.
    m_steps->setContent(m_list, m_measuring, window()->width() >= kNarrowWidth);
}

} // namespace taktora
