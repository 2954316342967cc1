#pragma once
#include "recording/undo/step_edit_command.h"
#include "recording/undo/step_snapshot.h"

namespace taktora {

// A new step at the end of the list. Undo deletes it; redo brings it back
// under the same id, so later edits of it still find it.
class AddStepCommand : public StepEditCommand {
public:
    AddStepCommand(Database& db, Id sessionId, int nr, const QString& name);

    // The new step's id once the first run added it.
    Id stepId() const { return m_snapshot.step.id; }

protected:
    void apply() override;
    void revert() override;

private:
    Id m_sessionId;
    int m_nr;
    QString m_name;
    StepSnapshot m_snapshot;
};

} // namespace taktora
