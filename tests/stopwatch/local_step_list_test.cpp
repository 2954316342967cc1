/*
 * Tests LocalStepList, an in-memory list of named steps, each holding a vector of optional
 * measurement slots, together with a step count, a cycle count and a selected cycle. Changes come
 * either from the user (counts, templates, adding, deleting, single times) or from recorder events
 * (start, step done, completed). While a recording runs, the user's count changes are ignored. The
 * list takes default names from the function passed in, which is called with the step number.
 */
#include "stopwatch/local_step_list.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

// This function names blank or newly added steps.
LocalStepList makeList() {
    return LocalStepList([](int nr) { return QStringLiteral("Step %1").arg(nr); });
}

QStringList names(const LocalStepList& list) {
    QStringList out;
    for (const LocalStep& s : list.steps())
        out.append(s.name);
    return out;
}

TEST(LocalStepList, StartsWithFiveDefaultStepsOfFiveSlots) {
    const LocalStepList list = makeList();
    ASSERT_EQ(list.steps().size(), 5u);
    EXPECT_EQ(list.steps()[0].name, QStringLiteral("Schritt 1"));
    // Each of the five steps starts with one slot per cycle.
    EXPECT_EQ(list.steps()[4].measurements.size(), 5u);
    EXPECT_EQ(list.stepCount(), 5);
    EXPECT_EQ(list.cycleCount(), 5);
    EXPECT_FALSE(list.isRecording());
}

TEST(LocalStepList, LoweringStepsStopsAtTheFirstMeasuredStepFromTheEnd) {
    LocalStepList list = makeList();
    // Step index 3 gets a time, which keeps it from being dropped.
    list.storeSingleTime(list.steps()[3].id, 1200);
    list.setStepCount(4);
    // The count falls to 3, but the list keeps four entries because the fourth step holds a time.
    list.setStepCount(3);
    EXPECT_EQ(list.stepCount(), 3);
    EXPECT_EQ(list.steps().size(), 4u);
    // Raising again appends default-named steps only beyond the list.
    list.setStepCount(6);
    // Step 4 keeps its name, and only the two appended entries get default names.
    EXPECT_EQ(names(list).mid(3),
              (QStringList{QStringLiteral("Schritt 4"), QStringLiteral("Step 5"), QStringLiteral("Step 6")}));
    EXPECT_EQ(list.steps().size(), 6u);
}

TEST(LocalStepList, CycleChangesLengthenSlotsAndNeverShortenThem) {
    LocalStepList list = makeList();
    list.setCycleCount(6);
    list.setCycleCount(7);
    for (const LocalStep& s : list.steps())
        EXPECT_EQ(s.measurements.size(), 7u);
    // Lowering the cycle count keeps all seven slots, so no recorded slot is lost.
    list.setCycleCount(6);
    list.setCycleCount(5);
    EXPECT_EQ(list.cycleCount(), 5);
    for (const LocalStep& s : list.steps())
        EXPECT_EQ(s.measurements.size(), 7u);
}

TEST(LocalStepList, CountsStayInTheirRanges) {
    struct Case {
        int steps;
        int cycles;
        int expectedSteps;
        int expectedCycles;
    };
    // The accepted ranges are 1–20 steps and 3–50 cycles. An out-of-range value is ignored, not
    // clamped, so 21 and 51 leave the default of 5.
    for (const Case c : {Case{0, 2, 5, 5}, Case{21, 51, 5, 5}, Case{1, 3, 1, 3}, Case{20, 50, 20, 50}}) {
        LocalStepList list = makeList();
        list.setStepCount(c.steps);
        list.setCycleCount(c.cycles);
        EXPECT_EQ(list.stepCount(), c.expectedSteps) << c.steps;
        EXPECT_EQ(list.cycleCount(), c.expectedCycles) << c.cycles;
    }
}

