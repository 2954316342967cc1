/*
 * Changes one optional percentage through read and write functions supplied by the caller, so one
 * command type serves each setting; a missing record on read or write throws StaleEdit.
 */
#include "recording/undo/percent_setting_command.h"

namespace taktora {

PercentSettingCommand::PercentSettingCommand(Database& db, EditKind kind, Read read, Write write, Value value)
    : StepEditCommand(db, kind), m_read(std::move(read)), m_write(std::move(write)), m_after(value) {}

void PercentSettingCommand::apply() {
    // Only the first run reads the value to restore; later redos reuse it.
    if (!hasRun()) {
        const std::optional<Value> stored = m_read(database());
        if (!stored)
            throw StaleEdit("The setting's record no longer exists");
        m_before = *stored;
    }
    store(m_after);
}

void PercentSettingCommand::revert() {
    store(m_before);
}

void PercentSettingCommand::store(Value value) {
    if (!m_write(database(), value))
        throw StaleEdit("The setting's record no longer exists");
}

} // namespace taktora
