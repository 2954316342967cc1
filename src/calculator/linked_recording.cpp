/*
 * Derives calculator inputs from a linked recording's steps. sessionToCondition computes the
 * current side's step times, NWZZ and disruption share, and withImportedCondition copies them into
 * a state. linkedTimeSaving values the gap between summed mean and summed best step times through
 * timeSavingsPerYear.
 */
#include "calculator/linked_recording.h"

#include "calculator/calc_formulas.h"
#include "calculator/measured_kpis.h"
#include "recording/number_format.h"
#include "recording/statistics.h"

#include <algorithm>

namespace taktora::calc {

std::optional<ImportedCondition> sessionToCondition(const std::vector<Step>& steps) {
    if (steps.empty())
        return std::nullopt;
    ImportedCondition c;
    c.montageSchritte.reserve(steps.size());
    for (const Step& step : steps) {
        const StepStats s = stepStats(step.measurements);
        // The mean of the step's current times in whole seconds, for example 12 400 ms gives 12 s.
        // A step without times gets 0.
        c.montageSchritte.push_back(s.count > 0 ? numbers::roundHalfUp(s.avgMs / 1000, 0) : 0.0);
    }

    // These totals include archived recordings, so NWZZ is the best cycle over every recording.
    const std::vector<double> totals = completeCycleTotals(steps);
    if (!totals.empty()) {
        const double best = *std::min_element(totals.begin(), totals.end());
        c.nwzzSec = numbers::roundHalfUp(best / 1000, 0);
        // The spread needs two cycles. For example, totals of 60 000 and 80 000 ms have a mean of
        // 70 000, and 10 000 / 70 000 × 100 gives 14.3 %.
        if (totals.size() > 1) {
            double sum = 0;
            for (double t : totals)
                sum += t;
            const double mean = sum / static_cast<double>(totals.size());
            if (mean > 0)
                c.stoerungsanteilPct = numbers::roundHalfUp(std::max(0.0, (mean - best) / mean * 100), 1);
        }
    }
    return c;
}

CalcState withImportedCondition(const CalcState& state, const ImportedCondition& imported) {
    CalcState next = state;
    next.ist.montageSchritte = imported.montageSchritte;
    next.ist.nwzzSec = imported.nwzzSec;
    next.ist.stoerungsanteilPct = imported.stoerungsanteilPct;
    return next;
}

LinkedSaving linkedTimeSaving(const std::vector<Step>& steps, const CalcState& state) {
    if (!state.linkedSessionId || steps.empty())
        return {};
    double bestMs = 0;
    double meanMs = 0;
    for (const Step& step : steps) {
        const StepStats s = stepStatsAllRecordings(step);
        bestMs += s.minMs; // all 0 for a step without times
        meanMs += s.avgMs;
    }
    if (!(bestMs > 0) || !(meanMs > 0))
        return {};
    LinkedSaving r;
    r.bestSec = bestMs / 1000;
    const double gap = (meanMs - bestMs) / 1000;
    // Below half a second only bestSec is reported, and the gap and the saving stay 0.
    if (gap < 0.5)
        return r;
    r.gapSec = gap;
    r.savingPerYear = timeSavingsPerYear(gap, state);
    return r;
}

} // namespace taktora::calc
