/*
 * Implements the time-to-money formulas and the defaulting rules of the cost settings. Every
 * figure derives from weekly hours: a day is a fifth of the week and a year is 220 days. Salary
 * spread over the year's working seconds gives the cost per second, which costOfDuration and
 * annualCostOfDuration scale up. CostSettings keeps each setting optional and substitutes defaults
 * only when read.
 */
#include "recording/cost_model.h"

#include <cmath>

namespace taktora::cost {

double workingSecondsPerYear(double weeklyHours) {
    return kWorkingDaysPerYear * workingSecondsPerDay(weeklyHours);
}

double workingSecondsPerDay(double weeklyHours) {
    return weeklyHours / kWorkingDaysPerWeek * 3600.0;
}

double costPerSecond(double annualSalary, double weeklyHours) {
    const double seconds = workingSecondsPerYear(weeklyHours);
    // Zero or negative hours give no working seconds; returning 0 avoids dividing by them, so
    // every cost becomes 0.
    return seconds > 0 ? annualSalary / seconds : 0.0;
}

double costOfDuration(double ms, double annualSalary, double weeklyHours) {
    return ms / 1000.0 * costPerSecond(annualSalary, weeklyHours);
}

double annualCostOfDuration(double ms, double annualSalary, double cyclesPerDay, double multiplier,
                            double weeklyHours) {
    return costOfDuration(ms, annualSalary, weeklyHours) * cyclesPerDay * kWorkingDaysPerYear * multiplier;
}

double automaticCyclesPerDay(double averageCycleMs, double weeklyHours) {
    if (!(averageCycleMs > 0))
        return 0;
    // One division over milliseconds keeps exact quotients exact (25200 s ÷ 120 s = 210).
    return std::floor(workingSecondsPerDay(weeklyHours) * 1000.0 / averageCycleMs);
}

} // namespace taktora::cost

namespace taktora {

namespace {
// NaN or infinity, for example from stored data, counts as absent.
bool usable(const std::optional<double>& v) {
    return v && std::isfinite(*v);
}
} // namespace

CostSettings CostSettings::fromSession(const Session& session) {
    return {session.annualSalary, session.cyclesPerDay, session.multiplier, session.weeklyHours};
}

double CostSettings::salary() const {
    return usable(annualSalary) ? *annualSalary : cost::kDefaultAnnualSalary;
}

double CostSettings::factor() const {
    return usable(multiplier) ? *multiplier : cost::kDefaultMultiplier;
}

double CostSettings::hours() const {
    return usable(weeklyHours) && *weeklyHours > 0 ? *weeklyHours : cost::kDefaultWeeklyHours;
}

bool CostSettings::automaticCycles() const {
    // Automatic when unset, non-finite, or not above 0; only a positive fixed count turns it off.
    return !(usable(cyclesPerDay) && *cyclesPerDay > 0);
}

} // namespace taktora
