/*
 * Drives StopwatchPage through its widgets in a shown window: cycles mode with its local step
 * list, counters and recorder panel, and simple lap mode with its save form. The fixture wires a
 * temporary store, a toaster, a router and a recording cursor into ShellServices, and it replaces
 * the page's clock with the member now. Tests therefore advance time by adding to now before each
 * click or tap. Saved results are checked by reading sessions and steps back from the database and
 * by looking at the router's current path.
 */
#include "../store/store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/recorder_panel.h"
#include "stopwatch/template_picker_model.h"
#include "stopwatch/ui/cycles_stopwatch.h"
#include "stopwatch/ui/lap_stopwatch_view.h"
#include "stopwatch/ui/local_steps_widget.h"
#include "stopwatch/ui/save_session_form.h"
#include "stopwatch/ui/stopwatch_page.h"
#include "stopwatch/ui/template_list_view.h"
#include "stopwatch/ui/template_picker.h"
#include "store/preferences.h"
#include "store/queries.h"
#include "store/step_templates.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace taktora::test {
namespace {

class StopwatchPageTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
    // Destroys the page explicitly before any other fixture member is torn down.
    void TearDown() override { page.reset(); }

    StopwatchPage& makePage() {
        page = std::make_unique<StopwatchPage>(services, *store.db);
        // The lambda captures this rather than a copy of now, so every later change to now reaches
        // the page.
        page->setClock([this] { return now; });
        page->resize(1100, 900);
        page->show();
        settle();
        return *page;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void click(QPushButton* b) {
        // A click is only sent to a visible button; the assertion's message names the button that
        // failed, and it returns from click alone, not from the test.
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    bool hasErrorToast() const {
        for (const Toast& t : toaster.toasts())
            if (t.kind == ToastKind::Error)
                return true;
        return false;
    }
    // Three laps at 10.00 s, 25.50 s and 31.00 s, then stopped.
    LapStopwatchView& threeLaps() {
        makePage().showSimpleMode(true);
        LapStopwatchView& simple = *page->simpleMode();
        click(simple.startButton());
        for (double at : {10000.0, 15500.0, 5500.0}) {
            now += at;
            click(simple.lapButton());
        }
        click(simple.stopButton());
        return simple;
    }

    TempStore store;
    Toaster toaster{[] { return qint64(0); }};
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    // Only differences reach the recorded times, which start at 0; Measurement{0, 4321, 4321}
    // below is one example.
    double now = 50000;
    std::unique_ptr<StopwatchPage> page;
};

TEST_F(StopwatchPageTest, OpensInCyclesModeWithFiveStepsAndFiveCycles) {
    makePage();
    EXPECT_FALSE(page->isSimpleMode());
    const LocalStepList& steps = page->cyclesMode()->steps();
    // The default five steps are matched by the recorder's steps per cycle.
    EXPECT_EQ(steps.steps().size(), 5u);
    EXPECT_EQ(page->cyclesMode()->recorderPanel()->recorder().stepsPerCycle(), 5);
    EXPECT_EQ(page->cyclesMode()->order(),
              (QStringList{QStringLiteral("steps"), QStringLiteral("results"), QStringLiteral("analyse")}));
}

TEST_F(StopwatchPageTest, LapsBecomeStepsOfANewSession) {
    LapStopwatchView& simple = threeLaps();
    // 31.00 s is the sum 10000 + 15500 + 5500 ms; stopping right after the last lap leaves the
    // clock there.
    EXPECT_EQ(simple.clockLabel()->text(), QStringLiteral("00:31.00"));
    EXPECT_EQ(simple.clockLabel()->accessibleName(), QStringLiteral("Stopwatch"));
    click(simple.saveAsButton());
    ASSERT_TRUE(simple.form()->isVisible());
    // Either outcome passes: the name field has focus, or no widget has focus at all in this
    // window.
    EXPECT_TRUE(simple.form()->processField()->hasFocus() || !QApplication::focusWidget());
    ASSERT_EQ(simple.form()->stepFields().size(), 3u);
    // Unnamed laps are prefilled as "Step N", so the third field reads "Step 3".
    EXPECT_EQ(simple.form()->stepFields()[2]->text(), QStringLiteral("Step 3"));
    // Save stays disabled until a process name is entered.
    EXPECT_FALSE(simple.form()->saveButton()->isEnabled()) << "no name yet";
    simple.form()->processField()->setText(QStringLiteral("Assembly"));
    simple.form()->stepFields()[0]->setText(QStringLiteral("Pick"));
    click(simple.form()->saveButton());

    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(sessions[0].id));
    const StepList steps = readSteps(*store.db, sessions[0].id);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->name, QStringLiteral("Pick"));
    EXPECT_EQ(steps[0]->measurements[0]->deltaMs, 10000);
    EXPECT_EQ(steps[1]->measurements[0]->deltaMs, 15500);
    // The third lap's measurement is 25500 to 31000, a delta of 5500, read as start, end and
    // delta.
    EXPECT_EQ(steps[2]->measurements[0], (Measurement{25500, 31000, 5500}));
}

