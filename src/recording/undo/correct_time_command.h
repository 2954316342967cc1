#pragma once
#include "recording/undo/step_edit_command.h"
#include "store/records.h"

#include <optional>

namespace taktora {

// One slot of a step's current recording takes a new time (single-step
// measuring). Undo puts back what the slot held, and shortens the list again
// where the time had lengthened it. Either way only when the slot still holds
// what this edit left there: a time recorded since is never overwritten.
class CorrectTimeCommand : public StepEditCommand {
public:
    CorrectTimeCommand(Database& db, Id stepId, int cycle, const Measurement& time);

protected:
    void apply() override;
    void revert() override;

private:
    // The step's slot as stored now; throws StaleEdit when the step is gone.
    std::optional<Measurement> storedSlot(MeasurementList* list = nullptr) const;

    Id m_stepId;
    int m_cycle;
    std::optional<Measurement> m_before;
    Measurement m_after;
    std::size_t m_lengthBefore = 0;
};

} // namespace taktora
