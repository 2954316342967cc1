/*
 * Shows the cycle results section and a collapsible summary table under the calculator's step
 * times. showCycles gives the section either the recorded report or, before anything is recorded,
 * a preview built from the current side's step times. showAnalysis refreshes the table's cost
 * settings from the screen state through followSources. Each part compares a snapshot of its
 * inputs with the last one drawn and returns early when they match. Edits in the table write into
 * m_settings or the screen and clear the analysis snapshot, so the next showAnalysis redraws.
 */
#include "calculator/ui/step_results.h"

#include "app/services.h"
#include "calculator/calc_format.h"
#include "calculator/calc_screen.h"
#include "calculator/step_stopwatch.h"
#include "recording/number_format.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/summary_table.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
// Translation namespace for every text key looked up in this file.
const QString kNs = QStringLiteral("calculator");
}

StepResults::StepResults(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QWidget(parent), m_services(services), m_screen(screen) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_results = new CycleResultsSection(this);
    m_results->setObjectName(QStringLiteral("calcCycleResults"));
    layout->addWidget(m_results);
    m_analysisHead = new QToolButton(this);
    m_analysisHead->setObjectName(QStringLiteral("sectionHead"));
    m_analysisHead->setCheckable(true);
    m_analysisHead->setChecked(true);
    m_analysisHead->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_analysisHead->setArrowType(Qt::DownArrow);
    m_analysis = new SummaryTable(m_services, this);
    m_analysis->setObjectName(QStringLiteral("calcAnalysis"));
    layout->addWidget(m_analysisHead, 0, Qt::AlignLeft);
    layout->addWidget(m_analysis);
    // showAnalysis does nothing while the table is hidden, so reopening it replays the last
    // remembered call to catch up; before the first call there is nothing to replay.
    connect(m_analysisHead, &QToolButton::toggled, this, [this](bool open) {
        m_analysisHead->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_analysis->setVisible(open);
        if (open && m_lastAnalysed)
            showAnalysis(*m_lastAnalysed, m_lastGeneration, m_lastPlanned);
    });
    connect(m_analysis, &SummaryTable::annualSalaryChanged, this, [this](std::optional<double> value) {
        // The salary goes to the screen as typed text rather than into m_settings; followSources
        // reads it back from personalkostenProJahr on the next showAnalysis. An empty value is
        // sent as an empty string.
        m_screen.typeCost(CostField::AnnualSalary, value ? formatPlainNumber(*value) : QString());
    });
    // An edit to 0 (or an empty field) clears the cycles per day.
    connect(m_analysis, &SummaryTable::cyclesPerDayChanged, this, [this](std::optional<double> value) {
        m_settings.cyclesPerDay = value && *value > 0 ? value : std::nullopt;
        // The cleared snapshot has generation -1, so the next showAnalysis redraws with the edited
        // settings.
        m_analysisShown = {};
    });
    connect(m_analysis, &SummaryTable::multiplierChanged, this, [this](std::optional<double> value) {
        m_settings.multiplier = value;
        m_analysisShown = {};
    });
    connect(m_analysis, &SummaryTable::weeklyHoursChanged, this, [this](std::optional<double> value) {
        m_settings.weeklyHours = value;
        m_analysisShown = {};
    });
}

void StepResults::retranslate() {
    const Texts tr(m_services, kNs);
    m_results->retranslate(tr("calc.cycleResults.title"), tr("calc.cycleResults.cycle"),
                           tr("calc.cycleResults.total"));
    m_analysisHead->setText(tr("calc.analysis.title"));
    m_analysisHead->setAccessibleName(tr("calc.analysis.title"));
    // The texts changed, so both parts must redraw on their next call even when the data is the
    // same.
    m_cyclesShown = {};
    m_analysisShown = {};
}

