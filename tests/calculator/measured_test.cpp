/*
 * Checks the measured KPIs built from recorded step times in milliseconds, where each Step holds a
 * current recording and optional archives, and a kEmpty slot counts as unfilled.
 * completeCycleTotals sums one cycle position across all steps. measuredKpis and
 * sessionToCondition build their figures on those totals and on per-step means. linkedTimeSaving
 * compares the mean total with the best one, but only for a CalcState that carries a linked
 * session.
 */
#include "../support/step_builders.h"
#include "calculator/calc_format.h"
#include "calculator/linked_recording.h"
#include "calculator/measured_kpis.h"
#include "recording/number_format.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace taktora::calc {
namespace {

using test::kEmpty;
using test::rec;
using test::step;

// Three steps over three full cycles: totals 34, 36 and 38 s.
std::vector<Step> threeStepExample() {
    return {step(rec({10000, 10400, 10800})), step(rec({20000, 20600, 21200})),
            step(rec({4000, 5000, 6000}))};
}

TEST(CompleteCycleTotals, CurrentThenArchivesInOrder) {
    const std::vector<Step> steps = {
        step(rec({1000, 2000, kEmpty}), {rec({500, 600}), rec({700})}),
        step(rec({1000, 2000, 3000}), {rec({500, kEmpty}), rec({700})}),
    };
    // Current positions give 1000 + 1000 and 2000 + 2000, and the third is dropped for the first
    // step's empty slot; archives follow with 500 + 500, their second position dropped for an
    // empty slot, then 700 + 700.
    EXPECT_EQ(completeCycleTotals(steps), (std::vector<double>{2000, 4000, 1000, 1400}));
}

TEST(CompleteCycleTotals, StepWithoutArchiveMissesEveryPosition) {
    const std::vector<Step> steps = {step(rec({1000}), {rec({500})}), step(rec({1000}))};
    // The archive total needs the second step's archive, which is missing, so only the current
    // 2000 remains.
    EXPECT_EQ(completeCycleTotals(steps), (std::vector<double>{2000}));
}

TEST(CompleteCycleTotals, ZeroTotalsAndNoStepsLeaveNothing) {
    EXPECT_TRUE(completeCycleTotals({}).empty());
    EXPECT_TRUE(completeCycleTotals({step(rec({0, 0})), step(rec({0, 0}))}).empty());
}

// Positions are counted up to the most filled slots of any step, not the
// longest list: a gap in front moves the last cycle out of reach.
TEST(CompleteCycleTotals, PositionsUpToMostFilledSlots) {
    const std::vector<Step> steps = {step(rec({kEmpty, 1000, 1000})), step(rec({kEmpty, 2000, 2000}))};
    // Each step fills two slots, so only positions 0 and 1 are read: position 0 is empty in both
    // and position 1 gives 3000.
    EXPECT_EQ(completeCycleTotals(steps), (std::vector<double>{3000}));
}

TEST(MeasuredKpis, RaggedFourthCycle) {
    const std::vector<Step> steps = {
        step(rec({10000, 11000, 12000, 9000})),
        step(rec({20000, 21000, 22000, kEmpty})),
        step(rec({5000, 6000, 4000, 3000})),
    };
    const auto k = measuredKpis(steps);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->stepCount, 3);
    EXPECT_EQ(k->cycleCount, 3); // totals 35, 38, 38 s
    EXPECT_DOUBLE_EQ(*k->avgCycleTime, 37.0);
    EXPECT_DOUBLE_EQ(*k->minCycleTime, 35.0);
    EXPECT_DOUBLE_EQ(*k->maxCycleTime, 38.0);
    EXPECT_DOUBLE_EQ(*k->nwzz, 35.0);
    // Over every filled slot, the fourth cycle's included: 11 slots, 123 s.
    EXPECT_DOUBLE_EQ(k->avgStepTime, 11.18);
    // Step means 10.5 + 21 + 4.5.
    EXPECT_DOUBLE_EQ(k->totalAssemblyTime, 36.0);
}

TEST(MeasuredKpis, NwzzOverArchivesToo) {
    const std::vector<Step> steps = {step(rec({10000}), {rec({8000})}), step(rec({10000}), {rec({7000})})};
    const auto k = measuredKpis(steps);
    ASSERT_TRUE(k);
    // minCycleTime reads only the current 10 + 10 s, while nwzz also takes the archive cycle of 8
    // + 7 = 15 s; cycleCount below stays 1 because the archive cycle is not counted.
    EXPECT_DOUBLE_EQ(*k->minCycleTime, 20.0);
    EXPECT_DOUBLE_EQ(*k->nwzz, 15.0);
    EXPECT_EQ(k->value(u"nwzz"), 15.0);
    EXPECT_EQ(k->value(u"cycleCount"), 1.0);
    EXPECT_FALSE(k->value(u"oee"));
}

TEST(MeasuredKpis, NoCompleteCycle) {
    EXPECT_FALSE(measuredKpis({}));
    // No filled slot means no result; one filled slot gives a result without cycle figures, since
    // the second step's empty slot leaves no complete cycle.
    EXPECT_FALSE(measuredKpis({step(rec({kEmpty})), step(rec({}))}));
    const auto k = measuredKpis({step(rec({4000})), step(rec({kEmpty}))});
    ASSERT_TRUE(k);
    EXPECT_EQ(k->cycleCount, 0);
    EXPECT_FALSE(k->avgCycleTime);
    EXPECT_FALSE(k->nwzz);
    EXPECT_DOUBLE_EQ(k->avgStepTime, 4.0);
    EXPECT_FALSE(k->value(u"maxCycleTime"));
}

