/*
 * These tests drive a RecorderPanel that stands on its own, without a RecordingView. Setup builds
 * it over the fixture's services with the hand-moved clock and plans 3 steps over 2 cycles. It
 * also collects each stepDone duration into `sent`. press() delivers key events straight to the
 * panel, so the tests check which keys tap, pause or do nothing in each recorder state. Other
 * tests cover when the panel refreshes and how a failing start handler leaves it idle with a
 * toast.
 */
#include "recording_ui_fixture.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace taktora;
using taktora::test::RecordingUiTest;

namespace {

// A panel on its own, as the stopwatch hosts use it.
class PanelTest : public RecordingUiTest {
protected:
    // The base SetUp runs first so the language is English before the panel builds its texts. The
    // clock lambda reads `now` on every call, so tests advance time by adding to it.
    void SetUp() override {
        RecordingUiTest::SetUp();
        recorderPanel = std::make_unique<RecorderPanel>(services);
        recorderPanel->setClock([this] { return now; });
        recorderPanel->setStepsPerCycle(3);
        recorderPanel->setCycleCount(2);
        recorderPanel->resize(800, 420);
        recorderPanel->show();
        connect();
    }
    void TearDown() override {
        // The panel is released before the base teardown runs.
        recorderPanel.reset();
        RecordingUiTest::TearDown();
    }
    void connect() {
        // Only the duration, the third argument, is kept; the two ints are ignored.
        QObject::connect(recorderPanel.get(), &RecorderPanel::stepDone,
                         [this](int, int, double ms) { sent.push_back(ms); });
    }
    void press(int key, bool autoRepeat = false) {
        // The event carries no text, and its auto-repeat flag is set the way a held key reports
        // it. It goes to the panel itself, not to the focused widget.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(recorderPanel.get(), &event);
    }

    std::unique_ptr<RecorderPanel> recorderPanel;
    std::vector<double> sent;
};

class TapKeyTest : public PanelTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(TapKeyTest, KeyTapsWhileRecordingButNotWhenHeldOrIdle) {
    // Each pedal key from the parameter list runs through this test once.
    const int key = GetParam();
    press(key);
    EXPECT_EQ(recorderPanel->recorder().state(), RecorderState::Idle) << "a key does not start a run";

    recorderPanel->pressGo();
    EXPECT_TRUE(recorderPanel->hasFocus() || !recorderPanel->isActiveWindow())
        << "GO hands the focus to the panel";
    // The first tap comes 1200 ms after GO, so 1200 ms is sent.
    now += 1200;
    press(key);
    EXPECT_EQ(recorderPanel->recorder().currentStep(), 1);
    EXPECT_EQ(sent, (std::vector<double>{1200}));

    now += 900;
    // The repeat arrives 900 ms in and is ignored. The next real press 100 ms later sends 1000 ms,
    // so the repeat did not restart the step's timing.
    press(key, true);
    EXPECT_EQ(recorderPanel->recorder().currentStep(), 1) << "a held pedal repeats; repeats are no taps";
    now += 100;
    press(key);
    EXPECT_EQ(sent, (std::vector<double>{1200, 1000}));
}

INSTANTIATE_TEST_SUITE_P(PedalKeys, TapKeyTest,
                         ::testing::Values(int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter),
                                           int(Qt::Key_PageDown)));

TEST_F(PanelTest, PTogglesPauseAndOtherKeysDoNothing) {
    // Timeline: 500 ms running, 5000 ms paused, 300 ms running. The only value sent is 800 ms, so
    // paused time is not counted. Space while paused, and A and Page Up while running, send
    // nothing.
    recorderPanel->pressGo();
    now += 500;
    press(Qt::Key_P);
    EXPECT_TRUE(recorderPanel->recorder().isPaused());
    EXPECT_EQ(recorderPanel->pauseButton()->text(), QStringLiteral("▶ Resume"));
    now += 5000;
    press(Qt::Key_Space);
    EXPECT_EQ(recorderPanel->recorder().currentStep(), 0) << "no taps while paused";
    press(Qt::Key_P);
    EXPECT_FALSE(recorderPanel->recorder().isPaused());
    press(Qt::Key_A);
    press(Qt::Key_PageUp);
    now += 300;
    press(Qt::Key_PageDown);
    EXPECT_EQ(sent, (std::vector<double>{800}));
}

TEST_F(PanelTest, TheTooltipNamesTheKeysInTheCurrentLanguage) {
    // The tooltip is checked after a language switch without rebuilding the panel.
    EXPECT_TRUE(recorderPanel->toolTip().contains(QStringLiteral("Page Down")));
    EXPECT_TRUE(recorderPanel->toolTip().contains(QStringLiteral("foot pedal")));
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_TRUE(recorderPanel->toolTip().contains(QStringLiteral("Bild ab")));
    EXPECT_TRUE(recorderPanel->toolTip().contains(QStringLiteral("Fußschalter")));
    EXPECT_EQ(recorderPanel->stopButton()->text(), QStringLiteral("⏹ Stopp"));
    EXPECT_EQ(recorderPanel->stopButton()->accessibleName(), QStringLiteral("⏹ Stopp"));
}

TEST_F(PanelTest, RefreshRunsOnlyWhileAVisibleRunIsGoing) {
    EXPECT_FALSE(recorderPanel->isRefreshing());
    recorderPanel->pressGo();
    EXPECT_TRUE(recorderPanel->isRefreshing());
    recorderPanel->hide();
    EXPECT_FALSE(recorderPanel->isRefreshing()) << "no refresh for a screen that is not shown";
    recorderPanel->show();
    EXPECT_TRUE(recorderPanel->isRefreshing());
    // Six taps fill the planned 3 steps × 2 cycles, so stopping leaves the recorder done.
    for (int i = 0; i < 6; ++i) {
        now += 400;
        recorderPanel->tap();
    }
    recorderPanel->pressStop();
    EXPECT_TRUE(recorderPanel->recorder().isDone());
    EXPECT_FALSE(recorderPanel->isRefreshing());
    EXPECT_FALSE(recorderPanel->goButton()->isVisible()) << "Done shows its own controls";
    recorderPanel->pressAgain();
    EXPECT_TRUE(recorderPanel->goButton()->isVisible());
    EXPECT_TRUE(recorderPanel->goButton()->isEnabled());
}

TEST_F(PanelTest, AHostThatFailsToPrepareKeepsThePanelIdle) {
    // The handler's error message is shown as the last toast, and the run never leaves Idle.
    recorderPanel->setRecordingStartHandler([](int, int) -> bool { throw Error(std::string("disk full")); });
    recorderPanel->pressGo();
    EXPECT_EQ(recorderPanel->recorder().state(), RecorderState::Idle);
    EXPECT_FALSE(recorderPanel->isRefreshing());
    ASSERT_FALSE(toaster.toasts().empty());
    EXPECT_EQ(toaster.toasts().back().message, QStringLiteral("disk full"));
}
