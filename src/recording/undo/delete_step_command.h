#pragma once
#include "recording/undo/step_edit_command.h"
#include "recording/undo/step_snapshot.h"

#include <vector>

namespace taktora {

// Deletes a step with its waste tags and numbers the rest 0, 1, 2, …. Undo
// brings it back as it was (id, number, name, times, archives, rating, value
// category, tags) and gives the others their numbers back.
class DeleteStepCommand : public StepEditCommand {
public:
    DeleteStepCommand(Database& db, Id sessionId, Id stepId);

protected:
    void apply() override;
    void revert() override;

private:
    Id m_sessionId;
    Id m_stepId;
    StepSnapshot m_snapshot;
    std::vector<Id> m_order; // every step of the session before the delete
};

} // namespace taktora
