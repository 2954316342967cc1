/*
 * Checks stepsFromRun, which turns a run's per-cycle durations into one Step per position,
 * numbered from 1, with the given session id and id 0. A step's measurements lie end to end across
 * cycles. Names lose their tags and outer spaces, are cut to 100 characters, and fall back to the
 * defaultName callback when empty.
 */
#include "recording/run_steps.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

QString defaultName(int nr) {
    return QStringLiteral("Step %1").arg(nr);
}

TEST(StepsFromRun, CyclesFollowEachOtherWithinAStep) {
    const std::vector<CycleResult> cycles = {{{1000, 2000, 3000}, 6000}, {{1500, 2500, 3500}, 7500}};
    const auto steps =
        stepsFromRun(cycles, {QStringLiteral("Cut"), QString(), QStringLiteral("Weld")}, 42, defaultName);
    ASSERT_EQ(steps.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(steps[s].nr, s + 1);
        EXPECT_EQ(steps[s].sessionId, 42);
        EXPECT_EQ(steps[s].id, 0);
        ASSERT_EQ(steps[s].measurements.size(), 2u);
        // The second measurement starts where the first ended.
        EXPECT_EQ(steps[s].measurements[1]->startMs, steps[s].measurements[0]->endMs);
    }
    EXPECT_EQ(steps[1].name, QStringLiteral("Step 2"));
    EXPECT_EQ(steps[2].name, QStringLiteral("Weld"));
    // Measurements read start, end, duration: step 2 took 2000 and then 2500, so it spans 0 to
    // 2000 and then 2000 to 4500.
    EXPECT_EQ(steps[1].measurements[0], (Measurement{0, 2000, 2000}));
    EXPECT_EQ(steps[1].measurements[1], (Measurement{2000, 4500, 2500}));
    EXPECT_TRUE(steps[0].previousRecordings.empty());
}

TEST(StepsFromRun, NamesAreCleaned) {
    const std::vector<CycleResult> cycles = {{{1000, 1000}, 2000}};
    const auto steps = stepsFromRun(
        cycles, {QStringLiteral("  <b>Drill</b> hole "), QStringLiteral(" <i></i> ")}, 1, defaultName);
    EXPECT_EQ(steps[0].name, QStringLiteral("Drill hole"));
    EXPECT_EQ(steps[1].name, QStringLiteral("Step 2"));
    const auto longName = stepsFromRun(cycles, {QString(150, QLatin1Char('x'))}, 1, defaultName);
    EXPECT_EQ(longName[0].name.size(), 100);
}

TEST(StepsFromRun, MissingDurationCountsZero) {
    const std::vector<CycleResult> cycles = {{{1000}, 1000}, {{1200, 800}, 2000}, {{900, 700}, 1600}};
    const auto steps = stepsFromRun(cycles, {QStringLiteral("A"), QStringLiteral("B")}, 1, defaultName);
    ASSERT_EQ(steps[1].measurements.size(), 3u);
    // Cycle 0 has no slot for B, so it counts as 0 ms. B's 800 then runs from 0 to 800, and its
    // 700 runs from 800 to 1500.
    EXPECT_EQ(steps[1].measurements[0], (Measurement{0, 0, 0}));
    EXPECT_EQ(steps[1].measurements[2], (Measurement{800, 1500, 700}));
}

} // namespace
} // namespace taktora
