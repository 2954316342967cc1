#pragma once
#include <QString>

#include <optional>

// How the summary table's four cost fields read typed text when they lose
// focus. Each returns the value to hand to the change handler, or nullopt
// when the field goes back to the current setting.
namespace taktora {

inline constexpr double kMaxWeeklyHours = 80;

// Annual salary and multiplier: every character but the digits is dropped and
// the rest read as a whole number ("65.000" -> 65000); accepted above 0.
std::optional<double> commitWholeSetting(const QString& text);

// Cycles per day: empty or "AT" (any case) gives 0, meaning automatic;
// otherwise as commitWholeSetting.
std::optional<double> commitCyclesPerDay(const QString& text);

// Weekly hours: a decimal number, comma or point ("37,5" -> 37.5), above 0 and at most 80.
std::optional<double> commitWeeklyHours(const QString& text);

// The text a field shows for a stored value: shortest form, point decimal ("37.5", "65000").
QString settingText(double value);

// "AT" while automatic (absent, or 0 or less), else the value.
QString cyclesPerDayText(const std::optional<double>& cyclesPerDay);

} // namespace taktora
