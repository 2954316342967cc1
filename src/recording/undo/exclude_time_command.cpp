/*
 * Sets or clears the excluded mark of one recorded time. Apply writes the requested mark and
 * revert writes its opposite, both through mark, which throws StaleEdit when the store finds no
 * such time.
 */
#include "recording/undo/exclude_time_command.h"

#include "store/step_ops.h"

namespace taktora {

ExcludeTimeCommand::ExcludeTimeCommand(Database& db, Id stepId, int cycle, bool excluded)
    : StepEditCommand(db, excluded ? EditKind::ExcludeTime : EditKind::IncludeTime), m_stepId(stepId),
      m_cycle(cycle), m_excluded(excluded) {}

void ExcludeTimeCommand::apply() {
    mark(m_excluded);
}

void ExcludeTimeCommand::revert() {
    mark(!m_excluded);
}

void ExcludeTimeCommand::mark(bool excluded) {
    if (!setMeasurementExcluded(database(), m_stepId, m_cycle, excluded))
        throw StaleEdit("The time no longer exists");
}

} // namespace taktora
