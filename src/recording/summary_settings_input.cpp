#include "recording/summary_settings_input.h"

#include "recording/number_format.h"

#include <cmath>

namespace taktora {

namespace {
const QString kAutomatic = QStringLiteral("AT");
}

std::optional<double> commitWholeSetting(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<double> commitCyclesPerDay(const QString& text) {
    const QString upper = text.trimmed().toUpper();
    if (upper.isEmpty() || upper == kAutomatic)
        return 0.0;
    return commitWholeSetting(upper);
}

std::optional<double> commitWeeklyHours(const QString& text) {
    const auto value = numbers::parseNumber(text, numbers::NumberKind::Decimal, kMaxWeeklyHours);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

QString settingText(double value) {
    return QString::number(value, 'g', 15);
}

QString cyclesPerDayText(const std::optional<double>& cyclesPerDay) {
    if (!cyclesPerDay || !(*cyclesPerDay > 0))
        return kAutomatic;
    return settingText(*cyclesPerDay);
}

} // namespace taktora
