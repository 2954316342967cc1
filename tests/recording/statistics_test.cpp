/*
 * Checks the step statistics. stepStats gives mean, minimum, maximum and count over the filled
 * slots, skipping kEmpty gaps. cycleFigures sums step means into an average cycle and step minima
 * into a fastest possible cycle, with the saving between them. Variants read either every
 * recording of a step (archives in list order, then the current list) or one archive picked by
 * index. cycleTotalMs adds one cycle's slot across all steps.
 */
#include "../support/step_builders.h"
#include "recording/statistics.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace taktora {
namespace {

using test::kEmpty;
using test::rec;
using test::step;

// expected holds mean, minimum, maximum and count in that order: gapsSkipped's 3000, 1000 and 2000
// give {2000, 1000, 3000, 3}.
struct StatsCase {
    const char* name;
    MeasurementList list;
    StepStats expected;
};

class StepStatsTable : public ::testing::TestWithParam<StatsCase> {};

TEST_P(StepStatsTable, FromNonEmptySlots) {
    EXPECT_EQ(stepStats(GetParam().list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StepStatsTable,
                         ::testing::Values(StatsCase{"empty", rec({}), {0, 0, 0, 0}},
                                           StatsCase{"onlyGaps", rec({kEmpty, kEmpty}), {0, 0, 0, 0}},
                                           StatsCase{"single", rec({1500}), {1500, 1500, 1500, 1}},
                                           StatsCase{"gapsSkipped",
                                                     rec({kEmpty, 3000, kEmpty, 1000, 2000}),
                                                     {2000, 1000, 3000, 3}},
                                           // A zero time is a time: it counts and is the minimum.
                                           StatsCase{"zeroCounts", rec({0, 400}), {200, 0, 400, 2}}),
                         [](const auto& info) { return info.param.name; });

// Averages add up to 120 s, minima to 90 s.
std::vector<Step> workedExample() {
    // Step means 50000 and 70000 give 120000, and minima 40000 and 50000 give 90000, a saving of
    // 30000 that is 25 % of 120000.
    return {step(rec({40000, 60000})), step(rec({50000, 90000}))};
}

TEST(CycleFigures, WorkedExample) {
    const CycleFigures f = cycleFigures(workedExample());
    EXPECT_DOUBLE_EQ(f.averageCycleMs, 120000);
    EXPECT_DOUBLE_EQ(f.fastestPossibleMs, 90000);
    EXPECT_DOUBLE_EQ(f.savingsMs, 30000);
    EXPECT_DOUBLE_EQ(f.savingsPercent, 25.0);
    EXPECT_DOUBLE_EQ(savingsPotentialPercent(workedExample()), 25.0);
}

TEST(CycleFigures, UntimedStepAddsNothing) {
    auto steps = workedExample();
    steps.push_back(step(rec({kEmpty, kEmpty})));
    EXPECT_EQ(cycleFigures(steps), cycleFigures(workedExample()));
    EXPECT_EQ(stepStats(steps.back()), StepStats{});
}

TEST(CycleFigures, AllTimedOnceHasNoSavings) {
    // A single time is both mean and minimum, so nothing can be saved; the gap is skipped, and
    // 1200 + 800 gives 2000.
    const std::vector<Step> steps = {step(rec({1200})), step(rec({kEmpty, 800}))};
    const CycleFigures f = cycleFigures(steps);
    EXPECT_DOUBLE_EQ(f.averageCycleMs, 2000);
    EXPECT_EQ(f.savingsMs, 0);
    EXPECT_EQ(f.savingsPercent, 0);
}

TEST(CycleFigures, NoTimesAtAllGivesZeroPercent) {
    EXPECT_EQ(cycleFigures({step(rec({})), step(rec({kEmpty}))}), CycleFigures{});
}

TEST(AllRecordings, StepTimedOnlyInArchivesCountsThere) {
    const std::vector<Step> steps = {
        step(rec({1000, 3000})),
        step(rec({kEmpty, kEmpty}), {rec({500, 1500}), rec({kEmpty, 2500})}),
    };
    // Step 2 has no current time, but its archives hold 500, 1500 and 2500, a mean of 1500.
    // Current averages see only step 1's 2000. Over all recordings the average is 2000 + 1500 =
    // 3500, the minima give 1000 + 500 = 1500, and the saving is 2000.
    EXPECT_EQ(stepStats(steps[1]).count, 0);
    EXPECT_EQ(stepStatsAllRecordings(steps[1]), (StepStats{1500, 500, 2500, 3}));
    EXPECT_DOUBLE_EQ(averageCycleTimeMs(steps), 2000);
    EXPECT_DOUBLE_EQ(averageCycleTimeAllRecordingsMs(steps), 3500);
    EXPECT_DOUBLE_EQ(fastestPossibleCycleAllRecordingsMs(steps), 1500);
    EXPECT_DOUBLE_EQ(savingsPotentialAllRecordingsMs(steps), 2000);
    EXPECT_DOUBLE_EQ(savingsPercentAllRecordings(steps), 2000.0 / 3500.0 * 100.0);
}

TEST(AllRecordings, ArchivesFirstOldestFirstThenCurrent) {
    const Step s = step(rec({7, kEmpty, 8}), {rec({1, 2}), rec({kEmpty, 3})});
    EXPECT_EQ(stepTimesAllRecordings(s), (std::vector<double>{1, 2, 3, 7, 8}));
    EXPECT_EQ(stepTimes(s), (std::vector<double>{7, 8}));
}

TEST(ChosenRecording, ArchiveKOrNothing) {
    const std::vector<Step> steps = {
        step(rec({100}), {rec({1000, 2000}), rec({5000})}),
        step(rec({200}), {rec({3000})}), // has no archive 1
    };
    EXPECT_EQ(stepStats(steps[0], 0), (StepStats{1500, 1000, 2000, 2}));
    EXPECT_EQ(stepStats(steps[1], 1), StepStats{});
    EXPECT_DOUBLE_EQ(averageCycleTimeMs(steps, 1), 5000);
    // Archive 0 holds 1000 for step 1 and 3000 for step 2 in slot 0, which sum to 4000; with 7
    // there is no data, so the total is 0.
    EXPECT_DOUBLE_EQ(cycleTotalMs(steps, 0, 0), 4000);
    EXPECT_DOUBLE_EQ(cycleTotalMs(steps, 0, 7), 0);

    // withRecording puts archive 1 into each step's measurements; step 2 has no archive 1, so its
    // list is empty.
    const auto shown = withRecording(steps, 1);
    EXPECT_EQ(stepTimes(shown[0]), (std::vector<double>{5000}));
    EXPECT_TRUE(shown[1].measurements.empty());
    EXPECT_EQ(cycleFigures(shown), cycleFigures(steps, 1));
}

struct TotalCase {
    int cycle;
    double total;
};

class CycleTotal : public ::testing::TestWithParam<TotalCase> {};

TEST_P(CycleTotal, SumsOnlyTimedSteps) {
    const std::vector<Step> steps = {step(rec({1000, 2000, kEmpty})), step(rec({500})),
                                     step(rec({kEmpty, 250, 125}))};
    EXPECT_DOUBLE_EQ(cycleTotalMs(steps, GetParam().cycle), GetParam().total);
}

// Cycle 1 adds 2000 and 250 to make 2250, and cycle 2 holds only step 3's 125; cycles 3 and -1
// fall outside every list.
INSTANTIATE_TEST_SUITE_P(Table, CycleTotal,
                         ::testing::Values(TotalCase{0, 1500}, TotalCase{1, 2250}, TotalCase{2, 125},
                                           TotalCase{3, 0}, TotalCase{-1, 0}));

} // namespace
} // namespace taktora
