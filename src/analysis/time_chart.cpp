/*
 * Builds the time chart's rows from the steps that have measurements, in two passes. The scale is
 * the largest average, so it is known only after every step has been seen; only then can each
 * row's minimum, maximum and average become shares of it.
 */
#include "analysis/time_chart.h"

#include <algorithm>

namespace taktora::analysis {
namespace {
double shareOf(double ms, double scale) {
    // Example: with a scale of 200 ms, a maximum of 300 ms gives 150, which is capped to 100. A
    // scale of 0 makes every share 0.
    return scale > 0 ? std::min(100.0, ms / scale * 100.0) : 0;
}
} // namespace

TimeChart timeChart(const std::vector<Step>& steps) {
    TimeChart out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepStats s = stepStats(steps[i].measurements);
        if (s.count == 0)
            continue;
        out.scaleMs = std::max(out.scaleMs, s.avgMs);
        out.rows.push_back({int(i), steps[i].name, s});
    }
    for (TimeChartRow& row : out.rows) {
        row.bandFromPercent = shareOf(row.stats.minMs, out.scaleMs);
        row.bandToPercent = shareOf(row.stats.maxMs, out.scaleMs);
        row.averagePercent = shareOf(row.stats.avgMs, out.scaleMs);
        row.maxOutside = row.stats.maxMs > out.scaleMs;
        row.averageInside = row.averagePercent > 20;
    }
    return out;
}

} // namespace taktora::analysis
