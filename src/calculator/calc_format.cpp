/*
 * Turns the calculator's numbers, durations and dates into display text. Decimals use a point and
 * dates use German day-month-year order. Rounding comes from numbers::formatFixed, and the
 * shortest plain number text comes from the JSON writer.
 */
#include "calculator/calc_format.h"

#include "recording/number_format.h"
#include "store/json.h"

#include <cmath>
#include <QDate>

namespace taktora::calc {

QString formatOneDecimal(double value) {
    if (std::isinf(value))
        return QStringLiteral("∞");
    return numbers::formatFixed(value, 1);
}

// Each unit is tested on the raw seconds. So 7200 s is exactly 120 minutes and falls through to
// hours as "2.0 Std". 172800 s is 48 hours and shows "2.0 Tage".
QString formatCalcDuration(double seconds) {
    if (seconds < 120)
        return numbers::formatFixed(seconds, 0) + QLatin1Char('s');
    const double minutes = seconds / 60;
    if (minutes < 120)
        return numbers::formatFixed(minutes, 1) + QStringLiteral(" Min");
    const double hours = seconds / 3600;
    if (hours < 48)
        return numbers::formatFixed(hours, 1) + QStringLiteral(" Std");
    return numbers::formatFixed(seconds / 86400, 1) + QStringLiteral(" Tage");
}

QString formatGermanDate(const QString& isoDate) {
    const QDate date = QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd"));
    // Text that does not parse as yyyy-MM-dd comes back as given, so an unparsed value is still
    // shown rather than blanked.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : isoDate;
}

QString formatGermanDateTime(const QDateTime& when) {
    return when.toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss"));
}

QString formatGermanDateTime(qint64 msSinceEpoch) {
    return formatGermanDateTime(QDateTime::fromMSecsSinceEpoch(msSinceEpoch));
}

QString formatPlainNumber(double value) {
    // Infinity and NaN go to formatFixed instead, so only finite numbers reach the JSON writer.
    if (!std::isfinite(value))
        return numbers::formatFixed(value, 0);
    return toQString(jsonNumber(value).dump());
}

} // namespace taktora::calc
