#pragma once
#include "store/records.h"

#include <algorithm>
#include <optional>
#include <vector>

// Work measurement on top of the observed times: performance rating,
// allowances, standard time and the number of observations a step needs.
namespace taktora {

inline constexpr double kDefaultRatingPct = 100;
inline constexpr double kMinRatingPct = 50;
inline constexpr double kMaxRatingPct = 200;
inline constexpr double kDefaultAllowancePct = 0;
inline constexpr double kMinAllowancePct = 0;
inline constexpr double kMaxAllowancePct = 100;
inline constexpr double kDefaultAccuracyPct = 5;
inline constexpr double kCoarseAccuracyPct = 10;
inline constexpr double kConfidenceZ = 1.96; // 95 % confidence
inline constexpr double kOutlierSigmas = 3;

double ratingOf(const Step& step);
double allowanceOf(const Session& session);
double accuracyOf(const Session& session);

// Normal time = observed mean × rating / 100.
double normalTimeMs(double meanMs, double ratingPct);
// Standard time = normal time × (1 + allowance / 100).
double standardTimeMs(double normalMs, double allowancePct);

// n′ = (z · s / (e · x̄))², rounded up, from the sample standard deviation s
// and mean x̄ of `times`; at least 1. None below two times or at a mean of 0.
std::optional<int> requiredObservations(const std::vector<double>& times, double accuracyPct);

// Slots of the current recording whose counted time lies more than three
// standard deviations from the mean of the step's other counted times. Only
// suggestions: nothing is excluded here. Needs three other times that differ.
std::vector<int> outlierCandidates(const MeasurementList& list);

struct StepStandard {
    int count = 0;         // counted times
    int excludedCount = 0; // times marked as excluded
    double meanMs = 0;
    double ratingPct = kDefaultRatingPct;
    double normalMs = 0;
    double standardMs = 0;
    std::optional<int> requiredObservations;
    // Cycles still to record before n reaches n′ (0 once it has).
    int furtherCycles() const {
        return requiredObservations ? std::max(0, *requiredObservations - count) : 0;
    }
    bool operator==(const StepStandard&) const = default;
};

struct WorkStandard {
    std::vector<StepStandard> steps; // one per step, in the given order
    double normalCycleMs = 0;        // sums over the steps with counted times
    double standardCycleMs = 0;
    double unitsPerHourAtStandard = 0; // 0 without a standard cycle
    // The step that needs the most further cycles; none when every step has enough.
    std::optional<int> stepNeedingMost;
};

// The figures of the current recording of `steps` under `session`'s settings.
WorkStandard workStandard(const Session& session, const std::vector<Step>& steps);

} // namespace taktora
