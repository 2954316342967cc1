#pragma once
#include "recording/recorder.h"
#include "store/records.h"

#include <vector>

namespace taktora {

// The recorder's report laid over the steps as they are now. A duration
// follows its step by id, so a step deleted or moved after the run never lends
// its times to another step's column. Cells without a duration hold NaN; cycle
// totals are the sums of the durations that remain; a running step that no
// longer exists points past the last step.
// `runStepIds`: the steps of the run by position, as they were on "GO".
CyclesReport reportForSteps(const CyclesReport& report, const std::vector<Id>& runStepIds,
                            const std::vector<Id>& stepIds);

} // namespace taktora
