/*
 * Puts together the calculator's stopwatch: a collapsible recorder with step and cycle counters,
 * the step list with cycle selector, templates, resets and a per-step cost toggle, and below them
 * a summary line, a savings box and StepResults. The block owns the StepStopwatch, sized from the
 * screen's step count, and shares it with StepRows. Recorder signals, row edits and button clicks
 * update the stopwatch and write step seconds into the screen, then call sync. sync updates the
 * counters, hands the setup to the recorder when it is not recording, recomputes the saving, syncs
 * the rows and feeds the results. m_analysisGeneration and m_reportGeneration are raised whenever
 * the analysed steps or the cycle report change, so StepResults redraws only then.
 */
#include "calculator/ui/step_times_block.h"

#include "app/services.h"
#include "calculator/calc_format.h"
#include "calculator/calc_screen.h"
#include "calculator/ui/step_results.h"
#include "calculator/ui/step_rows.h"
#include "recording/number_format.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/session_style.h"
#include "stopwatch/ui/template_picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");

// Gives the translated step name for number n; the stopwatch gets this as its name source.
QString stepNameText(const ShellServices& services, int n) {
    return services.tr(QStringLiteral("calc.stopwatch.stepName"), {{QStringLiteral("n"), n}}, kNs);
}
} // namespace

