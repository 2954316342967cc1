#pragma once
#include "store/json.h"
#include "store/records.h"

#include <vector>

// The figures of the summary table as JSON, for scripts and the command-line
// tool: per step, per cycle, the cycle figures and the money figures with the
// session's cost settings, and the standard times of the current recording
// with its rating and allowance settings.
namespace taktora {

// `steps` in display order (by `nr`). Durations in milliseconds as computed;
// percentages and units per hour with one decimal and euros with two, as the
// table shows them.
Json statsReport(const Session& session, const std::vector<Step>& steps);

} // namespace taktora
