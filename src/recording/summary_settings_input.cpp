/*
 * Reads text typed into the summary's cost and work-measurement fields as a value, or nullopt to
 * revert. Every field goes through numbers::parseNumber with its own bounds. It also writes stored
 * values back as field text; cycles per day maps empty or "AT" to 0 and back.
 */
#include "recording/summary_settings_input.h"

#include "recording/number_format.h"
#include "recording/work_measurement.h"

#include <cmath>

namespace taktora {

namespace {
const QString kAutomatic = QStringLiteral("AT");

// A unit typed after an amount ("65000 €") is not part of the number.
QString withoutEuroSign(const QString& text) {
    QString t = text.trimmed();
    // The unit is chopped before the second trim, so "65000 €" and "65000€" both leave "65000".
    if (t.endsWith(QChar(0x20AC)))
        t.chop(1);
    return t.trimmed();
}

std::optional<double> commitPercent(const QString& text, double minimum, double maximum) {
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // Here the minimum is passed after the maximum; range checking is left to parseNumber.
    const auto value = numbers::parseNumber(t, numbers::NumberKind::Decimal, maximum, minimum);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}
} // namespace

std::optional<double> commitWholeSetting(const QString& text, double maximum) {
    const auto value = numbers::parseNumber(withoutEuroSign(text), numbers::NumberKind::Whole, maximum);
    // Non-finite and non-positive values are refused, so typing "0" reverts the field.
    if (!value || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return value;
}

std::optional<double> commitAnnualSalary(const QString& text) {
    return commitWholeSetting(text, kMaxAnnualSalary);
}

std::optional<double> commitMultiplier(const QString& text) {
    return commitWholeSetting(text, kMaxMultiplier);
}

std::optional<double> commitCyclesPerDay(const QString& text) {
    const QString upper = text.trimmed().toUpper();
    // Automatic is a value to commit (0), not a rejected entry.
    if (upper.isEmpty() || upper == kAutomatic)
        return 0.0;
    return commitWholeSetting(upper, kMaxCyclesPerDay);
}

std::optional<double> commitWeeklyHours(const QString& text) {
    const auto value = numbers::parseNumber(text, numbers::NumberKind::Decimal, kMaxWeeklyHours);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

std::optional<double> commitRating(const QString& text) {
    return commitPercent(text, kMinRatingPct, kMaxRatingPct);
}

std::optional<double> commitAllowance(const QString& text) {
    return commitPercent(text, kMinAllowancePct, kMaxAllowancePct);
}

QString settingText(double value) {
    // 'g' with 15 significant digits drops trailing zeros: 37.5 gives "37.5" and 65000 gives
    // "65000".
    return QString::number(value, 'g', 15);
}

QString cyclesPerDayText(const std::optional<double>& cyclesPerDay) {
    // The negated comparison also sends NaN to "AT".
    if (!cyclesPerDay || !(*cyclesPerDay > 0))
        return kAutomatic;
    return settingText(*cyclesPerDay);
}

} // namespace taktora