TEST_F(StopwatchPageTest, AFailedSaveKeepsTheFormAndLeavesNoSession) {
    LapStopwatchView& simple = threeLaps();
    click(simple.saveAsButton());
    simple.form()->processField()->setText(QStringLiteral("Assembly"));
    store.db->failWriteAfter(3); // the first step
    click(simple.form()->saveButton());
    // Write failures are cleared right after the click so the checks below can read the store.
    store.db->failWriteAfter(0);
    // Not even the session row survives, so the writes made before the failing step were undone as
    // well.
    EXPECT_TRUE(readSessions(*store.db).empty());
    EXPECT_TRUE(simple.form()->isVisible());
    EXPECT_EQ(simple.form()->saveButton()->text(), QStringLiteral("Save"));
    // The form is left ready for another try with its normal label and an enabled button.
    EXPECT_TRUE(simple.form()->saveButton()->isEnabled());
    EXPECT_TRUE(hasErrorToast());
    // The router stays at "/" because navigation only follows a successful save.
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
}

TEST_F(StopwatchPageTest, ResetClearsTimeLapsAndTheForm) {
    LapStopwatchView& simple = threeLaps();
    click(simple.saveAsButton());
    click(simple.resetButton());
    EXPECT_EQ(simple.clockLabel()->text(), QStringLiteral("00:00.00"));
    EXPECT_TRUE(simple.stopwatch().laps().empty());
    EXPECT_FALSE(simple.form()->isVisible());
    // After a reset the reset button and the lap list are hidden again, along with the form.
    EXPECT_FALSE(simple.resetButton()->isVisible());
    EXPECT_FALSE(simple.lapList()->isVisible());
}

TEST_F(StopwatchPageTest, ATemplateOfEightStepsReplacesTheFiveAndSetsTheCounter) {
    makePage();
    CyclesStopwatch& cycles = *page->cyclesMode();
    click(cycles.stepsWidget()->templatesToggle());
    TemplatePicker* picker = cycles.stepsWidget()->picker();
    ASSERT_NE(picker, nullptr);
    // No built-in template has eight steps: the user saved one.
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight.append(QStringLiteral("Station %1").arg(i));
    saveStepTemplate(*store.db, QStringLiteral("Eight"), eight);
    settle();
    TemplatePickerModel& model = picker->model();
    TemplateListView* list = picker->list();
    // The user group follows the built-in groups, so its first template is found by looking up the
    // group's header row.
    const QModelIndex mine = model.index(model.headerRow(TemplateCategory::User) + 1);
    list->scrollTo(mine);
    // Clicks the centre of the row's visual rect after scrolling it into view, as a user would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(mine).center());
    settle();
    // The step count, the step list and the recorder's steps per cycle all follow the template's
    // eight entries, and the picker closes.
    EXPECT_EQ(cycles.steps().stepCount(), 8);
    ASSERT_EQ(cycles.steps().steps().size(), 8u);
    EXPECT_EQ(cycles.steps().steps()[7].name, QStringLiteral("Station 8"));
    EXPECT_EQ(cycles.recorderPanel()->recorder().stepsPerCycle(), 8);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(StopwatchPageTest, StepCounterButtonsFollowTheRules) {
    makePage();
    CyclesStopwatch& cycles = *page->cyclesMode();
    for (int i = 0; i < 4; ++i)
        click(cycles.stepCounter()->decreaseButton());
    EXPECT_EQ(cycles.steps().stepCount(), 1);
    EXPECT_FALSE(cycles.stepCounter()->decreaseButton()->isEnabled());
    click(cycles.cycleCounter()->increaseButton());
    click(cycles.cycleCounter()->increaseButton());
    // Two increases from the default five cycles give seven, and each step gets one measurement
    // slot per cycle.
    EXPECT_EQ(cycles.steps().cycleCount(), 7);
    EXPECT_EQ(cycles.steps().steps()[0].measurements.size(), 7u);
}

// Finds per-step buttons by their accessible name because they have no accessor; returns null when
// nothing matches.
QPushButton* buttonNamed(QWidget* root, const QString& accessibleName) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->accessibleName() == accessibleName)
            return b;
    return nullptr;
}

