/*
 * Tests the lap stopwatch against an injected clock, the conversion of laps and of completed
 * cycles into a stored session with steps and audit entries, and the parsing, moving and storing
 * of the order of three named widgets. The stopwatch tests advance time by changing a captured
 * variable that the clock lambda returns. The store tests use a temporary database whose writes
 * can be made to fail, to check that a failed save leaves nothing behind.
 */
#include "../store/store_fixture.h"
#include "stopwatch/lap_session.h"
#include "stopwatch/lap_stopwatch.h"
#include "stopwatch/widget_order.h"
#include "store/queries.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

TEST(LapStopwatch, LapsKeepElapsedTimesAndStopResumes) {
    double now = 5000;
    // The clock lambda reads now by reference, so every change to now is seen at the next call.
    LapStopwatch watch([&] { return now; });
    watch.start();
    now += 10000;
    // A lap records the elapsed running time, not the clock value: the first lap is 15000 - 5000 =
    // 10000.
    watch.lap();
    now += 15500;
    watch.lap();
    now += 2000;
    watch.stop();
    now += 60000; // stopped: the time stands
    // Elapsed time is 10000 + 15500 + 2000 = 27500 and stays there while the watch is stopped.
    EXPECT_DOUBLE_EQ(watch.elapsedMs(), 27500);
    watch.start();
    now += 3500;
    watch.lap();
    // After the restart, 3500 more ms make the third lap 27500 + 3500 = 31000. lapDurationMs is
    // the gap to the previous lap, so 31000 - 25500 = 5500.
    EXPECT_EQ(watch.laps(), (std::vector<double>{10000, 25500, 31000}));
    EXPECT_DOUBLE_EQ(watch.lapDurationMs(0), 10000);
    EXPECT_DOUBLE_EQ(watch.lapDurationMs(1), 15500);
    EXPECT_DOUBLE_EQ(watch.lapDurationMs(2), 5500);
    watch.reset();
    EXPECT_FALSE(watch.isRunning());
    EXPECT_DOUBLE_EQ(watch.elapsedMs(), 0);
    EXPECT_TRUE(watch.laps().empty());
}

TEST(LapStopwatch, ALapWhileStoppedIsIgnored) {
    double now = 0;
    LapStopwatch watch([&] { return now; });
    // The watch was never started, so lap records nothing.
    watch.lap();
    EXPECT_TRUE(watch.laps().empty());
}

class LapSession : public ::testing::Test {
protected:
    // Default name for a step whose given name is blank, called with the step's number.
    std::function<QString(int)> defaults = [](int nr) { return QStringLiteral("Step %1").arg(nr); };
    test::TempStore store;
};

TEST_F(LapSession, EachLapBecomesAStepFromThePreviousLapToItsOwn) {
    // Lap marks 10000, 25500 and 31000 become steps 0–10000, 10000–25500 and 25500–31000. The
    // process name is trimmed, the date is stored as yyyy-MM-dd, and the blank second name is
    // replaced by defaults(2).
    const Id id =
        saveLapsAsSession(*store.db, QStringLiteral("  Assembly  "), QDate(2025, 3, 9), {10000, 25500, 31000},
                          {QStringLiteral("Pick"), QStringLiteral("  "), QStringLiteral("Place")}, defaults);
    const auto session = readSession(*store.db, id);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->prozess, QStringLiteral("Assembly"));
    EXPECT_EQ(session->aufnahmedatum, QStringLiteral("2025-03-09"));
    const StepList steps = readSteps(*store.db, id);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1]->name, QStringLiteral("Step 2"));
    EXPECT_EQ(steps[2]->nr, 3);
    ASSERT_EQ(steps[2]->measurements.size(), 1u);
    EXPECT_EQ(steps[0]->measurements[0], (Measurement{0, 10000, 10000}));
    EXPECT_EQ(steps[1]->measurements[0], (Measurement{10000, 25500, 15500}));
    EXPECT_EQ(steps[2]->measurements[0], (Measurement{25500, 31000, 5500}));
    // Each created step writes one audit entry with entity type step and action create.
    int stepEntries = 0;
    for (const Json& e : store.db->all("auditLog"))
        stepEntries += e["entityType"] == "step" && e["action"] == "create";
    EXPECT_EQ(stepEntries, 3);
}

