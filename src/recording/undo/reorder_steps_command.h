#pragma once
#include "recording/undo/step_edit_command.h"
#include "store/records.h"

#include <vector>

namespace taktora {

// A new order of the session's steps (a drop or a keyboard move), written as
// numbers 0, 1, 2, …; undo writes the order before.
class ReorderStepsCommand : public StepEditCommand {
public:
    ReorderStepsCommand(Database& db, Id sessionId, std::vector<Id> before, std::vector<Id> after);

protected:
    void apply() override;
    void revert() override;

private:
    Id m_sessionId;
    std::vector<Id> m_before;
    std::vector<Id> m_after;
};

} // namespace taktora