void StepResults::showCycles(const CyclesReport& report, int generation, const QStringList& names,
                             int plannedCycles) {
    const std::vector<double>& steps = m_screen.state().ist.montageSchritte;
    // Once a cycle is complete or a recording runs, the snapshot keeps an empty preview vector, so
    // step time edits no longer force a redraw.
    const bool recorded = !report.completedCycles.empty() || report.recording;
    CyclesShown shown{recorded ? std::vector<double>{} : steps, names, plannedCycles, generation};
    if (shown == m_cyclesShown)
        return;
    m_cyclesShown = std::move(shown);
    if (recorded) {
        m_results->setContent(report, plannedCycles, names);
        return;
    }
    // Before the first complete cycle: what the step times would give.
    CyclesReport preview;
    // Each preview row becomes one cycle: every value is rounded half up to whole seconds and
    // stored in ms, so 2.4 gives 2000 and 2.5 gives 3000, and totalMs sums them.
    for (const auto& row : previewCycles(steps)) {
        CycleResult c;
        for (double v : row) {
            c.durationsMs.push_back(numbers::roundHalfUp(v, 0) * 1000);
            c.totalMs += c.durationsMs.back();
        }
        preview.completedCycles.push_back(c);
    }
    // The preview always shows three cycles, whatever plannedCycles is.
    m_results->setContent(preview, 3, names);
}

void StepResults::followSources() {
    const ConditionInputs& ist = m_screen.state().ist;
    // The salary always follows personalkostenProJahr.
    if (!m_settings.annualSalary || *m_settings.annualSalary != m_screen.state().personalkostenProJahr)
        m_settings.annualSalary = m_screen.state().personalkostenProJahr;
    // Demand is applied only when it changed, so a table edit holds until then. A positive demand
    // becomes the cycles per day; a demand of zero or less keeps any existing value.
    if (ist.bedarfProTag != m_demand) {
        m_demand = ist.bedarfProTag;
        if (m_demand > 0)
            m_settings.cyclesPerDay = m_demand;
        else if (!m_settings.cyclesPerDay)
            m_settings.cyclesPerDay.reset();
    }
    // Staff 3 sets the multiplier to 3. If staff later drops to 0, the 3 stays; 1 is used only
    // when no multiplier is set yet.
    if (ist.mitarbeiterProSchicht != m_staff) {
        m_staff = ist.mitarbeiterProSchicht;
        if (m_staff > 0 || !m_settings.multiplier)
            m_settings.multiplier = m_staff > 0 ? m_staff : 1;
    }
    // Weekly hours are five days of net minutes, to one decimal. For example, 480 minus 30 minutes
    // of breaks gives 450 / 60 * 5 = 37.5. With no net time, 35 is used.
    const double net = std::max(0.0, ist.bruttoArbeitszeitMin - ist.pausenMin);
    const double weekly = net > 0 ? numbers::roundHalfUp(net / 60 * 5, 1) : 35;
    if (weekly != m_weekly) {
        m_weekly = weekly;
        m_settings.weeklyHours = weekly;
    }
}

void StepResults::showAnalysis(const std::vector<Step>& analysed, int generation, int plannedCycles) {
    // Stored before the visibility check so the toggle handler can replay the call. Only the
    // pointer is kept.
    m_lastAnalysed = &analysed;
    m_lastGeneration = generation;
    m_lastPlanned = plannedCycles;
    // While collapsed, even followSources is skipped; reopening replays this call.
    if (!m_analysis->isVisibleTo(this))
        return;
    followSources();
    // The table gets as many cycle columns as the larger of the planned count and the most
    // measurements on any step. Planned 5 and a step with 7 measurements gives 7.
    int cycles = plannedCycles;
    for (const Step& step : analysed)
        cycles = std::max(cycles, int(step.measurements.size()));
    const AnalysisShown shown{m_settings, cycles, generation};
    if (shown == m_analysisShown)
        return;
    m_analysisShown = shown;
    m_analysis->setData(analysed, analysed, cycles, m_settings);
}

} // namespace taktora::calc