TEST_F(LapSession, AFailedSaveLeavesNoHalfSession) {
    // The session goes in, then the second step fails.
    store.db->failWriteAfter(5);
    EXPECT_THROW(saveLapsAsSession(*store.db, QStringLiteral("Assembly"), QDate(2025, 3, 9),
                                   {1000, 2000, 3000}, {}, defaults),
                 std::exception);
    store.db->failWriteAfter(0);
    // The failed save must leave neither the session nor any step row.
    EXPECT_TRUE(readSessions(*store.db).empty());
    EXPECT_TRUE(store.db->all("steps").empty());
}

TEST_F(LapSession, ABlankNameOrNoLapSavesNothing) {
    // A name of only spaces and an empty lap list are each rejected with an exception, and nothing
    // is stored.
    EXPECT_THROW(saveLapsAsSession(*store.db, QStringLiteral("   "), QDate(2025, 3, 9), {1000}, {}, defaults),
                 std::exception);
    EXPECT_THROW(saveLapsAsSession(*store.db, QStringLiteral("A"), QDate(2025, 3, 9), {}, {}, defaults),
                 std::exception);
    EXPECT_TRUE(readSessions(*store.db).empty());
}

TEST_F(LapSession, CompletedCyclesLieEndToEndPerStep) {
    // Each inner list holds one cycle's step durations, and each step's times lie end to end on
    // that step's own timeline. Step 0 gets 1000, 1500 and 1200, giving 0–1000, 1000–2500 and
    // 2500–3700. Step 1 gets 2000, then 0, so its second entry is 2000–2000.
    const Id id =
        saveCyclesAsSession(*store.db, QStringLiteral("Line 4"), QDate(2025, 3, 9),
                            {{1000, 2000}, {1500}, {1200, 2500}}, 2, {QStringLiteral("Cut")}, defaults);
    const StepList steps = readSteps(*store.db, id);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->name, QStringLiteral("Cut"));
    EXPECT_EQ(steps[1]->name, QStringLiteral("Step 2"));
    EXPECT_EQ(steps[1]->nr, 2);
    EXPECT_EQ(steps[0]->measurements,
              (MeasurementList{Measurement{0, 1000, 1000}, Measurement{1000, 2500, 1500},
                               Measurement{2500, 3700, 1200}}));
    // A duration the cycle lacks counts as 0.
    EXPECT_EQ(steps[1]->measurements[1], (Measurement{2000, 2000, 0}));
    // A call with no cycles at all is rejected.
    EXPECT_THROW(saveCyclesAsSession(*store.db, QStringLiteral("X"), QDate(2025, 3, 9), {}, 2, {}, defaults),
                 std::exception);
}

// parse accepts only a JSON array holding each of the three ids once. A missing, unknown or
// repeated id, text that is not JSON, an empty string or an object all fall back to the default
// order.
TEST(WidgetOrder, OnlyAnArrayOfTheThreeIdsCounts) {
    const QStringList fallback = widget_order::defaultOrder();
    struct Case {
        const char* stored;
        QStringList expected;
    };
    const QStringList custom{QStringLiteral("analyse"), QStringLiteral("steps"), QStringLiteral("results")};
    for (const Case& c :
         {Case{R"(["analyse","steps","results"])", custom}, Case{R"(["steps","results"])", fallback},
          Case{R"(["steps","results","chart"])", fallback}, Case{R"(["steps","steps","results"])", fallback},
          Case{"not json", fallback}, Case{"", fallback}, Case{R"({"a":1})", fallback}})
        EXPECT_EQ(widget_order::parse(QString::fromUtf8(c.stored)), c.expected) << c.stored;
}

// The dragged id is taken out and inserted where the target stood, so dropping an id on itself
// leaves the order unchanged. save and load round-trip the result through the preferences.
TEST(WidgetOrder, ADropTakesTheTargetsPlaceAndIsStored) {
    const QStringList start = widget_order::defaultOrder();
    EXPECT_EQ(widget_order::move(start, QStringLiteral("analyse"), QStringLiteral("steps")),
              (QStringList{QStringLiteral("analyse"), QStringLiteral("steps"), QStringLiteral("results")}));
    EXPECT_EQ(widget_order::move(start, QStringLiteral("steps"), QStringLiteral("analyse")),
              (QStringList{QStringLiteral("results"), QStringLiteral("analyse"), QStringLiteral("steps")}));
    EXPECT_EQ(widget_order::move(start, QStringLiteral("results"), QStringLiteral("results")), start);

    test::TempStore store;
    const QStringList moved = widget_order::move(start, QStringLiteral("analyse"), QStringLiteral("steps"));
    widget_order::save(store.prefs, moved);
    EXPECT_EQ(widget_order::load(store.prefs), moved);
}

} // namespace
} // namespace taktora
