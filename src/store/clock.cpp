#include "store/clock.h"

#include <QDateTime>

namespace taktora {
namespace {
std::function<std::int64_t()>& override() {
    static std::function<std::int64_t()> clock;
    return clock;
}
} // namespace

std::int64_t nowMs() {
    if (const auto& clock = override())
        return clock();
    return QDateTime::currentMSecsSinceEpoch();
}

void setWallClockForTesting(std::function<std::int64_t()> clock) {
    override() = std::move(clock);
}

} // namespace taktora
