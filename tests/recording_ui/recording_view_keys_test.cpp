// A foot pedal or presenter remote sends Space, Enter and Page Down: while a
// run is going they must time steps, never press the button that has focus.
#include "app/dialogs.h"
#include "recording/recording_controller.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording_ui_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace taktora;
using taktora::test::RecordingUiTest;

namespace {

// Presses and releases `key` on whatever has the focus, as the pedal does.
void pedal(int key) {
    // A failed assertion here ends only this helper; gtest still marks the calling test failed,
    // but its loop keeps going.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key(key));
}

// name becomes the test-name suffix through the generator at the end of the instantiation, so it
// must be unique and a valid identifier. focus picks, from the built view, the control that holds
// the focus during the taps.
struct FocusCase {
    const char* name;
    int key;
    std::function<QWidget*(RecordingView&)> focus;
};

class PedalKeyTest : public RecordingUiTest, public ::testing::WithParamInterface<FocusCase> {};

// Each case arms a three-step run, puts the focus on one control and taps its key six times, 1000
// ms apart and 100 ms longer each time. The taps must only close steps: two full cycles, the step
// list unchanged and the cycle counter untouched.
TEST_P(PedalKeyTest, TapsWhateverButtonHasTheFocus) {
    const FocusCase& c = GetParam();
    // Three steps per cycle, so taps 0 to 2 fill cycle 0 and taps 3 to 5 fill cycle 1.
    const Id id = createSessionWithSteps(3);
    makeView(id);
    go();
    ASSERT_TRUE(panel().isArmed());
    QWidget* focus = c.focus(*view);
    // TabFocusReason gives the control focus the way keyboard navigation would, so it takes keys
    // as a user's focused button does.
    focus->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focus->hasFocus());
    for (int i = 0; i < 6; ++i) {
        // The gap before tap i is 1000 + 100·i ms: 1000, 1100, …, 1500. Tap 3 closes step 0 of
        // cycle 1 after 1300 ms, which is the value checked below.
        now += 1000 + 100 * i;
        pedal(c.key);
        // Lets the event each tap queued be handled before the clock moves on, so every tap gets
        // its own time.
        settle();
    }
    EXPECT_EQ(panel().recorder().completedCycles().size(), 2u) << "six taps: two cycles of three steps";
    EXPECT_EQ(readSteps(db(), id).size(), 3u) << "no step added or deleted";
    EXPECT_EQ(deltas(0)[1], 1300.0);
    EXPECT_EQ(cursor().totalCycles(), 2) << "the cycle counter was not pressed";
}

