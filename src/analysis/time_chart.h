#pragma once
#include "recording/statistics.h"
#include "store/records.h"

#include <QString>
#include <vector>

// The time chart: every timed step's average as a bar, with the band between
// its fastest and slowest time. Positions are shares of the scale, capped at 100 %.
namespace taktora::analysis {

struct TimeChartRow {
    int position = 0; // among all handed steps, from 0
    QString name;
    StepStats stats;
    double bandFromPercent = 0; // minimum
    double bandToPercent = 0;   // maximum, capped
    double averagePercent = 0;
    bool maxOutside = false;    // the maximum exceeds the scale: written beside the track
    bool averageInside = false; // the average is written inside its bar (bar wider than 20 %)
    bool operator==(const TimeChartRow&) const = default;
};

struct TimeChart {
    double scaleMs = 0;             // the largest average of the rows
    std::vector<TimeChartRow> rows; // steps with a measurement, in step order
};

TimeChart timeChart(const std::vector<Step>& steps);

} // namespace taktora::analysis
