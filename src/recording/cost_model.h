#pragma once
#include "store/records.h"

#include <optional>

// The money value of time. h = weekly hours, S = annual salary in euros.
namespace taktora::cost {

inline constexpr double kWorkingDaysPerYear = 220;
inline constexpr double kWorkingDaysPerWeek = 5;
inline constexpr double kDefaultWeeklyHours = 35;
inline constexpr double kDefaultAnnualSalary = 65000;
inline constexpr double kDefaultMultiplier = 1;

// 220 × (h ÷ 5) × 3600; 5544000 with 35 hours.
double workingSecondsPerYear(double weeklyHours = kDefaultWeeklyHours);
// (h ÷ 5) × 3600; 25200 with 35 hours.
double workingSecondsPerDay(double weeklyHours = kDefaultWeeklyHours);
// S ÷ working seconds per year; 0 where there are no working seconds.
double costPerSecond(double annualSalary = kDefaultAnnualSalary, double weeklyHours = kDefaultWeeklyHours);
// ms ÷ 1000 × cost per second.
double costOfDuration(double ms, double annualSalary = kDefaultAnnualSalary,
                      double weeklyHours = kDefaultWeeklyHours);
// Cost of the duration × cycles per day × 220 × multiplier.
double annualCostOfDuration(double ms, double annualSalary, double cyclesPerDay, double multiplier,
                            double weeklyHours = kDefaultWeeklyHours);
// Whole part of (working seconds per day ÷ average cycle seconds); 0 where the
// average is 0 or less.
double automaticCyclesPerDay(double averageCycleMs, double weeklyHours = kDefaultWeeklyHours);

} // namespace taktora::cost

namespace taktora {

// The four cost settings of a session or a screen; absent means default.
struct CostSettings {
    std::optional<double> annualSalary;
    std::optional<double> cyclesPerDay; // absent, or 0 or less: automatic
    std::optional<double> multiplier;
    std::optional<double> weeklyHours;

    static CostSettings fromSession(const Session& session);

    double salary() const; // 65000 where absent
    double factor() const; // multiplier, 1 where absent
    // 35 where absent; also where not above 0, since the hours divide.
    double hours() const;
    bool automaticCycles() const;

    bool operator==(const CostSettings&) const = default;
};

} // namespace taktora
