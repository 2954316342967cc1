#pragma once
#include "store/records.h"

#include <vector>

namespace taktora {

class Database;

// A step as stored, with its waste tags: what brings a deleted step back.
struct StepSnapshot {
    Step step;
    std::vector<MudaTag> tags;
};

// Reads the step and its tags; throws StaleEdit when the step is gone.
StepSnapshot takeStepSnapshot(Database& db, Id stepId);
// Inserts the step and its tags under their ids; throws StaleEdit when its
// session is gone or its id is taken.
void restoreStepSnapshot(Database& db, const StepSnapshot& snapshot);

} // namespace taktora
