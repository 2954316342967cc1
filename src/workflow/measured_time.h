#pragma once
#include "store/queries.h"

#include <optional>

namespace taktora::workflow {

// The process's cycle time as measured: the sum of the per-step averages of
// the current recording, in seconds. Archived recordings do not count; no
// steps, or a sum of 0, means no measured time.
std::optional<double> measuredTimeSec(const StepList& steps);

// As the block form shows and applies it: one decimal, rounded half up.
double formMeasuredTime(double seconds);

} // namespace taktora::workflow
