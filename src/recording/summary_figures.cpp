/*
 * Turns step times into the summary table's figures: per-step statistics, per-cycle column totals,
 * cycle and savings figures, and money from the cost settings. Both summaryFigures overloads feed
 * the one template computeFigures. They differ only in how a step's shown times are picked; the
 * stored steps supply the all-recordings figures in both. lastTimedCycle and firstVisibleCycle
 * choose which three cycle columns are visible.
 */
#include "recording/summary_figures.h"

#include <algorithm>

namespace taktora {

int lastTimedCycle(const std::vector<Step>& displayed, int cycleCount) {
    int last = -1;
    for (const Step& step : displayed) {
        const int end = std::min(cycleCount, static_cast<int>(step.measurements.size()));
        // Scans downward from the last cycle in range and stops just above the highest cycle found
        // so far. Later steps therefore only look at cycles beyond it, and any filled slot counts.
        for (int c = end - 1; c > last; --c) {
            if (step.measurements[static_cast<std::size_t>(c)]) {
                last = c;
                break;
            }
        }
    }
    return last;
}

int firstVisibleCycle(int lastTimedCycle, int cycleCount) {
    // With 10 cycles and cycle 4 last timed, the result is max(0, min(3, 7)) = 3, showing 3, 4 and
    // 5. With cycle 9 last timed it is min(8, 7) = 7. With none timed (-1) it clamps to 0.
    return std::max(0, std::min(lastTimedCycle - 1, cycleCount - kSummaryVisibleCycles));
}

bool isMarkedMinimum(const StepStats& stats, double ms) {
    // A step's only time is never marked, even though it equals its own minimum.
    return stats.count > 1 && ms == stats.minMs;
}

namespace {

template <typename ShownOf>
SummaryFigures computeFigures(const std::vector<Step>& displayed, ShownOf shownOf,
                              const std::vector<Step>& stored, int cycleCount, const CostSettings& settings) {
    SummaryFigures f;
    // A negative cycleCount gives no columns, and the loops below then add no totals.
    const int columns = std::max(0, cycleCount);
    f.stepStats.reserve(displayed.size());
    f.cycleTotalsMs.assign(static_cast<std::size_t>(columns), 0.0);

    // One pass over the displayed steps gives the rows, the column totals and
    // the sums, instead of one walk per figure.
    double fastest = 0;
    double average = 0;
    for (const Step& step : displayed) {
        const MeasurementList& shown = shownOf(step);
        const StepStats s = stepStats(shown);
        f.stepStats.push_back(s);
        if (s.count > 0) {
            fastest += s.minMs;
            average += s.avgMs;
            f.anyTime = true;
        }
        if (s.count > 1)
            f.anyStepTimedTwice = true;
        const int end = std::min(columns, static_cast<int>(shown.size()));
        for (int c = 0; c < end; ++c) {
            if (const auto time = countedMs(shown[static_cast<std::size_t>(c)])) {
                f.cycleTotalsMs[static_cast<std::size_t>(c)] += *time;
                f.lastTimedCycle = std::max(f.lastTimedCycle, c);
            }
        }
    }
    f.displayed.fastestPossibleMs = fastest;
    f.displayed.averageCycleMs = average;
    // Fastest possible is the sum of the step minima, and the average cycle is the sum of the step
    // averages. Minima 2000 + 3000 and averages 2500 + 3500 give 1000 ms savings, which is 1000 /
    // 6000 × 100 ≈ 16.7 %.
    f.displayed.savingsMs = average - fastest;
    f.displayed.savingsPercent = average > 0 ? f.displayed.savingsMs / average * 100.0 : 0.0;
    f.allRecordings = cycleFiguresAllRecordings(stored);

    const double salary = settings.salary();
    const double hours = settings.hours();
    const double factor = settings.factor();
    f.costPerCycle = cost::costOfDuration(f.displayed.averageCycleMs, salary, hours);
    f.automaticCycles = settings.automaticCycles();
    // When not automatic, settings.cyclesPerDay is dereferenced, so the settings must hold a value
    // then.
    f.cyclesPerDay = f.automaticCycles ? cost::automaticCyclesPerDay(f.displayed.averageCycleMs, hours)
                                       : *settings.cyclesPerDay;
    // While automatic the process runs the whole working year, whatever the times.
    f.annualProcessCost = f.automaticCycles
                              ? salary * factor
                              : f.costPerCycle * f.cyclesPerDay * cost::kWorkingDaysPerYear * factor;

    if (f.allRecordings.savingsMs > 0) {
        f.savingsMs = f.allRecordings.savingsMs;
        f.savingsPercent = f.allRecordings.savingsPercent;
    } else if (f.displayed.savingsMs > 0 && f.anyStepTimedTwice) {
        f.savingsMs = f.displayed.savingsMs;
        f.savingsPercent = f.displayed.savingsPercent;
    }
    // When neither savings case applies, savingsMs stays empty and both savings money figures stay
    // 0.
    if (f.savingsMs) {
        f.savingsPerCycle = cost::costOfDuration(*f.savingsMs, salary, hours);
        f.savingsPerYear = cost::annualCostOfDuration(*f.savingsMs, salary, f.cyclesPerDay, factor, hours);
    }
    return f;
}

} // namespace

SummaryFigures summaryFigures(const std::vector<Step>& displayed, const std::vector<Step>& stored,
                              int cycleCount, const CostSettings& settings) {
    return computeFigures(
        displayed, [](const Step& s) -> const MeasurementList& { return s.measurements; }, stored, cycleCount,
        settings);
}

SummaryFigures summaryFigures(const std::vector<Step>& stored, int recording, int cycleCount,
                              const CostSettings& settings) {
    return computeFigures(
        stored, [recording](const Step& s) -> const MeasurementList& { return recordingOf(s, recording); },
        stored, cycleCount, settings);
}

} // namespace taktora
