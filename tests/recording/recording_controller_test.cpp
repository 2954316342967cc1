// The recording view's controller, driven without a window.
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "recording/recording_controller.h"
#include "recording/recording_cursor.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace taktora;

namespace {

// Opens a RecordingController on a temporary store and plays the recorder panel's part; time comes
// from now through the controller's clock.
class RecordingControllerTest : public ::testing::Test {
protected:
    Database& db() { return *store.db; }

    // Creates a session with count steps numbered from 0 and named Step 1, Step 2 and so on.
    Id sessionWithSteps(int count) {
        const Id id =
            createSession(db(), NewSession{QStringLiteral("Assembly"), QStringLiteral("2024-05-02"), {}, {}});
        for (int i = 0; i < count; ++i)
            addStep(db(), id, i, QStringLiteral("Step %1").arg(i + 1));
        return id;
    }

    // Replaces any earlier controller, so each call gives a controller that reads the session
    // afresh.
    RecordingController& open(Id sessionId) {
        controller = std::make_unique<RecordingController>(db(), sessionId, cursor);
        controller->setClock([this] { return now; });
        settle();
        return *controller;
    }

    // Runs the event loop three times so that changes the controller delivers through it have
    // arrived before a test checks them.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Reads the controller's live list at call time, so after a delete or a move the same position
    // may name another step.
    Id stepAt(std::size_t position) const { return controller->steps().at(position)->id; }

    std::vector<int> liveNumbers() const {
        std::vector<int> out;
        for (const auto& s : controller->steps())
            out.push_back(s->nr);
        return out;
    }

    // Runs the recorder's events for whole cycles of the given durations, as the panel sends them.
    void recordCycles(const std::vector<std::vector<double>>& cycles) {
        // The first cycle's length sets the step count for the run.
        ASSERT_TRUE(controller->prepareRecording(int(cycles.front().size())));
        CyclesReport report;
        report.recording = true;
        for (std::size_t c = 0; c < cycles.size(); ++c) {
            for (std::size_t s = 0; s < cycles[c].size(); ++s)
                controller->storeStepTime(int(c), int(s), cycles[c][s]);
            double total = 0;
            for (double d : cycles[c])
                total += d;
            report.completedCycles.push_back({cycles[c], total});
        }
        // The report is handed over as finished, before finishRun and the switch to Done.
        report.recording = false;
        controller->setReport(report);
        controller->finishRun(int(cycles.size()));
        controller->setRunState(RecorderState::Done);
        settle();
    }

    test::TempStore store;
    RecordingCursor cursor;
    // Start of the fake clock; measuring tests advance it to set a measured time.
    double now = 5000;
    std::unique_ptr<RecordingController> controller;
};

// Deleting step 1 of four renumbers the rest 0, 1, 2, with the former third at index 1; moving the
// first step onto the last position brings that same step to the front.
TEST_F(RecordingControllerTest, LiveStepsCarryTheirNewNumbersAfterADeleteAndAMove) {
    RecordingController& c = open(sessionWithSteps(4));
    const Id third = stepAt(2);
    ASSERT_TRUE(c.deleteStep(stepAt(1)));
    settle();
    // The renumbered steps come back as new records, not as the ones read before the delete.
    EXPECT_EQ(liveNumbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.steps()[1]->id, third);

    ASSERT_TRUE(c.moveStep(stepAt(0), stepAt(2)));
    settle();
    EXPECT_EQ(liveNumbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.steps()[0]->id, third);
}

// A step's current times and archives; asks says whether deleting the step needs a question.
struct DeleteCase {
    const char* name;
    MeasurementList current;
    std::vector<MeasurementList> archives;
    bool asks;
};

class DeleteQuestion : public RecordingControllerTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteQuestion, OnlyAStepHoldingTimesNeedsAQuestion) {
    const DeleteCase& p = GetParam();
    const Id id = sessionWithSteps(1);
    const Id step = readSteps(db(), id).front()->id;
    setStepTimes(db(), step, p.current, p.archives);
    RecordingController& c = open(id);
    EXPECT_EQ(c.deleteNeedsConfirmation(step), p.asks);
}

