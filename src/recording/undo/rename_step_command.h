#pragma once
#include "recording/undo/step_edit_command.h"
#include "store/records.h"

namespace taktora {

// A step's new name. Typing in one field is one edit: renames of the same
// step within one typing spell merge, and typing back the old name leaves
// nothing to undo.
class RenameStepCommand : public StepEditCommand {
public:
    RenameStepCommand(Database& db, Id stepId, const QString& name, int typingSpell);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void apply() override;
    void revert() override;

private:
    void write(const QString& name);

    Id m_stepId;
    QString m_before;
    QString m_after;
    int m_spell;
};

} // namespace taktora
