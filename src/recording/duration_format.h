#pragma once
#include <QString>

// The two duration displays, the same in every language (always a point).
namespace taktora {

// Seconds with two decimals, rounded half up, without unit: 12346 ms -> "12.35".
QString formatSecondsValue(double ms);

// Seconds format: 12346 ms -> "12.35s".
QString formatSeconds(double ms);

// Clock format: minutes (at least two digits, not wrapped at 60), seconds and
// cut hundredths: 65209 ms -> "01:05.20", 3725000 ms -> "62:05.00".
// Negative durations show as "00:00.00".
QString formatClock(double ms);

} // namespace taktora
