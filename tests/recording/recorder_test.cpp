/*
 * Tests the tap-driven Recorder through a fixture whose clock is the member now, so each test
 * moves time by hand and then taps, pauses, resumes, stops or resets. The fixture's callbacks turn
 * each notification into a text line in events, count finished steps, and keep the completed
 * cycles and the last CyclesReport. hostPreparationMs and hostReady let a test delay or refuse the
 * start. The cases cover the 200 ms bounce guard, time left out while paused or preparing, a run
 * growing past its planned cycles up to fifty, and what stop, again, soft reset and hard reset
 * leave behind.
 */
#include "recording/recorder.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace taktora {
namespace {

// Drives the recorder with a hand-set clock and writes down every event.
class RecorderTest : public ::testing::Test {
protected:
    // The clock lambda reads now on each call, so changes to now made by a test or by a callback
    // are seen at once.
    RecorderTest() : recorder([this] { return now; }) {
        Recorder::Callbacks cb;
        cb.setupChanged = [this](int steps, int cycles) {
            events << QStringLiteral("setup %1x%2").arg(steps).arg(cycles);
            recorder.setCycleCount(cycles); // hosts pass the number back
        };
        // The host's preparation time is added to now before the recording begins, and the
        // returned flag decides whether the start succeeds.
        cb.recordingStart = [this](int steps, int cycles) {
            events << QStringLiteral("start %1x%2").arg(steps).arg(cycles);
            now += hostPreparationMs; // storage work before the clock starts
            return hostReady;
        };
        // Logged as step cycle/step duration, with both indices counted from zero, so the first
        // step of the first cycle reads step 0/0.
        cb.stepDone = [this](int c, int s, double d) {
            events << QStringLiteral("step %1/%2 %3").arg(c).arg(s).arg(d);
            ++stepsDone;
        };
        cb.complete = [this](const std::vector<CycleResult>& cycles) {
            events << QStringLiteral("complete %1").arg(cycles.size());
            completed = cycles;
        };
        cb.cyclesChanged = [this](const CyclesReport& r) { lastReport = r; };
        recorder.setCallbacks(cb);
    }

    // Sets the steps per cycle before the planned cycle count.
    void configure(int steps, int cycles) {
        recorder.setStepsPerCycle(steps);
        recorder.setCycleCount(cycles);
    }

    // Taps `count` times, each `gapMs` after the previous step boundary.
    void tapSteps(int count, double gapMs = 1000) {
        // An ASSERT inside a void helper only leaves the helper; the calling test goes on and
        // reports the failure.
        for (int i = 0; i < count; ++i) {
            now += gapMs;
            ASSERT_TRUE(recorder.tap()) << "tap " << i;
        }
    }

