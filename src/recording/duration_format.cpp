/*
 * Builds both duration texts from milliseconds: the seconds form leaves rounding to the
 * locale-free formatFixed, while the clock form truncates by integer division.
 */
#include "recording/duration_format.h"

#include "recording/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace taktora {

QString formatSecondsValue(double ms) {
    return numbers::formatFixed(ms / 1000.0, 2);
}

QString formatSeconds(double ms) {
    return formatSecondsValue(ms) + QLatin1Char('s');
}

QString formatClock(double ms) {
    // Cut, not rounded: the clock never shows a hundredth that has not passed yet.
    const double clamped = std::isfinite(ms) ? std::clamp(ms, 0.0, 1e15) : 0.0;
    // NaN and infinity show as zero; the upper clamp keeps the cast to int64 in range.
    const auto total = static_cast<std::int64_t>(std::floor(clamped));
    // With 59999 ms: 0 minutes, 59999 % 60000 / 1000 = 59 seconds, 999 / 10 = 99 hundredths,
    // giving "00:59.99".
    const std::int64_t minutes = total / 60000;
    const std::int64_t seconds = (total % 60000) / 1000;
    const std::int64_t hundredths = (total % 1000) / 10;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(hundredths, 2, 10, QLatin1Char('0'));
}

} // namespace taktora