TEST(LocalStepList, ATemplateOfEightNamesReplacesFiveSteps) {
    LocalStepList list = makeList();
    list.setCycleCount(6);
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight.append(QStringLiteral("T%1").arg(i));
    const int oldFirstId = list.steps()[0].id;
    // The template sets the step count to its length, gives each step as many slots as the current
    // cycle count, numbers the steps from 0 and creates fresh ids.
    list.applyTemplate(eight);
    EXPECT_EQ(list.stepCount(), 8);
    EXPECT_EQ(names(list), eight);
    EXPECT_EQ(list.steps()[7].nr, 7);
    EXPECT_EQ(list.steps()[7].measurements.size(), 6u);
    EXPECT_GT(list.steps()[0].id, oldFirstId);
}

TEST(LocalStepList, DeletingRenumbersAndLowersTheCountNotBelowOne) {
    LocalStepList list = makeList();
    // Removing index 1 renumbers the remaining steps 0..3.
    list.deleteStep(list.steps()[1].id);
    ASSERT_EQ(list.steps().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.steps()[size_t(i)].nr, i);
    EXPECT_EQ(list.stepCount(), 4);
    list.setStepCount(1);
    // Deleting the only counted step keeps the count at one.
    list.deleteStep(list.steps()[0].id);
    EXPECT_EQ(list.stepCount(), 1);
}

TEST(LocalStepList, AddingABlankStepAtNineteenNamesTheTwentiethAndStopsThere) {
    LocalStepList list = makeList();
    list.setStepCount(19);
    // A blank name takes the default for its number, 20, and a further add returns false.
    EXPECT_TRUE(list.addStep(QStringLiteral("   ")));
    EXPECT_EQ(list.steps().back().name, QStringLiteral("Step 20"));
    EXPECT_EQ(list.stepCount(), 20);
    EXPECT_FALSE(list.addStep(QStringLiteral("one more")));
    EXPECT_EQ(list.steps().size(), 20u);
    LocalStepList named = makeList();
    // A named step is trimmed and raises the count from 5 to 6.
    named.addStep(QStringLiteral("  Screw in  "));
    EXPECT_EQ(named.steps().back().name, QStringLiteral("Screw in"));
    EXPECT_EQ(named.stepCount(), 6);
}

TEST(LocalStepList, RecorderEventsFillTheSlots) {
    LocalStepList list = makeList();
    list.storeSingleTime(list.steps()[0].id, 999);
    // Starting a recording for 6 clears the earlier single time and grows the list to six steps,
    // while the count stays at 5.
    list.recordingStarted(6);
    EXPECT_TRUE(list.isRecording());
    EXPECT_FALSE(list.hasMeasurements());
    EXPECT_EQ(list.steps().size(), 6u);
    // The counters are locked while recording.
    list.setStepCount(2);
    EXPECT_EQ(list.stepCount(), 5);

    // stepDone(cycle, step index, ms) stores the duration in that slot and selects that cycle.
    list.stepDone(2, 1, 1500);
    EXPECT_EQ(list.selectedCycle(), 2);
    EXPECT_EQ(list.steps()[1].measurements[2], (Measurement{0, 1500, 1500}));
    // A cycle beyond the existing slots grows that step's slots to cycle + 1 = 8.
    list.stepDone(7, 5, 800);
    EXPECT_EQ(list.steps()[5].measurements.size(), 8u);
    list.completed();
    EXPECT_FALSE(list.isRecording());
    EXPECT_EQ(list.selectedCycle(), 0);

    // Resetting clears the times but keeps the grown slot count.
    list.resetAll();
    EXPECT_FALSE(list.hasMeasurements());
    EXPECT_EQ(list.steps()[5].measurements.size(), 8u);
}

TEST(LocalStepList, ASingleTimeReplacesTheSelectedCyclesSlot) {
    LocalStepList list = makeList();
    list.selectCycle(3);
    const int id = list.steps()[2].id;
    // Both times go to slot 3, the selected cycle, and the second replaces the first.
    list.storeSingleTime(id, 400);
    list.storeSingleTime(id, 450);
    EXPECT_EQ(list.steps()[2].measurements[3], (Measurement{0, 450, 450}));
    EXPECT_FALSE(list.steps()[2].measurements[0].has_value());
}

} // namespace
} // namespace taktora