StepTimesBlock::StepTimesBlock(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QWidget(parent), m_services(services), m_screen(screen),
      m_stopwatch(int(screen.state().ist.montageSchritte.size()),
                  [&services](int n) { return stepNameText(services, n); }) {
    setObjectName(QStringLiteral("stepTimesBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    buildRecorder(layout);
    buildSteps(layout);
    buildSummary(layout);
    // Links change the linked steps that feed the analysis, so only the generation is raised here.
    connect(&screen.links(), &CalcLinks::changed, this, [this] { ++m_analysisGeneration; });
    // While hidden, screen changes are not applied; showEvent catches up.
    connect(&screen, &CalcScreen::changed, this, [this] {
        if (isVisible())
            sync();
    });
    // retranslate sets every text and ends with a full sync.
    retranslate();
}

StepTimesBlock::~StepTimesBlock() {
    // The saving belongs to this block's measurements.
    const QSignalBlocker block(&m_screen);
    m_screen.setStopwatchSaving(0);
}

// Builds a checkable header that shows or hides body, with an optional widget pushed to the right.
// It returns the header so the caller can set its text.
QToolButton* StepTimesBlock::sectionHead(QVBoxLayout* layout, QWidget* body, bool open, QWidget* beside) {
    auto* head = new QToolButton(this);
    head->setObjectName(QStringLiteral("sectionHead"));
    head->setCheckable(true);
    head->setChecked(open);
    head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body->setVisible(open);
    connect(head, &QToolButton::toggled, this, [head, body](bool on) {
        head->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(on);
    });
    if (beside) {
        auto* row = new QHBoxLayout;
        row->addWidget(head);
        row->addStretch(1);
        row->addWidget(beside);
        layout->addLayout(row);
    } else {
        layout->addWidget(head);
    }
    layout->addWidget(body);
    return head;
}

// Builds a title over a minus / value / plus row; the out-parameters receive the created widgets.
QWidget* StepTimesBlock::counter(const char* objectName, QLabel** title, QPushButton** minus, QLabel** value,
                                 QPushButton** plus) {
    auto* box = new QWidget(this);
    box->setObjectName(QString::fromLatin1(objectName));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    *title = textLabel(box, "fieldLabel", false);
    auto* row = new QHBoxLayout;
    *minus = new QPushButton(QStringLiteral("−"), box);
    *value = textLabel(box, "strong", false);
    (*value)->setAlignment(Qt::AlignCenter);
    (*value)->setMinimumWidth(28);
    *plus = new QPushButton(QStringLiteral("+"), box);
    for (QPushButton* b : {*minus, *plus}) {
        b->setObjectName(QStringLiteral("counterButton"));
        b->setFixedSize(36, 36);
    }
    row->addWidget(*minus);
    row->addWidget(*value);
    row->addWidget(*plus);
    l->addWidget(*title, 0, Qt::AlignHCenter);
    l->addLayout(row);
    return box;
}

void StepTimesBlock::buildRecorder(QVBoxLayout* layout) {
    auto* body = new QWidget(this);
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    m_recorder = new RecorderPanel(m_services, body);
    m_recorder->setObjectName(QStringLiteral("calcRecorder"));
    m_recorder->setCompact(true);
    QWidget* left = counter("recorderSteps", &m_stepsTitle, &m_stepsMinus, &m_stepsValue, &m_stepsPlus);
    QWidget* right = counter("recorderCycles", &m_cyclesTitle, &m_cyclesMinus, &m_cyclesValue, &m_cyclesPlus);
    // The step and cycle counter boxes are handed to the recorder panel.
    m_recorder->setHostRegions(left, right);
    bl->addWidget(m_recorder);
    m_recorderHead = sectionHead(layout, body, false);

    // The step count is always read from the screen state, not from the stopwatch.
    const auto stepCount = [this] { return int(m_screen.state().ist.montageSchritte.size()); };
    connect(m_stepsMinus, &QPushButton::clicked, this, [this, stepCount] {
        // At least one step always remains; the last step is removed from both the stopwatch and
        // the screen.
        if (stepCount() > 1) {
            m_stopwatch.removeStep(stepCount() - 1);
            m_screen.removeStep(stepCount() - 1);
        }
    });
    connect(m_stepsPlus, &QPushButton::clicked, this, [this, stepCount] { setStepCount(stepCount() + 1); });
    connect(m_cyclesMinus, &QPushButton::clicked, this,
            [this] { setPlannedCycles(m_stopwatch.plannedCycles() - 1); });
    connect(m_cyclesPlus, &QPushButton::clicked, this,
            [this] { setPlannedCycles(m_stopwatch.plannedCycles() + 1); });

    // Starting a recording clears the previous report and raises both generations so the results
    // redraw from empty.
    m_recorder->setRecordingStartHandler([this](int, int) {
        m_stopwatch.start();
        ++m_analysisGeneration;
        m_report = {};
        ++m_reportGeneration;
        sync();
        return true;
    });
    connect(m_recorder, &RecorderPanel::setupChanged, this, [this, stepCount](int steps, int cycles) {
        // The recorder's setup is taken only during a recording. Otherwise sync pushes the block's
        // own setup into the recorder.
        if (!m_stopwatch.recording())
            return;
        if (steps != stepCount())
            setStepCount(steps);
        if (cycles != m_stopwatch.plannedCycles())
            setPlannedCycles(cycles);
    });
    connect(m_recorder, &RecorderPanel::stepDone, this, [this](int cycle, int step, double ms) {
        ++m_analysisGeneration;
        // Each tap can give new seconds for several steps, and all of them are written to the
        // screen.
        for (const auto& [index, seconds] : m_stopwatch.tap(cycle, step, ms))
            m_screen.setStepSeconds(index, seconds);
        sync();
    });
    connect(m_recorder, &RecorderPanel::completed, this, &StepTimesBlock::onCompleted);
    connect(m_recorder, &RecorderPanel::cyclesChanged, this, &StepTimesBlock::onCycles);
    connect(m_recorder, &RecorderPanel::runStateChanged, this, [this](RecorderState state) {
        // If the recorder leaves Recording and Paused while the stopwatch still records, the
        // stopwatch is finished with no durations.
        if (state != RecorderState::Recording && state != RecorderState::Paused && m_stopwatch.recording()) {
            m_stopwatch.finish({});
            ++m_analysisGeneration;
            sync();
        }
    });
}

void StepTimesBlock::buildSteps(QVBoxLayout* layout) {
    auto* body = new QWidget(this);
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    QWidget* cycles =
        counter("listCycles", &m_listCyclesTitle, &m_listCyclesMinus, &m_listCyclesValue, &m_listCyclesPlus);
    head->addWidget(cycles);
    m_selector = new CycleSelector(body);
    m_selector->setObjectName(QStringLiteral("calcCycleSelector"));
    m_selector->setAddVisible(false);
    head->addWidget(m_selector, 1);
    bl->addLayout(head);
    m_templates = new QPushButton(body);
    m_templates->setObjectName(QStringLiteral("templatesToggle"));
    m_templates->setCheckable(true);
    bl->addWidget(m_templates, 0, Qt::AlignLeft);
    m_templateSlot = new QWidget(body);
    m_templateSlot->setObjectName(QStringLiteral("templatePickerSlot"));
    new QVBoxLayout(m_templateSlot);
    m_templateSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_templateSlot->hide();
    bl->addWidget(m_templateSlot);
    m_rows = new StepRows(m_services, m_screen, m_stopwatch, body);
    m_rows->setSaving(&m_saving);
    bl->addWidget(m_rows);
    auto* resets = new QHBoxLayout;
    m_resetClock = new QPushButton(body);
    m_resetClock->setObjectName(QStringLiteral("resetClock"));
    m_resetAll = new QPushButton(body);
    m_resetAll->setObjectName(QStringLiteral("resetAll"));
    resets->addWidget(m_resetClock);
    resets->addWidget(m_resetAll);
    resets->addStretch(1);
    bl->addLayout(resets);

    // Parented to the block because it sits beside the steps header, not inside the collapsible
    // body.
    m_costToggle = new QToolButton(this);
    m_costToggle->setObjectName(QStringLiteral("costToggle"));
    m_costToggle->setCheckable(true);
    m_costToggle->setText(QStringLiteral("€/a"));
    m_stepsHead = sectionHead(layout, body, true, m_costToggle);

    connect(m_listCyclesMinus, &QPushButton::clicked, this,
            [this] { setPlannedCycles(m_stopwatch.plannedCycles() - 1); });
    connect(m_listCyclesPlus, &QPushButton::clicked, this,
            [this] { setPlannedCycles(m_stopwatch.plannedCycles() + 1); });
    connect(m_selector, &CycleSelector::cycleChosen, this, [this](int cycle) {
        m_stopwatch.selectCycle(cycle);
        sync();
    });
    connect(m_templates, &QPushButton::toggled, this, [this](bool open) {
        // Built on first use: it reads the stored templates.
        if (open && m_templateSlot->layout()->count() == 0) {
            auto* picker = new TemplatePicker(m_services, m_templateSlot);
            connect(picker, &TemplatePicker::templateChosen, this,
                    [this](const QStringList& names) { applyTemplate(names); });
            m_templateSlot->layout()->addWidget(picker);
        }
        // Closing hides the picker but keeps it for the next opening.
        m_templateSlot->setVisible(open);
    });
    connect(m_costToggle, &QToolButton::toggled, this, [this](bool on) {
        // m_showCost holds the choice; sync combines it with whether a cost can be offered.
        m_showCost = on;
        m_rows->setShowCost(on);
        m_rows->sync();
    });
    connect(m_rows, &StepRows::gridChanged, this, [this] {
        ++m_analysisGeneration;
        sync();
    });
    connect(m_resetClock, &QPushButton::clicked, this, [this] { m_recorder->resetClock(); });
    connect(m_resetAll, &QPushButton::clicked, this, [this] {
        // Resets the recorder, the stopwatch and the report together, and raises both generations
        // so the results redraw.
        m_recorder->resetAll();
        m_stopwatch.clear();
        ++m_analysisGeneration;
        m_report = {};
        ++m_reportGeneration;
        sync();
    });
}

void StepTimesBlock::buildSummary(QVBoxLayout* layout) {
    m_summary = textLabel(this, "strong");
    m_summary->setObjectName(QStringLiteral("stepsSummary"));
    layout->addWidget(m_summary);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("calcSavings"));
    m_savingsBox = box;
    auto* bl = new QVBoxLayout(box);
    m_savingsTitle = textLabel(box, "heading");
    m_savingsAmount = textLabel(box, "success", false);
    m_savingsAmount->setObjectName(QStringLiteral("stopwatchSavings"));
    m_savingsNote = textLabel(box, "hint");
    m_savingsNote->setObjectName(QStringLiteral("stopwatchSavingsNote"));
    bl->addWidget(m_savingsTitle);
    bl->addWidget(m_savingsAmount);
    bl->addWidget(m_savingsNote);
    layout->addWidget(box);
    m_results = new StepResults(m_services, m_screen, this);
    layout->addWidget(m_results);
}

void StepTimesBlock::applyTemplate(const QStringList& stepNames) {
    // Empty templates are ignored, and so is any template during a recording.
    if (stepNames.isEmpty() || m_stopwatch.recording())
        return;
    m_screen.setStepCount(int(stepNames.size()));
    // Names past kMaxSteps are dropped. Unchecking the toggle hides the picker.
    m_stopwatch.takeNames(stepNames.mid(0, kMaxSteps));
    ++m_analysisGeneration;
    m_templates->setChecked(false);
    sync();
}

void StepTimesBlock::setPlannedCycles(int cycles) {
    // During a recording, the planned cycles can only grow.
    if (m_stopwatch.recording() && cycles < m_stopwatch.plannedCycles())
        return;
    m_stopwatch.setPlannedCycles(cycles);
    sync();
}

void StepTimesBlock::setStepCount(int count) {
    m_screen.setStepCount(count);
    // The stopwatch is sized from the count the screen now holds, not the requested one, so the
    // two agree.
    m_stopwatch.setStepCount(int(m_screen.state().ist.montageSchritte.size()));
    sync();
}

// A report only affects the results, so only they are refreshed.
void StepTimesBlock::onCycles(const CyclesReport& report) {
    m_report = report;
    ++m_reportGeneration;
    syncResults();
}

void StepTimesBlock::onCompleted(const std::vector<CycleResult>& cycles) {
    std::vector<std::vector<double>> durations;
    for (const CycleResult& c : cycles)
        durations.push_back(c.durationsMs);
    ++m_analysisGeneration;
    // The recorded durations go to the stopwatch, and the step seconds it returns are written to
    // the screen.
    for (const auto& [index, seconds] : m_stopwatch.finish(durations))
        m_screen.setStepSeconds(index, seconds);
    sync();
}

void StepTimesBlock::retranslate() {
    const Texts tr(m_services, kNs);
    m_recorderHead->setText(tr("calc.stopwatch.title"));
    m_recorderHead->setAccessibleName(tr("calc.stopwatch.title"));
    for (QLabel* l : {m_stepsTitle})
        l->setText(tr("calc.stopwatch.steps"));
    for (QLabel* l : {m_cyclesTitle, m_listCyclesTitle})
        l->setText(tr("calc.stopwatch.cycles"));
    const auto name = [](QPushButton* b, const QString& text) { b->setAccessibleName(text); };
    name(m_stepsMinus, tr("calc.stopwatch.steps") + QStringLiteral(" −"));
    name(m_stepsPlus, tr("calc.stopwatch.steps") + QStringLiteral(" +"));
    for (QPushButton* b : {m_cyclesMinus, m_listCyclesMinus})
        name(b, tr("calc.stopwatch.cycles") + QStringLiteral(" −"));
    for (QPushButton* b : {m_cyclesPlus, m_listCyclesPlus})
        name(b, tr("calc.stopwatch.cycles") + QStringLiteral(" +"));
    m_costToggle->setToolTip(tr("calc.stopwatch.showCostPerStep"));
    m_costToggle->setAccessibleName(tr("calc.stopwatch.showCostPerStep"));
    m_templates->setText(
        m_services.tr(QStringLiteral("templatePicker.templates"), {}, QStringLiteral("recording")));
    m_templates->setAccessibleName(m_templates->text());
    m_resetClock->setText(tr("calc.stopwatch.resetClock"));
    m_resetClock->setAccessibleName(m_resetClock->text());
    m_resetAll->setText(tr("calc.stopwatch.resetAll"));
    m_resetAll->setAccessibleName(m_resetAll->text());
    m_savingsTitle->setText(tr("calc.stopwatch.savingsPotential"));
    m_results->retranslate();
    m_selector->setTexts(tr("calc.stopwatch.cycles"), QString(), QString());
    m_rows->retranslate();
    sync();
}

void StepTimesBlock::sync() {
    const Texts tr(m_services, kNs);
    const CalcState& s = m_screen.state();
    const int count = int(s.ist.montageSchritte.size());
    // Steps may be added or removed elsewhere; this brings the stopwatch's count in line with the
    // screen.
    if (m_stopwatch.names().size() != count)
        m_stopwatch.setStepCount(count);
    const bool recording = m_stopwatch.recording();
    m_stepsValue->setText(QString::number(count));
    m_stepsValue->setAccessibleName(m_stepsTitle->text() + QStringLiteral(": ") + QString::number(count));
    m_stepsMinus->setEnabled(!recording && count > 1);
    m_stepsPlus->setEnabled(!recording && count < kMaxSteps);
    for (QLabel* l : {m_cyclesValue, m_listCyclesValue}) {
        l->setText(QString::number(m_stopwatch.plannedCycles()));
        l->setAccessibleName(m_cyclesTitle->text() + QStringLiteral(": ") + l->text());
    }
    for (QPushButton* b : {m_cyclesMinus, m_listCyclesMinus})
        b->setEnabled(!recording && m_stopwatch.plannedCycles() > kMinPlannedCycles);
    for (QPushButton* b : {m_cyclesPlus, m_listCyclesPlus})
        b->setEnabled(!recording && m_stopwatch.plannedCycles() < kMaxPlannedCycles);
    // During a recording the recorder drives the setup through setupChanged, so it is not
    // overwritten here.
    if (!recording) {
        m_recorder->setStepsPerCycle(std::min(count, kMaxSteps));
        m_recorder->setCycleCount(m_stopwatch.plannedCycles());
        m_recorder->setStepNames(m_stopwatch.names());
    }
    m_stepsHead->setText(tr("calc.stopwatch.steps") + QStringLiteral(" (%1)").arg(count));
    m_stepsHead->setAccessibleName(m_stepsHead->text());
    // The cost column is offered only with a positive hourly rate outside the demo. m_showCost
    // keeps the user's choice while the toggle is hidden.
    const bool costOffered = moneyModel(s).hourlyRate > 0 && !m_screen.isDemo();
    m_costToggle->setVisible(costOffered);
    m_rows->setShowCost(costOffered && m_showCost);
    m_selector->setCount(m_stopwatch.plannedCycles());
    m_selector->setCurrent(m_stopwatch.selectedCycle());
    m_selector->setEnabled(!recording);
    m_templates->setVisible(!recording);
    // The saving must be recomputed before its hasData and analysed steps are read below and in
    // syncResults.
    syncSaving();
    m_rows->sync();
    const bool data = m_saving.hasData;
    m_resetClock->setVisible(!recording && data);
    m_resetAll->setVisible(!recording && data);
    syncResults();
}

void StepTimesBlock::syncSaving() {
    const Texts tr(m_services, kNs);
    const CalcState& s = m_screen.state();
    const LinkedSaving linked = m_screen.figures().linked;
    m_saving = stopwatchSaving(m_stopwatch, m_screen.links().linkedSteps(), s);
    // The screen counts the stopwatch saving only when it applies, and 0 otherwise.
    m_screen.setStopwatchSaving(m_saving.applies ? m_saving.savingPerYear : 0);

    double total = 0;
    for (double v : s.ist.montageSchritte)
        total += v;
    const int count = int(s.ist.montageSchritte.size());
    m_summary->setText(tr("calc.stopwatch.stepsCount", {{QStringLiteral("count"), count}}) +
                       QStringLiteral(" · ") + tr("calc.stopwatch.total") + QStringLiteral(": ") +
                       formatCalcDuration(total));

    // When the stopwatch saving does not apply, the linked saving is shown instead. The box
    // appears if either one has something to show.
    const double amount = m_saving.applies ? m_saving.savingPerYear : linked.savingPerYear;
    const double gap = m_saving.applies ? m_saving.gapSec : linked.gapSec;
    m_savingsBox->setVisible(m_saving.applies || linked.gapSec > 0);
    // A positive amount is shown in whole euros per year; otherwise a positive gap is shown in
    // seconds per piece, so 2.5 reads "-2.5 sec/Stk".
    if (amount > 0)
        m_savingsAmount->setText(QLatin1Char('~') + numbers::formatWholeEuros(amount) +
                                 QStringLiteral(" €/a"));
    else if (gap > 0)
        m_savingsAmount->setText(QLatin1Char('-') + formatOneDecimal(gap) + QStringLiteral(" sec/Stk"));
    m_savingsAmount->setAccessibleName(m_savingsTitle->text() + QStringLiteral(": ") +
                                       m_savingsAmount->text());
    // The note names the best time and the gap when the stopwatch saving applies; otherwise it
    // picks a hint depending on whether an amount is shown.
    if (m_saving.applies)
        m_savingsNote->setText(tr("calc.stopwatch.optimizableTo",
                                  {{QStringLiteral("time"), formatCalcDuration(m_saving.bestSec)},
                                   {QStringLiteral("delta"), formatCalcDuration(m_saving.gapSec)}}));
    else
        m_savingsNote->setText(
            tr(amount > 0 ? "calc.stopwatch.optimizationBestTime" : "calc.stopwatch.enterSalaryHint"));
}

void StepTimesBlock::syncResults() {
    // Both are fed on every sync; StepResults skips the redraw when the generations and inputs are
    // unchanged.
    m_results->showCycles(m_report, m_reportGeneration, m_stopwatch.names(), m_stopwatch.plannedCycles());
    m_results->showAnalysis(m_saving.analysed, m_analysisGeneration, m_stopwatch.plannedCycles());
}

void StepTimesBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on screen changes that came in while the block was hidden.
    sync();
}

void StepTimesBlock::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Below 560 px the rows hide their Measure buttons.
    m_rows->setNarrow(event->size().width() < 560);
}

} // namespace taktora::calc
