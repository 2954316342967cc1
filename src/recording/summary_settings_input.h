#pragma once
#include <optional>
#include <QString>

// How the summary table's four cost fields read typed text when they lose
// focus. Each returns the value to hand to the change handler, or nullopt
// when the field goes back to the current setting. Every field reads through
// numbers::parseNumber, so "37,5" and "37.5" mean the same everywhere.
namespace taktora {

inline constexpr double kMaxWeeklyHours = 80;
// Beyond these a typing slip is far more likely than a real value.
inline constexpr double kMaxAnnualSalary = 100'000'000;
inline constexpr double kMaxMultiplier = 10'000;
inline constexpr double kMaxCyclesPerDay = 1'000'000;

// Whole euros and counts: a point or comma before exactly three digits groups
// thousands ("65.000" -> 65000), other decimals are rounded half up
// ("1,5" -> 2); a trailing "€" is allowed. Accepted above 0 and up to `maximum`.
std::optional<double> commitWholeSetting(const QString& text, double maximum = kMaxAnnualSalary);

std::optional<double> commitAnnualSalary(const QString& text);
std::optional<double> commitMultiplier(const QString& text);

// Cycles per day: empty or "AT" (any case) gives 0, meaning automatic;
// otherwise a whole count as commitWholeSetting.
std::optional<double> commitCyclesPerDay(const QString& text);

// Weekly hours: a decimal number, comma or point ("37,5" -> 37.5), above 0 and at most 80.
std::optional<double> commitWeeklyHours(const QString& text);

// Work measurement, in percent: a decimal number ("112,5" -> 112.5), a
// trailing "%" allowed. Performance rating 50 to 200, allowance 0 to 100.
std::optional<double> commitRating(const QString& text);
std::optional<double> commitAllowance(const QString& text);

// The text a field shows for a stored value: shortest form, point decimal ("37.5", "65000").
QString settingText(double value);

// "AT" while automatic (absent, or 0 or less), else the value.
QString cyclesPerDayText(const std::optional<double>& cyclesPerDay);

} // namespace taktora
