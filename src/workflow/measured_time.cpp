/*
 * Sums the average duration of each step, as given by stepStats, and converts milliseconds to
 * seconds. An empty list and a sum of 0 both give no time. The form rounds the result to one
 * decimal.
 */
#include "workflow/measured_time.h"

#include "recording/number_format.h"
#include "recording/statistics.h"

namespace taktora::workflow {

std::optional<double> measuredTimeSec(const StepList& steps) {
    double sumMs = 0;
    for (const StepPtr& step : steps)
        sumMs += stepStats(*step).avgMs;
    if (sumMs == 0)
        return std::nullopt;
    return sumMs / 1000;
}

double formMeasuredTime(double seconds) {
    return numbers::roundHalfUp(seconds, 1);
}

} // namespace taktora::workflow
