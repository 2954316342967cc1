/*
 * These tests run the recording view through the shared fixture. go() starts a run, tapAfter(ms)
 * lets that many milliseconds pass and taps, settle() handles queued events, and deltas(n) reads
 * step n's stored times, one slot per cycle. They check that every tap reaches the store at once
 * and what happens to unfinished cycles on stop, on leaving mid-run and on a new start. They also
 * cover what the summary and cycle-results tables show, how paused time and panel buttons count,
 * and how failed writes are reported.
 */
#include "app/theme.h"
#include "recording/recording_controller.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/recording_selector.h"
#include "recording/ui/summary_table.h"
#include "recording_ui_fixture.h"
#include "store/database.h"
#include "store/queries.h"

#include <QPushButton>
#include <QTableView>

using namespace taktora;
using taktora::test::RecordingUiTest;

namespace {

using Deltas = std::vector<std::optional<double>>;

} // namespace

TEST_F(RecordingUiTest, TwoCyclesOfThreeStepsAreStoredTapByTapAndSummarised) {
    const Id id = createSessionWithSteps(3);
    makeView(id);
    go();
    ASSERT_TRUE(panel().recorder().isRecording());
    EXPECT_TRUE(panel().isRefreshing());

    // Each tap is stored before the next one: check the store after every tap.
    const std::vector<double> taps = {1000, 2000, 3000, 1500, 2500, 3500};
    // Tap i belongs to cycle i / 3 and step i % 3. For example tap 4 is step 1 of cycle 1 and must
    // already be stored as 2500 before tap 5.
    for (std::size_t i = 0; i < taps.size(); ++i) {
        tapAfter(taps[i]);
        const int cycle = int(i / 3);
        const Deltas stored = deltas(i % 3);
        ASSERT_GT(stored.size(), std::size_t(cycle));
        EXPECT_EQ(stored[std::size_t(cycle)], taps[i]) << "tap " << i;
        EXPECT_EQ(cursor().currentCycle(), cycle);
        EXPECT_EQ(cursor().activeStepIndex(), int(i % 3));
    }
    // The measurement is the step's own duration, starting at 0.
    const StepList steps = readSteps(db(), id);
    // Step 1's cycle-1 time is kept as {0, 2500, 2500}, the duration counted from 0 rather than
    // from the start of the run.
    EXPECT_EQ(steps[1]->measurements[1], (Measurement{0, 2500, 2500}));

    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(panel().recorder().isDone());
    EXPECT_FALSE(panel().isRefreshing());
    EXPECT_EQ(deltas(0), (Deltas{1000, 1500}));
    EXPECT_EQ(deltas(1), (Deltas{2000, 2500}));
    EXPECT_EQ(deltas(2), (Deltas{3000, 3500}));
    EXPECT_EQ(cursor().totalCycles(), 2);
    // After Stop the two full cycles remain and the current cycle is back at 0.
    EXPECT_EQ(cursor().currentCycle(), 0);

    // The analysis shows the stored times.
    ASSERT_TRUE(view->analysisSection()->isVisible());
    const SummaryFigures& f = view->summaryTable()->figures();
    // The average cycle adds up each step's mean: (1000+1500)/2 + (2000+2500)/2 + (3000+3500)/2 =
    // 1250 + 2250 + 3250 = 6750. The fastest possible cycle adds up each step's minimum,
    // 1000+2000+3000 = 6000, and the saving is 6750 − 6000 = 750.
    EXPECT_DOUBLE_EQ(f.displayed.averageCycleMs, 1250 + 2250 + 3250);
    EXPECT_DOUBLE_EQ(f.displayed.fastestPossibleMs, 6000);
    EXPECT_DOUBLE_EQ(f.displayed.savingsMs, 750);
    ASSERT_GE(f.cycleTotalsMs.size(), 2u);
    // Cycle totals: cycle 0 is 1000+2000+3000 = 6000 and cycle 1 is 1500+2500+3500 = 7500.
    EXPECT_DOUBLE_EQ(f.cycleTotalsMs[0], 6000);
    EXPECT_DOUBLE_EQ(f.cycleTotalsMs[1], 7500);

    // The cycle results: the highest cycle first, the best one marked.
    ASSERT_TRUE(view->cycleResults()->isVisible());
    const auto* model = view->cycleResults()->model();
    EXPECT_EQ(model->rowCount(), view->controller().cyclesShown());
    // The bottom row holds cycle "1", so the rows run from the highest cycle down. Its 6.00s total
    // is the fastest, so its column 1 carries the success colour.
    const int bottom = model->rowCount() - 1;
    EXPECT_EQ(model->index(bottom, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model->index(bottom, 4).data().toString(), QStringLiteral("6.00s"));
    EXPECT_EQ(model->index(bottom - 1, 4).data().toString(), QStringLiteral("7.50s"));
    EXPECT_EQ(model->index(bottom, 1).data(Qt::ForegroundRole).value<QColor>(), theme::colors().success);
}

// A run is timed for 800 ms, paused for 10000 ms, resumed, and then tapped after 200 ms more.
TEST_F(RecordingUiTest, PanelButtonsAreNoTapsAndPausedTimeDoesNotCount) {
    makeView(createSessionWithSteps(3));
    go();
    now += 800;
    QTest::mouseClick(panel().pauseButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(panel().recorder().isPaused());
    EXPECT_FALSE(panel().isRefreshing()) << "no refresh while paused";
    EXPECT_EQ(panel().recorder().currentStep(), 0) << "the pause button is no tap";
    now += 10000;
    QTest::mouseClick(panel().pauseButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(panel().isRefreshing());
    tapAfter(200);
    // 800 + 200 = 1000; the 10000 ms spent paused is not counted.
    EXPECT_EQ(deltas(0)[0], 1000.0) << "the pause is left out of the step";
    // Clicking a panel button must leave the focus on the panel, so pedal keys still arrive.
    EXPECT_TRUE(panel().hasFocus()) << "after a button the pedal keys still reach the panel";
}

// Two steps and five taps: cycle 0 is 1000, 1100; cycle 1 is 1200, 1300; step 0 of cycle 2 is
// 1400. Destroying the view mid-run and starting again moves only the two whole cycles into one
// archived recording and clears the current times.
TEST_F(RecordingUiTest, GoOnTimesWithAnUnfinishedCycleArchivesTheCompleteCycles) {
    const Id id = createSessionWithSteps(2);
    makeView(id);
    go();
    for (double ms : {1000, 1100, 1200, 1300, 1400})
        tapAfter(ms); // two cycles and the first step of a third
    view.reset();     // leaving the page mid-run: every closed step is already stored
    // The open third cycle's first time was already stored before the view went away.
    EXPECT_EQ(deltas(0)[2], 1400.0);

    makeView(id);
    go();
    const StepList steps = readSteps(db(), id);
    for (const auto& s : steps) {
        ASSERT_EQ(s->previousRecordings.size(), 1u);
        EXPECT_EQ(s->previousRecordings[0].size(), 2u) << "only whole cycles go to the archive";
        EXPECT_TRUE(std::none_of(s->measurements.begin(), s->measurements.end(),
                                 [](auto& m) { return m.has_value(); }));
    }
    EXPECT_EQ(steps[0]->previousRecordings[0][1]->deltaMs, 1200);
    EXPECT_EQ(cursor().currentCycle(), 0);
    // The fresh run has no taps yet; the cursor counts its open first cycle.
    EXPECT_EQ(cursor().totalCycles(), 1);

    tapAfter(900);
    EXPECT_EQ(deltas(0)[0], 900.0) << "the new recording starts in cycle 1";

    // One archive and the current recording.
    RecordingSelector* selector = view->recordingSelector();
    ASSERT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->accessibleName(), QStringLiteral("2 recordings"));
    selector->openList();
    QStringList entries;
    for (auto* b : selector->list()->findChildren<QPushButton*>())
        entries << b->text();
    selector->closeList();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Recording 1"), QStringLiteral("Current recording")}));
}

// Two steps, four taps: cycle 0 is 1000, 2000 and cycle 1 is 3000, 4000. The next go() archives
// them, and one tap starts the current recording. Showing archive 0 then disables Go and fills the
// summary from the archive.
TEST_F(RecordingUiTest, ArchiveOnDisplayFeedsTheSummaryAndBlocksGo) {
    const Id id = createSessionWithSteps(2);
    makeView(id);
    go();
    for (double ms : {1000, 2000, 3000, 4000})
        tapAfter(ms);
    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    panel().pressAgain();
    settle();
    go(); // archives the two cycles
    tapAfter(500);

    view->controller().showRecording(0);
    settle();
    EXPECT_EQ(view->recordingSelector()->accessibleName(), QStringLiteral("Recording 1"));
    EXPECT_FALSE(panel().goButton()->isEnabled()) << "no start while an archive is on display";
    EXPECT_EQ(view->controller().cyclesShown(), 2);
    const SummaryFigures& f = view->summaryTable()->figures();
    // Step means (1000+3000)/2 = 2000 and (2000+4000)/2 = 3000 add up to 5000; the minima 1000 +
    // 2000 give the fastest cycle.
    EXPECT_DOUBLE_EQ(f.displayed.averageCycleMs, 2000 + 3000) << "the archive's figures";
    EXPECT_DOUBLE_EQ(f.displayed.fastestPossibleMs, 1000 + 2000);
}

// With two steps, taps 0 to 5 (1000 to 1005) fill three cycles and tap 6 (1006) is step 0 of the
// fourth. Stop drops that unfinished fourth cycle's time from the store, and the table still shows
// five cycle columns for three complete cycles.
TEST_F(RecordingUiTest, StopInCycleFourDropsItsTimesAndKeepsFiveCyclesShown) {
    const Id id = createSessionWithSteps(2);
    makeView(id);
    go();
    for (int i = 0; i < 7; ++i)
        tapAfter(1000 + i); // three cycles and one step of the fourth
    EXPECT_EQ(deltas(0)[3], 1006.0) << "stored at once";
    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(deltas(0).size(), 3u);
    EXPECT_EQ(deltas(1).size(), 3u);
    EXPECT_EQ(cursor().totalCycles(), 3);
    EXPECT_EQ(view->controller().cyclesShown(), 5);
    EXPECT_EQ(panel().recorder().completedCycles().size(), 3u);
}

TEST_F(RecordingUiTest, AStoreFailureShowsAnErrorAtOnceAndTheRunGoesOn) {
    const Id id = createSessionWithSteps(3);
    makeView(id);
    go();
    // Set up so the first tap's write fails, as the missing deltas(0)[0] below confirms.
    db().failWriteAfter(1);
    tapAfter(1000);
    EXPECT_TRUE(hasErrorToast()) << "the lost time is reported at once";
    // The error names the lost duration, 1000 ms shown as "1.00s".
    EXPECT_TRUE(toaster.toasts().back().message.contains(QStringLiteral("1.00s")));
    EXPECT_TRUE(panel().recorder().isRecording());
    EXPECT_EQ(panel().recorder().currentStep(), 1);
    EXPECT_FALSE(deltas(0)[0].has_value());

    tapAfter(2000);
    EXPECT_EQ(deltas(1)[0], 2000.0) << "the next time is stored again";
}

// A session with no steps offers five steps per cycle, and after go() the store holds them as nr 0
// to 4 named "Step 1" to "Step 5".
TEST_F(RecordingUiTest, ASessionWithoutStepsGetsFiveDefaultSteps) {
    const Id id = createSessionWithSteps(0);
    makeView(id);
    EXPECT_EQ(panel().recorder().stepsPerCycle(), 5);
    go();
    const StepList steps = readSteps(db(), id);
    ASSERT_EQ(steps.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(steps[std::size_t(i)]->nr, i);
        EXPECT_EQ(steps[std::size_t(i)]->name, QStringLiteral("Step %1").arg(i + 1));
    }
    tapAfter(700);
    EXPECT_EQ(deltas(0)[0], 700.0) << "the new steps take times at once";
}

// With failing writes the default steps are not written in part. Either all five are stored or
// none, and the recorder stays Idle with an error toast.
TEST_F(RecordingUiTest, AFailingStartKeepsTheRecorderIdle) {
    const Id id = createSessionWithSteps(0);
    makeView(id);
    db().failWriteAfter(3);
    go();
    EXPECT_EQ(panel().recorder().state(), RecorderState::Idle);
    EXPECT_TRUE(hasErrorToast());
    EXPECT_TRUE(readSteps(db(), id).empty()) << "all or nothing";
}
