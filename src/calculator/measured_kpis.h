#pragma once
#include "store/records.h"

#include <optional>
#include <QStringView>
#include <vector>

// Figures measured in a recording, for the calculator's target KPIs and the
// import into the current side. Steps are given in step order.
namespace taktora::calc {

// Durations (ms) of the complete cycles, current recording first, then each
// archived recording in order. A cycle is complete when every step has a
// filled slot at its position; only totals above 0 count. Positions run up to
// the largest number of filled slots any step has in that recording.
std::vector<double> completeCycleTotals(const std::vector<Step>& steps);

// Seconds, rounded as the KPI list shows them.
struct MeasuredKpis {
    std::optional<double> nwzz; // best complete cycle over every recording
    std::optional<double> avgCycleTime;
    std::optional<double> minCycleTime;
    std::optional<double> maxCycleTime; // these three only with a complete current cycle
    double totalAssemblyTime = 0;
    double avgStepTime = 0; // two decimals
    int cycleCount = 0;     // complete cycles of the current recording
    int stepCount = 0;

    // The figure of a measured KPI key ("nwzz", "cycleCount"); nothing when absent or unknown.
    std::optional<double> value(QStringView key) const;
    bool operator==(const MeasuredKpis&) const = default;
};

// Nothing without steps, or without a complete cycle and any filled slot.
std::optional<MeasuredKpis> measuredKpis(const std::vector<Step>& steps);

} // namespace taktora::calc
