/*
 * Turns recorded times into time study figures: mean and sample deviation per step, normal and
 * standard time under rating and allowance, the observations still needed for the session's
 * accuracy, and leave-one-out outlier hints. workStandard runs these per step and sums the cycle.
 * Unset percentages fall back to the defaults.
 */
#include "recording/work_measurement.h"

#include "recording/statistics.h"

#include <algorithm>
#include <cmath>

namespace taktora {

namespace {

struct MeanSd {
    double mean = 0;
    double sd = 0; // sample standard deviation
};

// Empty input gives 0 and 0, and one time gives its value with deviation 0. For 10, 12 and 14 the
// mean is 12, the squared deviations sum to 8, and sd is √(8 / 2) = 2.
MeanSd meanSd(const std::vector<double>& times) {
    MeanSd out;
    if (times.empty())
        return out;
    double sum = 0;
    for (double t : times)
        sum += t;
    out.mean = sum / double(times.size());
    if (times.size() < 2)
        return out;
    double squares = 0;
    for (double t : times)
        squares += (t - out.mean) * (t - out.mean);
    out.sd = std::sqrt(squares / double(times.size() - 1));
    return out;
}

} // namespace

double ratingOf(const Step& step) {
    return step.ratingPct.value_or(kDefaultRatingPct);
}

double allowanceOf(const Session& session) {
    return session.allowancePct.value_or(kDefaultAllowancePct);
}

double accuracyOf(const Session& session) {
    return session.accuracyPct.value_or(kDefaultAccuracyPct);
}

double normalTimeMs(double meanMs, double ratingPct) {
    // A mean of 2000 ms rated 110 % gives 2200 ms; a 10 % allowance then makes 2420 ms.
    return meanMs * ratingPct / 100.0;
}

double standardTimeMs(double normalMs, double allowancePct) {
    return normalMs * (1.0 + allowancePct / 100.0);
}

std::optional<int> requiredObservations(const std::vector<double>& times, double accuracyPct) {
    if (times.size() < 2 || accuracyPct <= 0)
        return std::nullopt;
    const MeanSd m = meanSd(times);
    if (m.mean <= 0)
        return std::nullopt;
    // For times 10, 12, 14 at 5 %: root = 1.96 · 2 / (0.05 · 12) ≈ 6.53, which squares to ≈ 42.7,
    // so 43 observations.
    const double root = kConfidenceZ * m.sd / (accuracyPct / 100.0 * m.mean);
    // A hair below the next whole number is that number, not one more.
    const double n = std::ceil(root * root - 1e-9);
    // Equal times give a deviation of 0 and so n of 0, which is raised to 1.
    return std::max(1, int(n));
}

std::vector<int> outlierCandidates(const MeasurementList& list) {
    std::vector<int> slots;
    std::vector<double> times;
    for (int c = 0; c < int(list.size()); ++c)
        if (const auto t = countedMs(list[std::size_t(c)])) {
            slots.push_back(c);
            times.push_back(*t);
        }
    std::vector<int> out;
    if (times.size() < 4)
        return out;
    // Leave-one-out from running sums: one pass, however many cycles a step has.
    double sum = 0;
    double squares = 0;
    for (double t : times) {
        sum += t;
        squares += t * t;
    }
    const double others = double(times.size() - 1);
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The others' variance is (Σx² − xᵢ² − (n−1)·mean²) / (n−2). For 10, 11, 9, 10, 30 and the
        // 30: mean 10, variance 2/3, sd ≈ 0.82, and 20 > 3 · 0.82 flags it. The first 10, against
        // mean 15 and sd ≈ 10, is not flagged.
        const double mean = (sum - times[i]) / others;
        const double variance = (squares - times[i] * times[i] - others * mean * mean) / (others - 1);
        // Rounding can leave a hair of spread among equal times; that is none.
        if (variance <= 1e-9 * mean * mean)
            continue;
        if (std::abs(times[i] - mean) > kOutlierSigmas * std::sqrt(variance))
            out.push_back(slots[i]);
    }
    return out;
}

WorkStandard workStandard(const Session& session, const std::vector<Step>& steps) {
    WorkStandard out;
    const double allowance = allowanceOf(session);
    const double accuracy = accuracyOf(session);
    int most = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::vector<double> times = stepTimes(step.measurements);
        StepStandard s;
        s.count = int(times.size());
        s.excludedCount = int(std::count_if(step.measurements.begin(), step.measurements.end(),
                                            [](const auto& slot) { return slot && slot->excluded; }));
        s.ratingPct = ratingOf(step);
        if (!times.empty()) {
            s.meanMs = meanSd(times).mean;
            s.normalMs = normalTimeMs(s.meanMs, s.ratingPct);
            s.standardMs = standardTimeMs(s.normalMs, allowance);
            out.normalCycleMs += s.normalMs;
            out.standardCycleMs += s.standardMs;
        }
        s.requiredObservations = requiredObservations(times, accuracy);
        // Only a strictly larger need replaces the pick, so a tie goes to the earlier step and a
        // step needing none is never chosen.
        if (s.furtherCycles() > most) {
            most = s.furtherCycles();
            out.stepNeedingMost = int(i);
        }
        out.steps.push_back(s);
    }
    if (out.standardCycleMs > 0)
        out.unitsPerHourAtStandard = 3'600'000.0 / out.standardCycleMs;
    return out;
}

} // namespace taktora