// kEmpty marks an empty slot: a step whose current and archived lists hold only empty slots is
// deleted without a question, while a time in either list brings one. The case name becomes the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteQuestion,
    ::testing::Values(DeleteCase{"untimed", test::rec({test::kEmpty, test::kEmpty}), {}, false},
                      DeleteCase{"current", test::rec({test::kEmpty, 900}), {}, true},
                      DeleteCase{"archiveOnly", test::rec({}), {test::rec({1200})}, true},
                      DeleteCase{"emptyArchive", test::rec({}), {test::rec({test::kEmpty})}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With eight cycles and the last one (7) chosen, three decrements show five cycles, so the
// selection moves to 4, the last shown; choosing 9 is then ignored.
TEST_F(RecordingControllerTest, LoweringTheCyclesShownBelowTheSelectedOneSelectsTheLastShown) {
    RecordingController& c = open(sessionWithSteps(2));
    cursor.setTotalCycles(8);
    c.chooseCycle(7);
    settle();
    ASSERT_EQ(cursor.currentCycle(), 7);
    for (int i = 0; i < 3; ++i)
        c.changeCycleCount(-1);
    settle();
    EXPECT_EQ(c.cyclesShown(), 5);
    EXPECT_EQ(cursor.currentCycle(), 4) << "the last cycle shown";
    c.chooseCycle(9);
    EXPECT_EQ(cursor.currentCycle(), 4) << "a cycle that is not shown cannot be chosen";
}

// A session with no steps gets three default steps when a three-step run is prepared. Each stored
// time moves the cursor, so one time in cycle 1 makes two cycles; finishRun(1) keeps only the
// whole cycle and drops that time.
TEST_F(RecordingControllerTest, ARunIsStoredTapByTapAndTrimmedToWholeCycles) {
    const Id id = sessionWithSteps(0);
    RecordingController& c = open(id);
    ASSERT_TRUE(c.prepareRecording(3));
    ASSERT_EQ(c.steps().size(), 3u) << "a session without steps gets default steps at once";
    EXPECT_EQ(c.steps()[2]->name, QStringLiteral("Step 3"));
    c.storeStepTime(0, 0, 1000);
    c.storeStepTime(0, 1, 2000);
    c.storeStepTime(0, 2, 3000);
    c.storeStepTime(1, 0, 1100);
    EXPECT_EQ(cursor.currentCycle(), 1);
    EXPECT_EQ(cursor.totalCycles(), 2);
    c.finishRun(1);
    settle();
    for (const auto& s : readSteps(db(), id))
        EXPECT_EQ(s->measurements.size(), 1u) << "the unfinished cycle's time is gone";
    EXPECT_EQ(cursor.totalCycles(), 1);
    EXPECT_TRUE(c.counts().hasCurrentTimes);
}

// Two cycles over four steps. Deleting the third step removes its column from the shown results
// and from the totals: 1000+2000+4000 is 7000, and 1500+2500+4500 is 8500.
TEST_F(RecordingControllerTest, AStepDeletedAfterARunTakesItsTimesAndTotalsWithIt) {
    RecordingController& c = open(sessionWithSteps(4));
    recordCycles({{1000, 2000, 3000, 4000}, {1500, 2500, 3500, 4500}});
    ASSERT_TRUE(c.hasResults());
    QSignalSpy deletedRunStep(&c, &RecordingController::runStepDeleted);
    ASSERT_TRUE(c.deleteStep(stepAt(2)));
    settle();
    EXPECT_EQ(deletedRunStep.count(), 1) << "the panel's own totals must go too";

    const CyclesReport shown = c.shownReport();
    ASSERT_EQ(shown.completedCycles.size(), 2u);
    // Column 3 now belongs to the former step 4: its times, not the deleted step's.
    EXPECT_EQ(shown.completedCycles[0].durationsMs, (std::vector<double>{1000, 2000, 4000}));
    EXPECT_DOUBLE_EQ(shown.completedCycles[0].totalMs, 7000);
    EXPECT_DOUBLE_EQ(shown.completedCycles[1].totalMs, 8500);
}

// While recording, deleting, moving and shrinking the step list are refused and leave three steps,
// but adding a step at the end is allowed. Once Done, the added step at index 3 can be deleted.
TEST_F(RecordingControllerTest, TheListKeepsItsShapeWhileARunIsGoing) {
    RecordingController& c = open(sessionWithSteps(3));
    ASSERT_TRUE(c.prepareRecording(3));
    c.setRunState(RecorderState::Recording);
    EXPECT_FALSE(c.deleteStep(stepAt(2)));
    EXPECT_FALSE(c.moveStep(stepAt(1), stepAt(2)));
    c.changeStepCount(-1);
    settle();
    EXPECT_EQ(readSteps(db(), c.sessionId()).size(), 3u);
    EXPECT_TRUE(c.addStep(QStringLiteral("Pack"))) << "a step at the end does not disturb the run";
    c.setRunState(RecorderState::Done);
    settle();
    EXPECT_TRUE(c.deleteStep(stepAt(3)));
}

// Step 0 holds 1000, an empty slot and 3000. Measuring it for 2345 ms on the fake clock fills
// index 1; a second measuring is refused while one runs, and cancel stores nothing.
TEST_F(RecordingControllerTest, MeasuringOneStepStoresItsTimeOnStopAndNothingOnCancel) {
    const Id id = sessionWithSteps(2);
    setStepTimes(db(), readSteps(db(), id)[0]->id, test::rec({1000, test::kEmpty, 3000}));
    RecordingController& c = open(id);
    QSignalSpy ticks(&c, &RecordingController::measuringTick);
    ASSERT_TRUE(c.startMeasuring(stepAt(0)));
    EXPECT_FALSE(c.startMeasuring(stepAt(1))) << "one step at a time";
    EXPECT_TRUE(c.measuring().isTicking());
    now += 2345;
    c.stopMeasuring();
    settle();
    EXPECT_FALSE(c.measuring().isMeasuring());
    EXPECT_FALSE(c.measuring().isTicking());
    EXPECT_EQ(c.steps()[0]->measurements[1], (Measurement{0, 2345, 2345})) << "the first empty slot";
    // At least one tick was emitted while measuring.
    EXPECT_GE(ticks.count(), 1);

    ASSERT_TRUE(c.startMeasuring(stepAt(1)));
    now += 700;
    c.cancelMeasuring();
    settle();
    EXPECT_FALSE(holdsCurrentTimes(*c.steps()[1]));
}

// Showing archive 0 stops measuring and forbids a new one; the displayed steps carry the archive's
// 800 ms, while selectedTime of the live row stays empty. Back on the current recording, deleting
// the measured step also ends measuring.
TEST_F(RecordingControllerTest, ShowingAnArchiveEndsMeasuringAndDeletingTheMeasuredStepToo) {
    const Id id = sessionWithSteps(2);
    setStepTimes(db(), readSteps(db(), id)[0]->id, test::rec({}),
                 std::vector<MeasurementList>{test::rec({800})});
    RecordingController& c = open(id);
    ASSERT_TRUE(c.startMeasuring(stepAt(0)));
    c.showRecording(0);
    EXPECT_FALSE(c.measuring().isMeasuring());
    EXPECT_FALSE(c.startMeasuring(stepAt(0))) << "no measuring on an archive";
    EXPECT_EQ(c.displayedSteps()[0].measurements, test::rec({800}));
    EXPECT_TRUE(c.selectedTime(*c.steps()[0]) == std::nullopt) << "rows show the current recording";

    c.showRecording(kCurrentRecording);
    ASSERT_TRUE(c.startMeasuring(stepAt(1)));
    ASSERT_TRUE(c.deleteStep(stepAt(1)));
    settle();
    EXPECT_FALSE(c.measuring().isMeasuring());
}

// failWriteAfter(1) is set before each write so both writes fail; the failed add returns false,
// and each failure emits errorOccurred once.
TEST_F(RecordingControllerTest, FailedWritesAreAnnounced) {
    RecordingController& c = open(sessionWithSteps(1));
    QSignalSpy errors(&c, &RecordingController::errorOccurred);
    db().failWriteAfter(1);
    EXPECT_FALSE(c.addStep(QStringLiteral("Pack")));
    db().failWriteAfter(1);
    c.setCostSetting(CostSetting::AnnualSalary, 50000.0);
    EXPECT_EQ(errors.count(), 2);
}

} // namespace
