#include "recording/run_report.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace taktora {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

std::vector<double> remap(const std::vector<double>& durations, const std::vector<int>& runPositionOf) {
    std::vector<double> out(runPositionOf.size(), kNone);
    for (std::size_t i = 0; i < runPositionOf.size(); ++i) {
        const int p = runPositionOf[i];
        if (p >= 0 && p < int(durations.size()))
            out[i] = durations[std::size_t(p)];
    }
    // A cycle's cells stop after the last one that holds a duration, as the recorder's do.
    while (!out.empty() && std::isnan(out.back()))
        out.pop_back();
    return out;
}

} // namespace

CyclesReport reportForSteps(const CyclesReport& report, const std::vector<Id>& runStepIds,
                            const std::vector<Id>& stepIds) {
    if (runStepIds == stepIds || runStepIds.empty())
        return report;
    std::vector<int> runPositionOf(stepIds.size(), -1);
    for (std::size_t i = 0; i < stepIds.size(); ++i) {
        const auto it = std::find(runStepIds.begin(), runStepIds.end(), stepIds[i]);
        if (it != runStepIds.end())
            runPositionOf[i] = int(it - runStepIds.begin());
    }
    CyclesReport out;
    out.recording = report.recording;
    out.currentCycle = report.currentCycle;
    out.completedCycles.reserve(report.completedCycles.size());
    for (const CycleResult& cycle : report.completedCycles) {
        CycleResult shown;
        shown.durationsMs = remap(cycle.durationsMs, runPositionOf);
        for (double d : shown.durationsMs) {
            if (!std::isnan(d))
                shown.totalMs += d;
        }
        out.completedCycles.push_back(std::move(shown));
    }
    out.currentDurationsMs = remap(report.currentDurationsMs, runPositionOf);
    out.currentStep = int(stepIds.size());
    if (report.currentStep >= 0 && report.currentStep < int(runStepIds.size())) {
        const auto it =
            std::find(stepIds.begin(), stepIds.end(), runStepIds[std::size_t(report.currentStep)]);
        if (it != stepIds.end())
            out.currentStep = int(it - stepIds.begin());
    }
    return out;
}

} // namespace taktora
