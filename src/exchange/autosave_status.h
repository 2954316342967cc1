#pragma once
#include <cstdint>
#include <QString>

namespace taktora::exchange {

// How the automatic save of one session stands; kept in memory only.
struct AutosaveStatus {
    enum class State { Idle, Saving, Saved, Error };
    State state = State::Idle;
    std::int64_t lastSavedAt = 0; // ms since 1970 (UTC), for Saved
    QString error;                // for Error
    bool operator==(const AutosaveStatus&) const = default;
};

} // namespace taktora::exchange
