#pragma once
#include "recording/undo/step_edit_command.h"
#include "store/records.h"

namespace taktora {

// Leaves one recorded time out of every figure, or counts it again; the time
// itself stays. Undo sets the mark back.
class ExcludeTimeCommand : public StepEditCommand {
public:
    ExcludeTimeCommand(Database& db, Id stepId, int cycle, bool excluded);

protected:
    void apply() override;
    void revert() override;

private:
    void mark(bool excluded);

    Id m_stepId;
    int m_cycle;
    bool m_excluded;
};

} // namespace taktora
