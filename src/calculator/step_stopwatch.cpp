/*
 * Keeps a step-by-cycle grid of measurements, together with step names, for a stopwatch that times
 * steps. Each row of m_grid is one step's MeasurementList, sized at least to the planned cycle
 * count. tap records a cycle and step pair in m_taps and returns the step's running mean. measure
 * fills the selected cycle, and finish averages the completed cycles. gridSteps exposes the grid
 * as Step records so the recording statistics apply, and stopwatchSaving compares their bests with
 * the state's current step times.
 */
#include "calculator/step_stopwatch.h"

#include "calculator/calc_formulas.h"
#include "recording/number_format.h"
#include "recording/statistics.h"

#include <algorithm>

namespace taktora::calc {

namespace {
double wholeSeconds(double ms) {
    return numbers::roundHalfUp(ms / 1000, 0);
}
} // namespace

StepStopwatch::StepStopwatch(int steps, DefaultName defaultName) : m_defaultName(std::move(defaultName)) {
    // Without a name function, steps are named "Step 1", "Step 2" and so on.
    if (!m_defaultName)
        m_defaultName = [](int n) { return QStringLiteral("Step %1").arg(n); };
    setStepCount(steps);
}

void StepStopwatch::setPlannedCycles(int cycles) {
    // Rows only grow here, so lowering the plan keeps existing slots. The selected cycle is pulled
    // back into range.
    m_planned = std::clamp(cycles, kMinPlannedCycles, kMaxPlannedCycles);
    for (MeasurementList& row : m_grid)
        if (int(row.size()) < m_planned)
            row.resize(size_t(m_planned));
    m_selected = std::min(m_selected, m_planned - 1);
}

void StepStopwatch::selectCycle(int cycle) {
    m_selected = std::clamp(cycle, 0, m_planned - 1);
}

void StepStopwatch::setName(int step, const QString& name) {
    // Out-of-range step indexes are ignored.
    if (step >= 0 && step < m_names.size())
        m_names[step] = name;
}

void StepStopwatch::setStepCount(int count) {
    count = std::max(0, count);
    // New steps get default names from their 1-based position. New rows have m_planned empty
    // slots, and existing rows keep their contents.
    while (m_names.size() > count)
        m_names.removeLast();
    while (m_names.size() < count)
        m_names << m_defaultName(int(m_names.size()) + 1);
    m_grid.resize(size_t(count), MeasurementList(size_t(m_planned)));
}

void StepStopwatch::removeStep(int index) {
    // At least one step always remains.
    if (index < 0 || index >= m_names.size() || m_names.size() <= 1)
        return;
    m_names.removeAt(index);
    m_grid.erase(m_grid.begin() + index);
}

void StepStopwatch::takeNames(const QStringList& names) {
    // Sizes the grid to the name count, replaces the names and clears every measurement, so old
    // times never attach to new names.
    setStepCount(int(names.size()));
    m_names = names;
    clear();
}

bool StepStopwatch::slotFilled(int step, int cycle) const {
    return step >= 0 && step < int(m_grid.size()) && cycle >= 0 && cycle < int(m_grid[size_t(step)].size()) &&
           m_grid[size_t(step)][size_t(cycle)].has_value();
}

bool StepStopwatch::hasMeasurement() const {
    for (const MeasurementList& row : m_grid)
        for (const auto& slot : row)
            if (slot)
                return true;
    return false;
}

void StepStopwatch::start() {
    // Unlike clear, start also cuts each row to exactly m_planned slots and turns recording on.
    m_taps.clear();
    for (MeasurementList& row : m_grid)
        row.assign(size_t(m_planned), std::nullopt);
    m_selected = 0;
    m_recording = true;
}

std::map<int, double> StepStopwatch::tap(int cycle, int step, double durationMs) {
    if (step < 0 || cycle < 0)
        return {};
    // A tap past the last step adds steps up to it.
    if (step >= int(m_grid.size()))
        setStepCount(step + 1);
    // A repeated tap for the same cycle and step overwrites the earlier one.
    m_taps[{cycle, step}] = durationMs;
    MeasurementList& row = m_grid[size_t(step)];
    if (int(row.size()) <= cycle)
        row.resize(size_t(cycle) + 1);
    row[size_t(cycle)] = Measurement{0, durationMs, durationMs};
    m_selected = cycle;
    double sum = 0;
    int n = 0;
    // The mean covers all taps of this step across cycles. For example, taps of 4 200 and 4 900 ms
    // give 4 550 ms, which is returned as 5 s.
    for (const auto& [key, ms] : m_taps)
        if (key.second == step) {
            sum += ms;
            ++n;
        }
    return {{step, wholeSeconds(sum / n)}};
}

std::map<int, double> StepStopwatch::finish(const std::vector<std::vector<double>>& completed) {
    m_recording = false;
    m_selected = 0;
    // With no completed cycles nothing is returned, but recording has still stopped.
    if (completed.empty())
        return {};
    std::map<int, double> times;
    for (int s = 0; s < int(m_names.size()); ++s) {
        double sum = 0;
        for (const auto& cycle : completed)
            sum += s < int(cycle.size()) ? cycle[size_t(s)] : 0;
        times[s] = wholeSeconds(sum / double(completed.size()));
    }
    return times;
}

double StepStopwatch::measure(int step, double durationMs) {
    if (step < 0 || step >= int(m_grid.size()))
        return 0;
    MeasurementList& row = m_grid[size_t(step)];
    // Writes into the selected cycle and grows the row if needed. Returns the mean of all the
    // step's filled slots in whole seconds.
    if (int(row.size()) <= m_selected)
        row.resize(size_t(m_selected) + 1);
    row[size_t(m_selected)] = Measurement{0, durationMs, durationMs};
    double sum = 0;
    int n = 0;
    for (const auto& slot : row)
        if (slot) {
            sum += slot->deltaMs;
            ++n;
        }
    return wholeSeconds(sum / n);
}

void StepStopwatch::clear() {
    m_taps.clear();
    for (MeasurementList& row : m_grid)
        row.assign(std::max(row.size(), size_t(m_planned)), std::nullopt);
    m_selected = 0;
}

std::vector<Step> StepStopwatch::gridSteps() const {
    std::vector<Step> steps;
    for (int i = 0; i < int(m_grid.size()); ++i) {
        Step s;
        s.id = i;
        s.nr = i;
        // Each step takes its index as id and nr. Indexes past the name list get an empty name.
        s.name = m_names.value(i);
        s.measurements = m_grid[size_t(i)];
        steps.push_back(std::move(s));
    }
    return steps;
}

std::optional<double> bestStepSeconds(const Step& step) {
    const StepStats stats = stepStatsAllRecordings(step);
    // A step with no time in any recording has no best.
    if (stats.count == 0)
        return std::nullopt;
    return stats.minMs / 1000;
}

StopwatchSaving stopwatchSaving(const StepStopwatch& stopwatch, const std::vector<Step>& linkedSteps,
                                const CalcState& state) {
    const auto measured = [](const std::vector<Step>& steps) {
        return std::any_of(steps.begin(), steps.end(),
                           [](const Step& s) { return stepStatsAllRecordings(s).count > 0; });
    };
    StopwatchSaving out;
    const bool grid = stopwatch.hasMeasurement();
    const bool linked = measured(linkedSteps);
    out.hasData = grid || linked;
    // The grid is used whenever it has a measurement. Linked steps are used only when the grid is
    // empty and they have times. With neither, the empty grid is analysed.
    out.analysed = grid || !linked ? stopwatch.gridSteps() : linkedSteps;
    for (const Step& s : out.analysed)
        out.bestSec += bestStepSeconds(s).value_or(0);
    double present = 0;
    for (double v : state.ist.montageSchritte)
        present += v;
    // For example, current steps of 30 and 25 s against bests of 26 and 24 s give a gap of 5 s.
    out.gapSec = present - out.bestSec;
    // A saving applies only with a positive best sum and a gap above half a second.
    out.applies = out.hasData && out.bestSec > 0 && out.gapSec > 0.5;
    if (out.applies)
        out.savingPerYear = timeSavingsPerYear(out.gapSec, state);
    return out;
}

std::vector<std::vector<double>> previewCycles(const std::vector<double>& stepSeconds) {
    std::vector<std::vector<double>> rows;
    // Three rows: the times as given, 5 % faster and 5 % slower. For example, 20 s gives 20, 19
    // and 21.
    for (double factor : {1.0, 0.95, 1.05}) {
        std::vector<double> row;
        for (double v : stepSeconds)
            row.push_back(v * factor);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace taktora::calc