TEST_F(StopwatchPageTest, ASingleMeasurementLandsInTheSelectedCycle) {
    makePage();
    CyclesStopwatch& cycles = *page->cyclesMode();
    QPushButton* measure = buttonNamed(cycles.stepsWidget(), QStringLiteral("Measure step 2"));
    ASSERT_NE(measure, nullptr);
    click(measure);
    // While step 2 is being measured, the measure buttons of the other steps are disabled.
    EXPECT_FALSE(buttonNamed(cycles.stepsWidget(), QStringLiteral("Measure step 1"))->isEnabled());
    now += 4321;
    click(buttonNamed(cycles.stepsWidget(), QStringLiteral("Stop measurement step 2")));
    // The single measurement goes into cycle 0, the selected one, and starts at 0.
    EXPECT_EQ(cycles.steps().steps()[1].measurements[0], (Measurement{0, 4321, 4321}));
    EXPECT_TRUE(cycles.stepsWidget()->resetAllButton()->isVisible());
    click(cycles.stepsWidget()->resetAllButton());
    EXPECT_FALSE(cycles.steps().hasMeasurements());
}

TEST_F(StopwatchPageTest, ARecorderRunFillsTheLocalStepsAndLocksTheCounters) {
    makePage();
    CyclesStopwatch& cycles = *page->cyclesMode();
    RecorderPanel& panel = *cycles.recorderPanel();
    panel.pressGo();
    settle();
    EXPECT_TRUE(cycles.steps().isRecording());
    EXPECT_FALSE(cycles.stepCounter()->increaseButton()->isEnabled());
    // Gaps of 1000 to 6000 ms: with five steps per cycle, tap five ends step 5 of cycle 0 at 5000,
    // and tap six ends step 1 of cycle 1 at 6000, which moves the selection to cycle 1.
    for (int i = 0; i < 6; ++i) {
        now += 1000 * (i + 1);
        panel.tap();
        settle();
    }
    EXPECT_EQ(cycles.steps().steps()[4].measurements[0]->deltaMs, 5000);
    EXPECT_EQ(cycles.steps().steps()[0].measurements[1]->deltaMs, 6000);
    EXPECT_EQ(cycles.steps().selectedCycle(), 1);
    panel.pressStop();
    settle();
    EXPECT_FALSE(cycles.steps().isRecording());
    // Stopping a run unlocks the counters and sets the selected cycle back to 0.
    EXPECT_EQ(cycles.steps().selectedCycle(), 0);
    EXPECT_TRUE(cycles.stepCounter()->increaseButton()->isEnabled());
}

TEST_F(StopwatchPageTest, ACompletedRunSavesAsANewSession) {
    makePage();
    CyclesStopwatch& cycles = *page->cyclesMode();
    RecorderPanel& panel = *cycles.recorderPanel();
    panel.pressGo();
    settle();
    // Seven taps of 1000 ms: five complete the first cycle and two only begin the second, so one
    // completed cycle is saved.
    for (int i = 0; i < 7; ++i) {
        now += 1000;
        panel.tap();
        settle();
    }
    panel.pressStop();
    settle();
    QPushButton* saveAs = buttonNamed(&panel, QStringLiteral("Save as recording"));
    ASSERT_NE(saveAs, nullptr);
    click(saveAs);
    SaveSessionForm& form = *cycles.saveForm();
    ASSERT_TRUE(form.isVisible());
    ASSERT_EQ(form.stepFields().size(), 5u);
    EXPECT_EQ(form.stepFields()[0]->text(), QStringLiteral("Step 1")) << "not the names typed into the list";
    form.processField()->setText(QStringLiteral("Line 4"));
    click(form.saveButton());
    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(sessions[0].id));
    const StepList steps = readSteps(*store.db, sessions[0].id);
    ASSERT_EQ(steps.size(), 5u);
    ASSERT_EQ(steps[0]->measurements.size(), 1u) << "one completed cycle";
    EXPECT_EQ(steps[4]->measurements[0]->deltaMs, 1000);
}

TEST_F(StopwatchPageTest, TheWidgetOrderIsRememberedAndABadOneIgnored) {
    // moveWidget puts "analyse" in front of "steps".
    makePage().cyclesMode()->moveWidget(QStringLiteral("analyse"), QStringLiteral("steps"));
    const QStringList moved{QStringLiteral("analyse"), QStringLiteral("steps"), QStringLiteral("results")};
    EXPECT_EQ(page->cyclesMode()->order(), moved);
    page.reset();
    // A freshly built page reads the moved order back from the preferences.
    EXPECT_EQ(makePage().cyclesMode()->order(), moved);

    page.reset();
    // A stored order that lacks one of the three widgets is rejected, and "steps" comes first
    // again instead of "analyse".
    store.prefs.setValue(PrefKey::TimesWidgetOrder, QStringLiteral(R"(["steps","results"])"));
    EXPECT_EQ(makePage().cyclesMode()->order().first(), QStringLiteral("steps"));
}

} // namespace
} // namespace taktora::test
