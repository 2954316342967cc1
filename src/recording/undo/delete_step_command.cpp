/*
 * Deletes one step and renumbers the rest. Apply records the step with its tags and the stored
 * order before deleting, as neither can be read afterwards. Revert restores the step first,
 * because the old order names it and applyStepOrder throws StaleEdit for a missing id.
 */
#include "recording/undo/delete_step_command.h"

#include "recording/undo/step_order.h"
#include "store/step_ops.h"

#include <algorithm>

namespace taktora {

DeleteStepCommand::DeleteStepCommand(Database& db, Id sessionId, Id stepId)
    : StepEditCommand(db, EditKind::DeleteStep), m_sessionId(sessionId), m_stepId(stepId) {}

void DeleteStepCommand::apply() {
    m_snapshot = takeStepSnapshot(database(), m_stepId);
    m_order = storedStepOrder(database(), m_sessionId);
    deleteStep(database(), m_stepId);
    std::vector<Id> rest = m_order;
    rest.erase(std::remove(rest.begin(), rest.end(), m_stepId), rest.end());
    applyStepOrder(database(), m_sessionId, rest);
}

void DeleteStepCommand::revert() {
    restoreStepSnapshot(database(), m_snapshot);
    applyStepOrder(database(), m_sessionId, m_order);
}

} // namespace taktora
