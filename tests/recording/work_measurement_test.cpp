/*
 * Checks the time-study arithmetic. normalTimeMs scales a mean by the rating percent, and
 * standardTimeMs adds the allowance percent on top. requiredObservations estimates from the sample
 * deviation how many times reach a given accuracy. outlierCandidates returns slot indices of times
 * far from the others. workStandard applies all of this per step with the session's allowance and
 * accuracy, sums the cycle and names the step that needs the most further cycles.
 */
#include "../support/step_builders.h"
#include "recording/work_measurement.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

using test::kEmpty;
using test::rec;
using test::step;

struct StandardCase {
    const char* name;
    double meanMs;
    double ratingPct;
    double allowancePct;
    double normalMs;
    double standardMs;
};

class StandardTimeTable : public ::testing::TestWithParam<StandardCase> {};

// Normal is mean × rating / 100 and standard is normal × (1 + allowance / 100). So 20000 at 110 %
// gives 22000, and a 10 % allowance on that gives 24200.
TEST_P(StandardTimeTable, NormalAndStandardTime) {
    const auto& c = GetParam();
    const double normal = normalTimeMs(c.meanMs, c.ratingPct);
    EXPECT_DOUBLE_EQ(normal, c.normalMs);
    EXPECT_DOUBLE_EQ(standardTimeMs(normal, c.allowancePct), c.standardMs);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardTimeTable,
                         ::testing::Values(StandardCase{"defaults", 10000, 100, 0, 10000, 10000},
                                           StandardCase{"fastWorker", 10000, 120, 0, 12000, 12000},
                                           StandardCase{"slowWorker", 10000, 80, 0, 8000, 8000},
                                           StandardCase{"allowance", 10000, 100, 15, 10000, 11500},
                                           StandardCase{"both", 20000, 110, 10, 22000, 24200},
                                           StandardCase{"limits", 1000, 200, 100, 2000, 4000}),
                         [](const auto& info) { return info.param.name; });

struct RequiredCase {
    const char* name;
    std::vector<double> seconds;
    double accuracyPct;
    std::optional<int> expected;
};

class RequiredObservationsTable : public ::testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredObservationsTable, FromTheSampleDeviation) {
    const auto& c = GetParam();
    std::vector<double> ms;
    for (double s : c.seconds)
        ms.push_back(s * 1000);
    // The count rounds up: 7.68 gives 8 and 1.92 gives 2. {5, 15} has mean 10 and deviation 7.07,
    // so (1.96 × 7.07 / 0.5)² ≈ 768.3 gives 769. Equal times need 1, while fewer than two times or
    // a zero mean give no answer.
    EXPECT_EQ(requiredObservations(ms, c.accuracyPct), c.expected);
}

