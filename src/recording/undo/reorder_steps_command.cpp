/*
 * Writes an order of a session's steps given by the caller on apply and the earlier order on
 * revert; applyStepOrder throws StaleEdit when either order names a step that is gone.
 */
#include "recording/undo/reorder_steps_command.h"

#include "recording/undo/step_order.h"

namespace taktora {

ReorderStepsCommand::ReorderStepsCommand(Database& db, Id sessionId, std::vector<Id> before,
                                         std::vector<Id> after)
    : StepEditCommand(db, EditKind::ReorderSteps), m_sessionId(sessionId), m_before(std::move(before)),
      m_after(std::move(after)) {}

void ReorderStepsCommand::apply() {
    applyStepOrder(database(), m_sessionId, m_after);
}

void ReorderStepsCommand::revert() {
    applyStepOrder(database(), m_sessionId, m_before);
}

} // namespace taktora
