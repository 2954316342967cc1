/*
 * Undoable write of one measurement slot of a step. The first apply records what the slot held and
 * how long the list was; each later apply or revert first checks that the slot still holds what
 * the previous run left there, and throws StaleEdit otherwise.
 */
#include "recording/undo/correct_time_command.h"

#include "store/step_ops.h"

namespace taktora {

CorrectTimeCommand::CorrectTimeCommand(Database& db, Id stepId, int cycle, const Measurement& time)
    : StepEditCommand(db, EditKind::CorrectTime), m_stepId(stepId), m_cycle(cycle), m_after(time) {}

std::optional<Measurement> CorrectTimeCommand::storedSlot(MeasurementList* list) const {
    std::optional<Step> step = readStep(database(), m_stepId);
    if (!step)
        throw StaleEdit("The step no longer exists");
    const MeasurementList& times = step->measurements;
    std::optional<Measurement> slot;
    // A negative cycle or one past the end of the list gives an empty slot.
    if (m_cycle >= 0 && std::size_t(m_cycle) < times.size())
        slot = times[std::size_t(m_cycle)];
    if (list)
        *list = std::move(step->measurements);
    return slot;
}

void CorrectTimeCommand::apply() {
    MeasurementList list;
    const std::optional<Measurement> slot = storedSlot(&list);
    if (!hasRun()) {
        m_before = slot;
        // Kept so revert can tell whether this edit lengthened the list.
        m_lengthBefore = list.size();
    } else if (slot != m_before) {
        throw StaleEdit("The time was changed since");
    }
    setMeasurement(database(), m_stepId, m_cycle, m_after);
}

void CorrectTimeCommand::revert() {
    MeasurementList list;
    if (storedSlot(&list) != m_after)
        throw StaleEdit("The time was changed since");
    // The slot existed before, so its former content goes back, even when that was empty.
    if (std::size_t(m_cycle) < m_lengthBefore) {
        setMeasurement(database(), m_stepId, m_cycle, m_before);
        return;
    }
    // The time had lengthened the list: drop the slots it added while they are still empty.
    list[std::size_t(m_cycle)].reset();
    std::size_t length = list.size();
    // Example: length before 3, cycle 5 made the list 6 long; slot 5 is cleared and the trailing
    // empties are trimmed back to 3, but if slot 4 was filled since, the length stays 5.
    while (length > m_lengthBefore && !list[length - 1])
        --length;
    list.resize(length);
    setStepTimes(database(), m_stepId, list);
}

} // namespace taktora
