/*
 * Captures a step with the waste tags pointing at it. Both are put back under their old ids after
 * checks that the session still exists and the step id is free.
 */
#include "recording/undo/step_snapshot.h"

#include "recording/undo/step_edit_command.h"
#include "store/muda_tag_ops.h"
#include "store/queries.h"
#include "store/step_ops.h"

namespace taktora {

StepSnapshot takeStepSnapshot(Database& db, Id stepId) {
    std::optional<Step> step = readStep(db, stepId);
    if (!step)
        throw StaleEdit("The step no longer exists");
    StepSnapshot snapshot{std::move(*step), {}};
    // Tags are read for the whole session and kept only where they point at this step.
    for (const MudaTag& tag : readMudaTags(db, snapshot.step.sessionId)) {
        if (tag.stepId == stepId)
            snapshot.tags.push_back(tag);
    }
    return snapshot;
}

void restoreStepSnapshot(Database& db, const StepSnapshot& snapshot) {
    if (!readSession(db, snapshot.step.sessionId))
        throw StaleEdit("The recording no longer exists");
    if (readStep(db, snapshot.step.id))
        throw StaleEdit("The step exists already");
    restoreStep(db, snapshot.step, snapshot.tags);
}

} // namespace taktora