// One case for each kind of control a pedal key could press: the add-step button, a row's measure
// button, the cycle counter, a cycle tab and the panel's stop button.
INSTANTIATE_TEST_SUITE_P(
    Table, PedalKeyTest,
    ::testing::Values(
        FocusCase{"SpaceOnAddStep", Qt::Key_Space, [](RecordingView& v) { return v.addStepButton(); }},
        // The application presses a focused button on Enter; while armed the pedal wins.
        FocusCase{"EnterOnAddStep", Qt::Key_Return, [](RecordingView& v) { return v.addStepButton(); }},
        FocusCase{"SpaceOnMeasure", Qt::Key_Space,
                  [](RecordingView& v) { return v.stepList()->rows()[1]->measureButton(); }},
        FocusCase{"EnterOnCycleCounter", Qt::Key_Return,
                  [](RecordingView& v) { return v.cycleCounter()->increaseButton(); }},
        FocusCase{"PageDownOnCycleTab", Qt::Key_PageDown,
                  [](RecordingView& v) { return v.cycleSelector()->tab(2); }},
        FocusCase{"SpaceOnStopButton", Qt::Key_Space,
                  [](RecordingView& v) { return v.recorderPanel()->stopButton(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first half runs with the run armed. A focused line edit keeps Space and letters as text,
// while P on a focused button toggles pause. The second half checks that after Stop the same Space
// press on the add-step button works as a button again.
TEST_F(RecordingUiTest, ATextFieldKeepsItsKeysAndPPausesElsewhere) {
    const Id id = createSessionWithSteps(2);
    makeView(id);
    go();
    QLineEdit* name = view->stepList()->rows()[0]->nameEdit();
    name->setFocus(Qt::MouseFocusReason);
    // Puts the cursor at the end so the keys append: "Step 1", then " ", then "A".
    name->setCursorPosition(name->text().size());
    // Time passes first, so a Space taken as a tap would close step 0 and move currentStep off 0.
    now += 1000;
    QTest::keyClick(name, Qt::Key_Space);
    QTest::keyClicks(name, QStringLiteral("A"));
    settle();
    EXPECT_EQ(name->text(), QStringLiteral("Step 1 A")) << "typing a name is typing";
    EXPECT_EQ(panel().recorder().currentStep(), 0);

    view->addStepButton()->setFocus();
    pedal(Qt::Key_P);
    EXPECT_TRUE(panel().recorder().isPaused());
    pedal(Qt::Key_P);
    EXPECT_FALSE(panel().recorder().isPaused());

    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(panel().isArmed());
    // Empties the add-step field before the press; the press must then add a step, 2 → 3.
    view->addStepField()->clear();
    view->addStepButton()->setFocus();
    pedal(Qt::Key_Space);
    settle();
    EXPECT_EQ(readSteps(db(), id).size(), 3u) << "after the run a button is a button again";
}

// No run is armed, so Space presses the focused measure button as an ordinary button. Measuring
// then moves the focus to the row's Stop, so a second Space ends the measurement instead of
// reaching Delete. Afterwards the focus returns to Measure.
TEST_F(RecordingUiTest, MeasureHandsTheFocusToStopNeverToDelete) {
    const Id id = createSessionWithSteps(2);
    makeView(id);
    StepRow* row = view->stepList()->rows()[1];
    row->measureButton()->setFocus(Qt::TabFocusReason);
    pedal(Qt::Key_Space);
    settle();
    ASSERT_TRUE(view->controller().measuring().isMeasuring());
    EXPECT_TRUE(row->stopButton()->hasFocus())
        << "focus: " << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_FALSE(row->deleteButton()->hasFocus());

    now += 1500;
    pedal(Qt::Key_Space); // stops: the focused control is Stop
    settle();
    // Row 1's measurement lands in its cycle 0 slot as the 1500 ms that passed.
    EXPECT_EQ(deltas(1)[0], 1500.0);
    EXPECT_EQ(readSteps(db(), id).size(), 2u);
    EXPECT_TRUE(row->measureButton()->hasFocus());
}

// A step that holds a time needs a confirmation that names it, with the confirm button labelled
// "Delete". A step with no times is deleted without a question.
TEST_F(RecordingUiTest, DeletingAStepWithTimesAsksFirstNamingIt) {
    const Id id = createSessionWithSteps(3);
    const StepList steps = readSteps(db(), id);
    // Gives step 1 a time of 900 ms in cycle 0, so deleting it must ask first.
    setMeasurement(db(), steps[1]->id, 0, Measurement{0, 900, 900});
    renameStep(db(), steps[1]->id, QStringLiteral("Screw lid"));
    makeView(id);

    dialogs::TestAnswers answers;
    // Queues the answer for the next question; false cancels the deletion.
    answers.answer(false);
    QTest::mouseClick(view->stepList()->rows()[1]->deleteButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("Screw lid")));
    EXPECT_EQ(answers.asked()[0].confirmLabel, QStringLiteral("Delete"));
    EXPECT_EQ(readSteps(db(), id).size(), 3u) << "cancelled";

    answers.answer(true);
    QTest::mouseClick(view->stepList()->rows()[1]->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(readSteps(db(), id).size(), 2u);

    // An untimed step goes without a question.
    QTest::mouseClick(view->stepList()->rows()[1]->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(answers.count(), 2);
    EXPECT_EQ(readSteps(db(), id).size(), 1u);
}

// While armed, the delete button, the drag handle and the step counter's decrease button are
// disabled. Stop enables delete and drag again; the decrease button is not checked after Stop.
TEST_F(RecordingUiTest, WhileARunIsGoingRowsCannotBeDeletedOrDragged) {
    makeView(createSessionWithSteps(3));
    go();
    StepRow* row = view->stepList()->rows()[2];
    EXPECT_FALSE(row->deleteButton()->isEnabled());
    EXPECT_FALSE(row->dragHandle()->isEnabled());
    EXPECT_FALSE(view->stepCounter()->decreaseButton()->isEnabled());
    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(row->deleteButton()->isEnabled());
    EXPECT_TRUE(row->dragHandle()->isEnabled());
}

} // namespace