    // The clock does not start at zero, so expected durations such as 400 ms can only come from
    // differences.
    double now = 10000;
    double hostPreparationMs = 0;
    bool hostReady = true;
    // Declared after the fields the callbacks read; it is constructed with the clock only, and the
    // callbacks are installed in the constructor body.
    Recorder recorder;
    QStringList events;
    int stepsDone = 0;
    std::vector<CycleResult> completed;
    CyclesReport lastReport;
};

struct BounceCase {
    double gapMs;
    bool accepted;
};

// Each case taps once to end step 0 and then again after gapMs; the second tap counts only from
// 200 ms on, so 199.9 is refused and 200 is accepted.
class BounceGuard : public RecorderTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceGuard, MeasuredFromTheStepStart) {
    configure(3, 3);
    ASSERT_TRUE(recorder.start());
    now += 1000;
    ASSERT_TRUE(recorder.tap()); // a step boundary
    now += GetParam().gapMs;
    EXPECT_EQ(recorder.tap(), GetParam().accepted);
    // A refused tap leaves the recorder on step 1 with one step reported; an accepted one moves it
    // to step 2.
    EXPECT_EQ(recorder.currentStep(), GetParam().accepted ? 2 : 1);
    EXPECT_EQ(stepsDone, GetParam().accepted ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BounceGuard,
                         ::testing::Values(BounceCase{150, false}, BounceCase{199.9, false},
                                           BounceCase{200, true}, BounceCase{250, true}));

// A refused tap neither ends nor restarts the step: after 150 ms plus 150 ms the step has run 300
// ms, and that is what the next tap reports.
TEST_F(RecorderTest, IgnoredTapLeavesTheStepRunning) {
    configure(3, 3);
    recorder.start();
    now += 150;
    EXPECT_FALSE(recorder.tap());
    now += 150;
    EXPECT_DOUBLE_EQ(recorder.stepElapsedMs(), 300);
    EXPECT_TRUE(recorder.tap());
    EXPECT_EQ(events.last(), QStringLiteral("step 0/0 300"));
}

// The 700 ms added by the start callback fall before the clock starts, so elapsed time is 0 and
// the first step lasts 400 ms, not 1100.
TEST_F(RecorderTest, ClockStartsAfterTheHostIsReady) {
    configure(2, 3);
    hostPreparationMs = 700;
    ASSERT_TRUE(recorder.start());
    EXPECT_EQ(events, QStringList{QStringLiteral("start 2x3")});
    EXPECT_EQ(recorder.elapsedMs(), 0);
    now += 400;
    EXPECT_TRUE(recorder.tap());
    EXPECT_EQ(events.last(), QStringLiteral("step 0/0 400"));
}

// A start callback returning false leaves the recorder idle and refusing taps; a throwing one lets
// the exception through and still leaves it idle and startable.
TEST_F(RecorderTest, HostFailureKeepsTheRecorderIdle) {
    hostReady = false;
    EXPECT_FALSE(recorder.start());
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    now += 1000;
    EXPECT_FALSE(recorder.tap());

    Recorder::Callbacks failing;
    failing.recordingStart = [](int, int) -> bool { throw std::runtime_error("disk full"); };
    // Replaces every callback; only recordingStart is set on the new object.
    recorder.setCallbacks(failing);
    EXPECT_THROW(recorder.start(), std::runtime_error);
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    EXPECT_TRUE(recorder.canStart());
}

TEST_F(RecorderTest, StartDisabledRefusesGo) {
    // With start disabled, start() fails before the host is asked, so no event is logged.
    recorder.setStartDisabled(true);
    EXPECT_FALSE(recorder.start());
    EXPECT_TRUE(events.isEmpty());
}

// Step 0 takes 2000 ms; step 1 runs 1000 ms, pauses for 10 s and runs 2000 ms more, so it reports
// 3000 ms.
TEST_F(RecorderTest, PauseInsideAStepIsExcludedFromStepAndRun) {
    configure(2, 3);
    recorder.start();
    tapSteps(1, 2000);
    now += 1000;
    ASSERT_TRUE(recorder.pause());
    now += 10000;
    EXPECT_FALSE(recorder.tap());
    EXPECT_DOUBLE_EQ(recorder.stepElapsedMs(), 1000); // stands still
    ASSERT_TRUE(recorder.resume());
    now += 2000;
    ASSERT_TRUE(recorder.tap());
    EXPECT_EQ(events.last(), QStringLiteral("step 0/1 3000"));
    EXPECT_DOUBLE_EQ(recorder.elapsedMs(), 5000); // 15 s of wall time, 10 s paused
}

// Paused time also does not count toward the 200 ms guard: 100 plus 50 ms is refused, and 100 plus
// 100 ms is accepted.
TEST_F(RecorderTest, BounceGuardIgnoresPausedTime) {
    configure(2, 3);
    recorder.start();
    now += 100;
    recorder.pause();
    now += 5000;
    recorder.resume();
    now += 50;
    EXPECT_FALSE(recorder.tap()); // only 150 ms of step time
    now += 50;
    EXPECT_TRUE(recorder.tap());
}

// Ten taps finish all five planned two-step cycles; instead of ending, the run adds a sixth cycle,
// announces it once as 2x6, and waits on cycle 5, step 0.
TEST_F(RecorderTest, RunGoesOnPastThePlannedCycles) {
    configure(2, 5);
    recorder.start();
    tapSteps(2 * 5);
    EXPECT_EQ(events.filter(QStringLiteral("setup")), QStringList{QStringLiteral("setup 2x6")});
    EXPECT_EQ(recorder.cycleCount(), 6);
    EXPECT_EQ(recorder.state(), RecorderState::Recording);
    EXPECT_EQ(recorder.currentCycle(), 5);
    EXPECT_EQ(recorder.currentStep(), 0);
    EXPECT_TRUE(completed.empty());
    // Step done comes first, then the new setup.
    EXPECT_EQ(events.mid(events.size() - 2),
              (QStringList{QStringLiteral("step 4/1 1000"), QStringLiteral("setup 2x6")}));
}

// A hundred taps fill fifty two-step cycles of 1000 plus 1000 ms. The cycle count grows from 5 to
// 50 with one setup event each, 45 in all, and the run then ends by itself.
TEST_F(RecorderTest, CycleFiftyEndsTheRun) {
    configure(2, 5);
    recorder.start();
    tapSteps(2 * 50);
    EXPECT_EQ(recorder.state(), RecorderState::Done);
    EXPECT_EQ(recorder.cycleCount(), 50);
    EXPECT_EQ(events.filter(QStringLiteral("setup")).size(), 45);
    EXPECT_EQ(events.last(), QStringLiteral("complete 50"));
    ASSERT_EQ(completed.size(), 50u);
    EXPECT_EQ(completed[49], (CycleResult{{1000, 1000}, 2000}));
    EXPECT_DOUBLE_EQ(recorder.progress(), 1.0);
    EXPECT_DOUBLE_EQ(recorder.elapsedMs(), 100000);
    now += 5000;
    EXPECT_DOUBLE_EQ(recorder.elapsedMs(), 100000); // frozen
    EXPECT_FALSE(recorder.tap());
    // The final report shows no recording and no partial cycle.
    EXPECT_FALSE(lastReport.recording);
    EXPECT_TRUE(lastReport.currentDurationsMs.empty());
}

// Cycles of 3000, 6000 and 4500 ms plus one 4000 ms step of cycle 4 give 17500 ms elapsed. Only
// the three whole cycles are completed, the best being 3000 ms, while progress is measured against
// the planned five cycles.
TEST_F(RecorderTest, StopMidCycleFourCompletesThreeCycles) {
    configure(3, 5);
    recorder.start();
    tapSteps(3, 1000);
    tapSteps(3, 2000);
    tapSteps(3, 1500);
    tapSteps(1, 4000); // cycle 4 unfinished
    ASSERT_TRUE(recorder.stop());
    EXPECT_EQ(recorder.state(), RecorderState::Done);
    EXPECT_EQ(stepsDone, 10);
    ASSERT_EQ(completed.size(), 3u);
    EXPECT_EQ(completed[1], (CycleResult{{2000, 2000, 2000}, 6000}));
    EXPECT_EQ(recorder.bestCycleMs(), 3000);
    EXPECT_DOUBLE_EQ(recorder.elapsedMs(), 17500);
    EXPECT_DOUBLE_EQ(recorder.progress(), 3.0 / 5.0);
    EXPECT_FALSE(recorder.start()); // Done needs "Again" first
    EXPECT_TRUE(recorder.again());
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    // again() returns to idle but keeps the last results until the next start clears them.
    EXPECT_EQ(recorder.completedCycles().size(), 3u);
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(recorder.completedCycles().empty());
}

// A stop before any whole cycle reports no completion and goes straight back to idle instead of
// Done.
TEST_F(RecorderTest, StopWithoutACompleteCycleReturnsToIdle) {
    configure(3, 5);
    recorder.start();
    tapSteps(2);
    ASSERT_TRUE(recorder.stop());
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    EXPECT_TRUE(events.filter(QStringLiteral("complete")).isEmpty());
    EXPECT_FALSE(lastReport.recording);
    EXPECT_TRUE(recorder.canStart());
}

// Two 1000 ms steps and 500 ms into the next give 2500 ms; the minute spent paused before the stop
// is left out, and the pause flag is cleared.
TEST_F(RecorderTest, StopWhilePausedCountsNoPausedTime) {
    configure(2, 3);
    recorder.start();
    tapSteps(2);
    now += 500;
    recorder.pause();
    now += 60000;
    recorder.stop();
    EXPECT_EQ(recorder.state(), RecorderState::Done);
    EXPECT_FALSE(recorder.isPaused());
    EXPECT_DOUBLE_EQ(recorder.elapsedMs(), 2500);
}

// Seven taps with two steps leave three whole cycles and one step of cycle 3. A changed soft
// trigger returns the recorder to idle, keeps those cycles and resets the clock, with no complete
// event; a changed hard trigger also clears the cycles.
TEST_F(RecorderTest, SoftResetKeepsCompletedCyclesHardResetClearsThem) {
    configure(2, 5);
    recorder.setSoftResetTrigger(0);
    recorder.setHardResetTrigger(7); // first values only set the baseline
    recorder.start();
    tapSteps(2 * 3 + 1);
    ASSERT_EQ(recorder.state(), RecorderState::Recording);

    recorder.setSoftResetTrigger(1);
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    EXPECT_EQ(lastReport.completedCycles.size(), 3u);
    EXPECT_FALSE(lastReport.recording);
    EXPECT_EQ(lastReport.currentCycle, 3);
    EXPECT_EQ(lastReport.currentStep, 0);
    EXPECT_TRUE(lastReport.currentDurationsMs.empty());
    EXPECT_EQ(recorder.elapsedMs(), 0);
    EXPECT_TRUE(events.filter(QStringLiteral("complete")).isEmpty());

    recorder.setSoftResetTrigger(1); // same value: nothing happens
    EXPECT_EQ(recorder.completedCycles().size(), 3u);
    recorder.setHardResetTrigger(8);
    EXPECT_TRUE(lastReport.completedCycles.empty());
    EXPECT_EQ(lastReport.currentCycle, 0);
}

// softReset returns to idle both from a paused run and from Done, clearing the pause flag.
TEST_F(RecorderTest, ResetWorksFromPausedAndDone) {
    configure(1, 2);
    recorder.start();
    tapSteps(1);
    recorder.pause();
    recorder.softReset();
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    EXPECT_FALSE(recorder.isPaused());

    recorder.start();
    tapSteps(1);
    recorder.stop();
    ASSERT_EQ(recorder.state(), RecorderState::Done);
    recorder.softReset();
    EXPECT_EQ(recorder.state(), RecorderState::Idle);
    EXPECT_TRUE(recorder.canStart());
}

// Five 1200 ms taps on three steps complete cycle 0 and two steps of cycle 1, which the report
// shows as its current durations.
TEST_F(RecorderTest, ReportCarriesTheRunningCycle) {
    configure(3, 3);
    recorder.start();
    tapSteps(3 + 2, 1200);
    EXPECT_TRUE(lastReport.recording);
    EXPECT_EQ(lastReport.completedCycles.size(), 1u);
    EXPECT_EQ(lastReport.currentCycle, 1);
    EXPECT_EQ(lastReport.currentStep, 2);
    EXPECT_EQ(lastReport.currentDurationsMs, (std::vector<double>{1200, 1200}));
}

} // namespace
} // namespace taktora
