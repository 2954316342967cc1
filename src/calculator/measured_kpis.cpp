/*
 * Computes measured figures from recorded steps. appendCompleteTotals walks one recording's slot
 * positions and sums a cycle only when every step has a counted time at that position.
 * completeCycleTotals applies it to the current recording and then to each archive. measuredKpis
 * takes the average, minimum and maximum from the current cycles and NWZZ from all recordings.
 * Step averages come from each step's current measurements through countedMs.
 */
#include "calculator/measured_kpis.h"

#include "recording/number_format.h"
#include "recording/statistics.h"

#include <algorithm>

namespace taktora::calc {
namespace {

std::size_t filledCount(const MeasurementList& list) {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const auto& s) { return s.has_value(); }));
}

// Complete-cycle totals of one recording (kCurrentRecording or archive index).
void appendCompleteTotals(const std::vector<Step>& steps, int recording, std::vector<double>& out) {
    std::size_t positions = 0;
    // Positions run up to the largest filled count, not the largest list size. For example, filled
    // counts of 3 and 2 give positions 0 to 2.
    for (const Step& step : steps)
        positions = std::max(positions, filledCount(recordingOf(step, recording)));
    for (std::size_t i = 0; i < positions; ++i) {
        double total = 0;
        bool complete = true;
        for (const Step& step : steps) {
            const MeasurementList& list = recordingOf(step, recording);
            // A position past a step's list, or a slot that countedMs rejects, makes the cycle
            // incomplete.
            const auto time = i < list.size() ? countedMs(list[i]) : std::nullopt;
            if (!time) {
                complete = false;
                break;
            }
            total += *time;
        }
        // A total of 0 is dropped.
        if (complete && total > 0)
            out.push_back(total);
    }
}

std::size_t archiveCount(const std::vector<Step>& steps) {
    std::size_t n = 0;
    // The highest archive count over all steps sets how many archives are scanned.
    for (const Step& step : steps)
        n = std::max(n, step.previousRecordings.size());
    return n;
}

double oneDecimalSeconds(double ms) {
    return numbers::roundHalfUp(ms / 1000, 1);
}

} // namespace

std::vector<double> completeCycleTotals(const std::vector<Step>& steps) {
    std::vector<double> totals;
    if (steps.empty())
        return totals;
    appendCompleteTotals(steps, kCurrentRecording, totals);
    const std::size_t archives = archiveCount(steps);
    for (std::size_t r = 0; r < archives; ++r)
        appendCompleteTotals(steps, static_cast<int>(r), totals);
    return totals;
}

std::optional<double> MeasuredKpis::value(QStringView key) const {
    if (key == u"nwzz")
        return nwzz;
    if (key == u"avgCycleTime")
        return avgCycleTime;
    if (key == u"minCycleTime")
        return minCycleTime;
    if (key == u"maxCycleTime")
        return maxCycleTime;
    if (key == u"totalAssemblyTime")
        return totalAssemblyTime;
    if (key == u"avgStepTime")
        return avgStepTime;
    if (key == u"cycleCount")
        return cycleCount;
    if (key == u"stepCount")
        return stepCount;
    return std::nullopt;
}

std::optional<MeasuredKpis> measuredKpis(const std::vector<Step>& steps) {
    if (steps.empty())
        return std::nullopt;

    double filledSum = 0;
    int filled = 0;
    double stepMeansMs = 0;
    for (const Step& step : steps) {
        double sum = 0;
        int count = 0;
        for (const auto& slot : step.measurements) {
            if (const auto time = countedMs(slot)) {
                sum += *time;
                ++count;
            }
        }
        // Steps without counted times add nothing to the sums or the means.
        if (count > 0) {
            filledSum += sum;
            filled += count;
            stepMeansMs += sum / count;
        }
    }

    std::vector<double> cycles;
    appendCompleteTotals(steps, kCurrentRecording, cycles);
    // Partial cycles still yield KPIs as long as one slot is counted.
    if (cycles.empty() && filled == 0)
        return std::nullopt;

    MeasuredKpis k;
    k.stepCount = static_cast<int>(steps.size());
    k.cycleCount = static_cast<int>(cycles.size());
    // Dividing the mean ms by 10 and rounding gives hundredths of a second, for example 1234.5 ms
    // gives 123.45, then 123, then 1.23 s.
    k.avgStepTime = filled > 0 ? numbers::roundHalfUp(filledSum / filled / 10, 0) / 100 : 0.0;
    // The sum of the per-step means, for example means of 1 200 and 3 440 ms give 4.6 s.
    k.totalAssemblyTime = oneDecimalSeconds(stepMeansMs);
    if (!cycles.empty()) {
        double sum = 0;
        for (double c : cycles)
            sum += c;
        const auto [lo, hi] = std::minmax_element(cycles.begin(), cycles.end());
        k.avgCycleTime = oneDecimalSeconds(sum / static_cast<double>(cycles.size()));
        k.minCycleTime = oneDecimalSeconds(*lo);
        k.maxCycleTime = oneDecimalSeconds(*hi);
    }

    // The best cycle over every recording: the current totals plus the archives'.
    const std::size_t archives = archiveCount(steps);
    // Archive totals are appended only after the current-recording figures are taken, so only nwzz
    // sees them.
    for (std::size_t r = 0; r < archives; ++r)
        appendCompleteTotals(steps, static_cast<int>(r), cycles);
    if (!cycles.empty())
        k.nwzz = oneDecimalSeconds(*std::min_element(cycles.begin(), cycles.end()));
    return k;
}

} // namespace taktora::calc
