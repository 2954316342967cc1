/*
 * Maps a cycle index onto ten fixed colour pairs, wrapping so that cycle 10 gets the colours of
 * cycle 0.
 */
#include "recording/cycle_colors.h"

#include <array>

namespace taktora {

CycleGradient cycleGradient(int cycleIndex) {
    // cyan→blue, violet→purple, amber→orange, emerald→green, rose→pink,
    // sky→indigo, lime→teal, fuchsia→red, yellow→amber, teal→cyan.
    static const std::array<std::pair<QRgb, QRgb>, 10> sequence = {{
        {0x06b6d4, 0x3b82f6},
        {0x8b5cf6, 0xa855f7},
        {0xf59e0b, 0xf97316},
        {0x10b981, 0x22c55e},
        {0xf43f5e, 0xec4899},
        {0x0ea5e9, 0x6366f1},
        {0x84cc16, 0x14b8a6},
        {0xd946ef, 0xef4444},
        {0xeab308, 0xf59e0b},
        {0x14b8a6, 0x06b6d4},
    }};
    // C++ % keeps the sign of the left operand; adding 10 and taking % again maps negatives into
    // 0..9, for example -1 -> 9 and -11 -> 9.
    const int i = ((cycleIndex % 10) + 10) % 10;
    return {QColor::fromRgb(sequence[static_cast<std::size_t>(i)].first),
            QColor::fromRgb(sequence[static_cast<std::size_t>(i)].second)};
}

} // namespace taktora
