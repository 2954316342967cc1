/*
 * Checks niceTicks, which spaces axis ticks from zero up to a given maximum at a rounded step, and
 * scaleTop, which picks the axis top from those ticks.
 */
#include "analysis/charts/chart_theme.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using taktora::charts::niceTicks;
using taktora::charts::scaleTop;

struct TickCase {
    double maximum;
    std::vector<double> expected;
};

class NiceTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(NiceTicks, GivesTheExpectedTicks) {
    EXPECT_EQ(niceTicks(GetParam().maximum), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// A maximum of 21 is ticked every 5 up to 20, and 7 is ticked every 1 up to 7. Zero, negative,
// non-finite and tiny maxima all give the single tick 0.
INSTANTIATE_TEST_SUITE_P(
    Table, NiceTicks,
    ::testing::Values(TickCase{21, {0, 5, 10, 15, 20}}, // the top lies half a step below the maximum
                      TickCase{0.3, {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3}}, // raw step 0.06 -> 0.05
                      TickCase{100, {0, 20, 40, 60, 80, 100}}, TickCase{7, {0, 1, 2, 3, 4, 5, 6, 7}},
                      TickCase{0, {0}}, TickCase{-4, {0}},
                      TickCase{1e-300, {0}},                      // the step rounds to 0 at three decimals
                      TickCase{1e-4, {0}}, TickCase{5e-323, {0}}, // subnormal: the magnitude underflows
                      TickCase{kInf, {0}}, TickCase{std::nan(""), {0}}));

TEST(NiceTicksBounds, HugeMaximumEndsWithFewFiniteTicks) {
    const auto ticks = niceTicks(std::numeric_limits<double>::max());
    ASSERT_FALSE(ticks.empty());
    // Even the largest double must give only a few finite ticks.
    EXPECT_LE(ticks.size(), 13u);
    for (double t : ticks)
        EXPECT_TRUE(std::isfinite(t));
}

TEST(NiceTicksBounds, CountIsBoundedForAnyRequestedCount) {
    EXPECT_LE(niceTicks(1000, 3).size(), 9u);
    EXPECT_EQ(niceTicks(10, 0), niceTicks(10, 1)); // a count below 1 is taken as 1
}

TEST(NiceTicksBounds, ScaleTopIsOneWithoutAPositiveTick) {
    // Without a positive tick the top falls back to 1; for 21 it is the last tick, 20.
    EXPECT_EQ(scaleTop(niceTicks(0)), 1);
    EXPECT_EQ(scaleTop(niceTicks(21)), 20);
}
