#include "recording/undo/add_step_command.h"

#include "store/step_ops.h"

namespace taktora {

AddStepCommand::AddStepCommand(Database& db, Id sessionId, int nr, const QString& name)
    : StepEditCommand(db, EditKind::AddStep), m_sessionId(sessionId), m_nr(nr), m_name(name) {}

void AddStepCommand::apply() {
    if (!hasRun()) {
        m_snapshot.step.id = addStep(database(), m_sessionId, m_nr, m_name);
        return;
    }
    restoreStepSnapshot(database(), m_snapshot);
}

void AddStepCommand::revert() {
    // What the step holds by now comes back with a redo.
    m_snapshot = takeStepSnapshot(database(), m_snapshot.step.id);
    deleteStep(database(), m_snapshot.step.id);
}

} // namespace taktora
