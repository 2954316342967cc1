#include "../support/step_builders.h"
#include "calculator/step_stopwatch.h"

#include <gtest/gtest.h>

namespace taktora::calc {
namespace {

using taktora::test::rec;
using taktora::test::step;

TEST(StepStopwatch, FiveRecordedCyclesGiveTheMeanStepTime) {
    StepStopwatch sw(1);
    sw.start();
    std::map<int, double> last;
    const double taps[] = {10000, 11000, 9000, 10000, 10000};
    for (int c = 0; c < 5; ++c)
        last = sw.tap(c, 0, taps[c]);
    EXPECT_EQ(last.at(0), 10);
    EXPECT_EQ(sw.selectedCycle(), 4);
    std::vector<std::vector<double>> completed;
    for (double t : taps)
        completed.push_back({t});
    EXPECT_EQ(sw.finish(completed).at(0), 10);
    EXPECT_FALSE(sw.recording());
    EXPECT_EQ(sw.selectedCycle(), 0);
}

TEST(StepStopwatch, TapsReplaceAndFinishCountsMissingAsZero) {
    StepStopwatch sw(2);
    sw.start();
    sw.tap(0, 0, 4000);
    EXPECT_EQ(sw.tap(0, 0, 6000).at(0), 6); // the same pair again replaces
    EXPECT_EQ(sw.tap(1, 0, 8000).at(0), 7);
    const auto times = sw.finish({{6000, 3000}, {8000}});
    EXPECT_EQ(times.at(0), 7);
    EXPECT_EQ(times.at(1), 2); // (3000 + 0) / 2 rounds half up
    EXPECT_TRUE(sw.finish({}).empty());
}

TEST(StepStopwatch, MeasuringTwiceInOneCycleKeepsTheSecond) {
    StepStopwatch sw(3);
    EXPECT_EQ(sw.measure(0, 10000), 10);
    EXPECT_EQ(sw.measure(0, 12000), 12);
    sw.selectCycle(1);
    EXPECT_EQ(sw.measure(0, 13000), 13); // mean of 12 and 13 rounds half up
    EXPECT_TRUE(sw.slotFilled(0, 0));
    EXPECT_FALSE(sw.slotFilled(1, 0));
}

TEST(StepStopwatch, NamesAndRowsFollowTheStepList) {
    StepStopwatch sw(3);
    sw.setName(0, QStringLiteral("A"));
    sw.setName(1, QStringLiteral("B"));
    sw.setName(2, QStringLiteral("C"));
    sw.measure(2, 5000);
    sw.removeStep(1);
    EXPECT_EQ(sw.names(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_TRUE(sw.slotFilled(1, 0));
    sw.setStepCount(4);
    EXPECT_EQ(sw.names().last(), QStringLiteral("Step 4"));
    EXPECT_EQ(sw.grid().size(), 4u);
    sw.setPlannedCycles(80);
    EXPECT_EQ(sw.plannedCycles(), 50);
    EXPECT_EQ(sw.grid()[0].size(), 50u);
    sw.setPlannedCycles(1);
    EXPECT_EQ(sw.plannedCycles(), 3);
    EXPECT_EQ(sw.grid()[0].size(), 50u); // rows are never shortened
    sw.takeNames({QStringLiteral("X"), QStringLiteral("Y")});
    EXPECT_EQ(sw.names().size(), 2);
    EXPECT_FALSE(sw.hasMeasurement());
}

// Step times 18, 29, 18, 36, 8 s against bests summing to 100 s: 9 s, about 2167 EUR a year.
TEST(StopwatchSaving, GapAgainstTheBestTimes) {
    const CalcState state = demoState();
    StepStopwatch sw(5);
    const double bests[] = {17000, 27000, 16000, 33000, 7000};
    for (int s = 0; s < 5; ++s) {
        sw.measure(s, bests[s]);
        sw.selectCycle(1);
        sw.measure(s, bests[s] + 2000);
        sw.selectCycle(0);
    }
    const StopwatchSaving saving = stopwatchSaving(sw, {}, state);
    EXPECT_TRUE(saving.applies);
    EXPECT_DOUBLE_EQ(saving.bestSec, 100);
    EXPECT_DOUBLE_EQ(saving.gapSec, 9);
    EXPECT_NEAR(saving.savingPerYear, 2166.67, 0.01);
}

TEST(StopwatchSaving, SmallGapOrNoDataGivesNothing) {
    CalcState state = demoState();
    state.ist.montageSchritte = {10.4};
    StepStopwatch sw(1);
    EXPECT_FALSE(stopwatchSaving(sw, {}, state).hasData);
    sw.measure(0, 10000);
    const StopwatchSaving small = stopwatchSaving(sw, {}, state);
    EXPECT_TRUE(small.hasData);
    EXPECT_FALSE(small.applies);
    EXPECT_EQ(small.savingPerYear, 0);
}

TEST(StopwatchSaving, LinkedRecordingServesWhenTheGridIsEmpty) {
    CalcState state = demoState();
    state.ist.montageSchritte = {12, 6};
    const std::vector<Step> linked{step(rec({11000, 10000}), {rec({9000})}), step(rec({5000, 5500}))};
    const StopwatchSaving saving = stopwatchSaving(StepStopwatch(2), linked, state);
    EXPECT_TRUE(saving.applies);
    EXPECT_DOUBLE_EQ(saving.bestSec, 14); // the archive's 9 s counts
    EXPECT_DOUBLE_EQ(saving.gapSec, 4);
    EXPECT_EQ(saving.analysed.size(), 2u);
}

TEST(StepStopwatch, PreviewRows) {
    const auto rows = previewCycles({10, 20});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[1][1], 19);
    EXPECT_DOUBLE_EQ(rows[2][0], 10.5);
}

} // namespace
} // namespace taktora::calc