// 10, 11, 9, 10, 10 s: s = √0.5 s, so (1.96·0.7071 / (e·10))² is 7.68 at ±5 % and 1.92 at ±10 %.
INSTANTIATE_TEST_SUITE_P(Table, RequiredObservationsTable,
                         ::testing::Values(RequiredCase{"fivePercent", {10, 11, 9, 10, 10}, 5, 8},
                                           RequiredCase{"tenPercent", {10, 11, 9, 10, 10}, 10, 2},
                                           RequiredCase{"oneTime", {10}, 5, std::nullopt},
                                           RequiredCase{"noTime", {}, 5, std::nullopt},
                                           RequiredCase{"allEqual", {7, 7, 7, 7}, 5, 1},
                                           RequiredCase{"widelySpread", {5, 15}, 5, 769},
                                           RequiredCase{"zeroMean", {0, 0}, 5, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

TEST(OutlierCandidates, FlagOnlyTheTimeFarFromTheOthers) {
    // Among tightly grouped times a dropped part's 30 s stands out; three sd of
    // the whole sample (which includes it) would never flag it in so few cycles.
    EXPECT_EQ(outlierCandidates(rec({10000, 10200, 9900, 10100, 30000})), (std::vector<int>{4}));
    // Indices count slots, so the gap moves the 30000 to index 5.
    EXPECT_EQ(outlierCandidates(rec({10000, kEmpty, 10200, 9900, 10100, 30000})), (std::vector<int>{5}));
    EXPECT_TRUE(outlierCandidates(rec({10000, 11000, 9000, 10500, 9500})).empty());
    // Too few other times to say anything, and equal times give no spread to measure by.
    EXPECT_TRUE(outlierCandidates(rec({10000, 10100, 30000})).empty());
    EXPECT_TRUE(outlierCandidates(rec({10000, 10000, 10000, 30000})).empty());
}

TEST(OutlierCandidates, AnExcludedTimeIsNoCandidateAndDoesNotHideOne) {
    MeasurementList list = rec({10000, 10200, 9900, 10100, 30000, 50000});
    list[5]->excluded = true;
    EXPECT_EQ(outlierCandidates(list), (std::vector<int>{4}));
}

TEST(WorkStandard, SumsTheStepsAndNamesTheStepNeedingMostCycles) {
    Session session;
    session.allowancePct = 10;
    std::vector<Step> steps = {step(rec({10000, 11000, 9000, 10000, 10000})),
                               step(rec({20000, 20000, 20000})), step(rec({kEmpty}))};
    // Step 1 is rated 120 %: its mean of 10000 gives normal 12000, and with the 10 % allowance a
    // standard of 13200. Step 2 at the default rating gives 22000. The cycle is therefore 32000
    // normal and 35200 standard.
    steps[0].ratingPct = 120;
    const WorkStandard w = workStandard(session, steps);
    ASSERT_EQ(w.steps.size(), 3u);
    EXPECT_DOUBLE_EQ(w.steps[0].normalMs, 12000);
    EXPECT_DOUBLE_EQ(w.steps[0].standardMs, 13200);
    EXPECT_DOUBLE_EQ(w.steps[1].standardMs, 22000);
    EXPECT_DOUBLE_EQ(w.normalCycleMs, 32000);
    EXPECT_DOUBLE_EQ(w.standardCycleMs, 35200);
    EXPECT_DOUBLE_EQ(w.unitsPerHourAtStandard, 3600000.0 / 35200);
    // The default accuracy gives step 1 the same 8 as the 5 % table case; five times are recorded,
    // so 3 more are needed.
    EXPECT_EQ(w.steps[0].requiredObservations, 8);
    EXPECT_EQ(w.steps[0].furtherCycles(), 3);
    EXPECT_EQ(w.steps[1].requiredObservations, 1);
    // Step 3's single gap gives no estimate.
    EXPECT_EQ(w.steps[2].requiredObservations, std::nullopt);
    EXPECT_EQ(w.stepNeedingMost, 0);

    session.accuracyPct = 10;
    const WorkStandard coarse = workStandard(session, steps);
    EXPECT_EQ(coarse.steps[0].requiredObservations, 2);
    // At 10 %, step 1 needs 2 and step 2 needs 1, both already recorded, so no step is named.
    EXPECT_EQ(coarse.stepNeedingMost, std::nullopt);
}

TEST(WorkStandard, CountsExcludedTimesApart) {
    std::vector<Step> steps = {step(rec({10000, 30000, 10000}))};
    steps[0].measurements[1]->excluded = true;
    const WorkStandard w = workStandard(Session{}, steps);
    // The excluded 30000 stays out of count and mean: the two 10000s give a mean of 10000 and,
    // being equal, need 1.
    EXPECT_EQ(w.steps[0].count, 2);
    EXPECT_EQ(w.steps[0].excludedCount, 1);
    EXPECT_DOUBLE_EQ(w.steps[0].meanMs, 10000);
    EXPECT_EQ(w.steps[0].requiredObservations, 1);
}

} // namespace
} // namespace taktora
