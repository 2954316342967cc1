/*
 * Formats seconds as the duration texts of lists, cards and the timeline, and also formats ratios
 * and plain figures. Each function picks seconds, minutes or hours by size and rounds half up
 * through numbers::roundHalfUp. The hours helper carries a rounded 60 minutes into the hour.
 */
#include "workflow/flow_time_format.h"

#include "recording/number_format.h"

#include <cmath>
#include <cstdint>

namespace taktora::workflow {
namespace {

std::int64_t rounded(double value) {
    return std::int64_t(numbers::roundHalfUp(value, 0));
}

QString number(std::int64_t n) {
    return QString::number(n);
}

// Whole hours and the rest rounded to minutes, with a full hour of minutes carried.
void hoursAndMinutes(double seconds, std::int64_t& h, std::int64_t& m) {
    h = std::int64_t(std::floor(seconds / 3600));
    // Example: 7199 s gives h = 1, and the remaining 3599 s is 59.98 min, which rounds to 60. That
    // is carried to h = 2, m = 0.
    m = rounded((seconds - 3600.0 * double(h)) / 60);
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
}

QString hoursText(double seconds, bool alwaysMinutes) {
    std::int64_t h = 0, m = 0;
    hoursAndMinutes(seconds, h, m);
    // The list drops zero minutes ("2h"), while the card always shows them ("2h 0min").
    if (m == 0 && !alwaysMinutes)
        return number(h) + QStringLiteral("h");
    return number(h) + QStringLiteral("h ") + number(m) + QStringLiteral("min");
}

QString shortText(double seconds) {
    // Examples: 59.6 s gives "60s", and 90 s gives 1.5 min, which rounds to "2min".
    if (seconds < 60)
        return number(rounded(seconds)) + QStringLiteral("s");
    return number(rounded(seconds / 60)) + QStringLiteral("min");
}

} // namespace

QString formatListTime(double seconds) {
    return seconds < 3600 ? shortText(seconds) : hoursText(seconds, false);
}

QString formatCardTime(double seconds) {
    return seconds < 3600 ? shortText(seconds) : hoursText(seconds, true);
}

QString formatTimelineTime(double seconds) {
    if (seconds < 60)
        return number(rounded(seconds)) + QStringLiteral("s");
    if (seconds >= 3600)
        return hoursText(seconds, false);
    // The total is rounded before it is split, so 149.6 s becomes 150, which reads "2min 30s".
    const std::int64_t whole = rounded(seconds);
    const std::int64_t rest = whole % 60;
    QString text = number(whole / 60) + QStringLiteral("min");
    if (rest > 0)
        text += QStringLiteral(" ") + number(rest) + QStringLiteral("s");
    return text;
}

QString formatRatio(double percent) {
    return numbers::formatFixed(percent, 1) + QStringLiteral("%");
}

QString formatFigure(double value) {
    QString text = numbers::formatFixed(value, 2);
    // Trailing zeros, then a trailing point, are removed only while a point remains. Example:
    // "100.00" becomes "100" and "12.50" becomes "12.5".
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

} // namespace taktora::workflow