TEST(SessionToCondition, ThreeStepExample) {
    const auto c = sessionToCondition(threeStepExample());
    ASSERT_TRUE(c);
    // Step means 10.4, 20.6 and 5.0 s round to 10, 21 and 5, and nwzzSec is the smallest total;
    // 5.6 matches (36 − 34) / 36 = 5.56 % rounded to one decimal, which also gives 0 for the
    // single cycle below.
    EXPECT_EQ(c->montageSchritte, (std::vector<double>{10, 21, 5}));
    EXPECT_EQ(c->nwzzSec, 34);
    EXPECT_DOUBLE_EQ(c->stoerungsanteilPct, 5.6);
}

TEST(SessionToCondition, WithoutMeasurementsAllZero) {
    const auto c = sessionToCondition({step(rec({kEmpty, kEmpty})), step(rec({}))});
    ASSERT_TRUE(c);
    // Steps without measurements still give one zero time each, so the step count is kept; an
    // empty step list gives no condition.
    EXPECT_EQ(c->montageSchritte, (std::vector<double>{0, 0}));
    EXPECT_EQ(c->nwzzSec, 0);
    EXPECT_EQ(c->stoerungsanteilPct, 0);
    EXPECT_FALSE(sessionToCondition({}));
}

TEST(SessionToCondition, OneCycleGivesNoDisruption) {
    const auto c = sessionToCondition({step(rec({12000})), step(rec({8000}))});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nwzzSec, 20);
    EXPECT_EQ(c->stoerungsanteilPct, 0);
}

// The places where the calculator rounds halves: always up.
struct HalfCase {
    const char* name;
    double actual;
    double expected;
};

class CalculatorHalves : public ::testing::TestWithParam<HalfCase> {};

TEST_P(CalculatorHalves, RoundUp) {
    EXPECT_DOUBLE_EQ(GetParam().actual, GetParam().expected);
}

// 100 and 150 ms average 0.125 s, shown as 0.13; 186 and 187 s average 186.5, imported as 187;
// -12.5 goes up to -12, not away from zero.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorHalves,
    ::testing::Values(
        // A mean step time of 125 ms shows as 0.13 s.
        HalfCase{"avgStepTime0125", measuredKpis({step(rec({100, 150}))})->avgStepTime, 0.13},
        // An imported step time of 186.5 s becomes 187 s.
        HalfCase{"importedStep1865", sessionToCondition({step(rec({186000, 187000}))})->montageSchritte[0],
                 187},
        HalfCase{"negativeHalf", numbers::roundHalfUp(-12.5, 0), -12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculatorHalves, Texts) {
    // A dot groups thousands, so 4282.5 euros show as 4.283; -12.25 and 0.25 also round upward.
    EXPECT_EQ(numbers::formatWholeEuros(4282.5), QStringLiteral("4.283"));
    EXPECT_EQ(formatOneDecimal(-12.25), QStringLiteral("-12.2"));
    EXPECT_EQ(formatOneDecimal(0.25), QStringLiteral("0.3"));
}

TEST(LinkedTimeSaving, BelowHalfASecondSavesNothing) {
    CalcState s = demoState();
    s.linkedSessionId = 1;
    // Means 10.2 + 5.2 s, bests 10 + 5 s.
    const auto r = linkedTimeSaving({step(rec({10000, 10400})), step(rec({5000, 5400}))}, s);
    // The 0.4 s gap between the mean 15.4 and the best 15 is below half a second, so neither gap
    // nor saving counts.
    EXPECT_NEAR(r.bestSec, 15, 1e-9);
    EXPECT_EQ(r.gapSec, 0);
    EXPECT_EQ(r.savingPerYear, 0);
}

TEST(LinkedTimeSaving, TenSecondsGapValued) {
    CalcState s = demoState();
    s.krankenstandPct = 0;
    s.linkedSessionId = 1;
    // Over the archive and the current recording: mean 30 s, best 20 s.
    const auto r = linkedTimeSaving({step(rec({40000}), {rec({20000, 30000})})}, s);
    // The 2407 per year rests on the demo state's cost figures with the sick rate set to zero.
    EXPECT_DOUBLE_EQ(r.gapSec, 10);
    EXPECT_DOUBLE_EQ(r.bestSec, 20);
    EXPECT_NEAR(r.savingPerYear, 2407, 0.5);
}

TEST(LinkedTimeSaving, NothingWithoutLinkOrTimes) {
    CalcState s = demoState();
    const std::vector<Step> steps = {step(rec({40000, 20000}))};
    // Without a linked session the result is the default even with times present.
    EXPECT_EQ(linkedTimeSaving(steps, s), LinkedSaving{});
    s.linkedSessionId = 1;
    EXPECT_EQ(linkedTimeSaving({}, s), LinkedSaving{});
    EXPECT_EQ(linkedTimeSaving({step(rec({kEmpty}))}, s), LinkedSaving{});
}

} // namespace
} // namespace taktora::calc
