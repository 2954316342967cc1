#pragma once
#include <cstdint>
#include <functional>

namespace taktora {

// Wall clock in milliseconds since 1970 (UTC). Tests may replace it.
std::int64_t nowMs();
void setWallClockForTesting(std::function<std::int64_t()> clock);

} // namespace taktora
