#pragma once
#include "recording/undo/step_edit_command.h"

#include <functional>
#include <optional>

namespace taktora {

// One percentage setting of a step or the session (performance rating,
// allowance, accuracy); nullopt is the default. Undo writes the value before.
class PercentSettingCommand : public StepEditCommand {
public:
    using Value = std::optional<double>;
    // The stored value, or nullopt (outer) when the record is gone.
    using Read = std::function<std::optional<Value>(Database&)>;
    // False when the record is gone.
    using Write = std::function<bool(Database&, Value)>;

    PercentSettingCommand(Database& db, EditKind kind, Read read, Write write, Value value);

protected:
    void apply() override;
    void revert() override;

private:
    void store(Value value);

    Read m_read;
    Write m_write;
    Value m_before;
    Value m_after;
};

} // namespace taktora
