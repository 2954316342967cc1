#pragma once
#include "recording/recorder.h"
#include "store/records.h"

#include <functional>
#include <QStringList>
#include <vector>

namespace taktora {

// Steps for a finished run saved as a new session: one per name, `nr` from 1,
// one Measurement per completed cycle. Within a step the cycles follow each
// other: `startMs` is the sum of the step's earlier durations, a missing
// duration counts 0. Names are cleaned to 100 characters; one left empty takes
// `defaultName(nr)`. `id` stays 0 for the database to assign.
std::vector<Step> stepsFromRun(const std::vector<CycleResult>& completedCycles, const QStringList& names,
                               Id sessionId, const std::function<QString(int nr)>& defaultName);

} // namespace taktora
