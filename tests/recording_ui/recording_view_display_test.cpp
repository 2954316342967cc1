// What the recording view shows after the steps change under it, and what it
// hands to assistive technology.
#include "app/dialogs.h"
#include "recording/recording_controller.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/recording_selector.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording_ui_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace taktora;
using taktora::test::RecordingUiTest;

namespace {

// Every accessible name below `root`, depth first.
void collectNames(QAccessibleInterface* root, QStringList& names, int depth = 0) {
    // A null interface ends the recursion, and the depth cap of 40 bounds the walk.
    if (!root || depth > 40)
        return;
    names << root->text(QAccessible::Name);
    for (int i = 0; i < root->childCount(); ++i)
        collectNames(root->child(i), names, depth + 1);
}

} // namespace

TEST_F(RecordingUiTest, CycleResultsFollowTheirStepsAfterADelete) {
    const Id id = createSessionWithSteps(4);
    makeView(id);
    go();
    // Cycle 1 totals 1 + 2 + 3 + 4 = 10 s and cycle 2 totals 1.5 + 2.5 + 3.5 + 4.5 = 12 s.
    for (double ms : {1000, 2000, 3000, 4000, 1500, 2500, 3500, 4500})
        tapAfter(ms);
    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(panel().recorder().isDone());
    const CycleResultsModel* model = view->cycleResults()->model();
    // Model rows are in reverse cycle order, so the last row holds cycle 1.
    const int firstCycle = model->rowCount() - 1;
    ASSERT_EQ(model->index(firstCycle, 5).data().toString(), QStringLiteral("10.00s"));

    dialogs::TestAnswers answers;
    // The answer confirms the delete question that the button asks.
    answers.answer(true);
    QTest::mouseClick(view->stepList()->rows()[2]->deleteButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(readSteps(db(), id).size(), 3u);
    // Columns are the cycle number, three steps and the total. Removing step 3 takes 3 s from
    // cycle 1 (10 → 7 s) and 3.5 s from cycle 2 (12 → 8.5 s).
    ASSERT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Step 4"));
    EXPECT_EQ(model->index(firstCycle, 3).data().toString(), QStringLiteral("4.00s")) << "step 4's own time";
    EXPECT_EQ(model->index(firstCycle, 4).data().toString(), QStringLiteral("7.00s"))
        << "the total without it";
    EXPECT_EQ(model->index(firstCycle - 1, 4).data().toString(), QStringLiteral("8.50s"));
    EXPECT_FALSE(panel().recorder().isDone()) << "the done panel's totals went with the step";
}

TEST_F(RecordingUiTest, RowsCarryTheirCurrentNumbersAfterADeleteAndAMove) {
    const Id id = createSessionWithSteps(4);
    makeView(id);
    // Deleting row 1 leaves "Step 1", "Step 3" and "Step 4". Moving the first onto the second then
    // gives "Step 3", "Step 1", "Step 4".
    QTest::mouseClick(view->stepList()->rows()[1]->deleteButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(view->controller().moveStep(readSteps(db(), id)[0]->id, readSteps(db(), id)[1]->id));
    settle();
    const auto& rows = view->stepList()->rows();
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const StepRow* row = rows[std::size_t(i)];
        const QString human = QString::number(i + 1);
        // The name field's accessible name uses the zero-based index, while the placeholder and
        // the other labels use i + 1.
        EXPECT_EQ(row->nameEdit()->placeholderText(), QStringLiteral("Step ") + human) << i;
        EXPECT_EQ(row->nameEdit()->accessibleName(), QStringLiteral("Name for step %1").arg(i)) << i;
        EXPECT_EQ(row->deleteButton()->accessibleName(), QStringLiteral("Delete step ") + human) << i;
        EXPECT_EQ(row->timeLabel()->accessibleName(), QStringLiteral("Time of step ") + human) << i;
    }
    EXPECT_EQ(rows[0]->nameEdit()->text(), QStringLiteral("Step 3"));
}

TEST_F(RecordingUiTest, LoweringTheCyclesBelowTheSelectedOneMarksTheLastTab) {
    const Id id = createSessionWithSteps(2);
    const StepList steps = readSteps(db(), id);
    // Step 1 gets an empty list and a single time of 1234 ms in slot 4. With 8 cycles, tab 7 is
    // selected, and three decreases bring the count down to 5.
    setStepTimes(db(), steps[0]->id, test::rec({}), std::nullopt);
    setMeasurement(db(), steps[0]->id, 4, Measurement{0, 1234, 1234});
    cursor().setTotalCycles(8);
    makeView(id);
    QTest::mouseClick(view->cycleSelector()->tab(7), Qt::LeftButton);
    settle();
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(view->cycleCounter()->decreaseButton(), Qt::LeftButton);
    settle();
    CycleSelector* tabs = view->cycleSelector();
    ASSERT_EQ(tabs->count(), 5);
    int marked = 0;
    for (int c = 0; c < tabs->count(); ++c)
        marked += tabs->tab(c)->isChecked() ? 1 : 0;
    EXPECT_EQ(marked, 1);
    // The selection falls to the last remaining tab, 4, whose time 1234 ms shows as "1.23s".
    EXPECT_TRUE(tabs->tab(4)->isChecked());
    EXPECT_EQ(view->stepList()->rows()[0]->timeLabel()->text(), QStringLiteral("1.23s"));
}

TEST_F(RecordingUiTest, TabsChosenByAssistiveTechnologySelectTheirCycle) {
    makeView(createSessionWithSteps(2));
    CycleSelector* tabs = view->cycleSelector();
    QStringList actions;
    for (const QString& name :
         QAccessible::queryAccessibleInterface(tabs->tab(0))->actionInterface()->actionNames()) {
        if (name == QAccessibleActionInterface::toggleAction() ||
            name == QAccessibleActionInterface::pressAction())
            actions << name;
    }
    ASSERT_FALSE(actions.isEmpty());
    int target = 4;
    for (const QString& action : actions) {
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(tabs->tab(target));
        ASSERT_TRUE(tab && tab->actionInterface());
        tab->actionInterface()->doAction(action);
        QTest::qWait(150); // a pressed button clicks after a short animation
        settle();
        EXPECT_EQ(cursor().currentCycle(), target) << action.toStdString();
        int marked = 0;
        for (int c = 0; c < tabs->count(); ++c)
            marked += tabs->tab(c)->isChecked() ? 1 : 0;
        EXPECT_EQ(marked, 1) << action.toStdString();
        --target;
    }
}

TEST_F(RecordingUiTest, TimesAndRecordingEntriesReachAssistiveTechnology) {
    const Id id = createSessionWithSteps(2);
    const StepList steps = readSteps(db(), id);
    // 12345 ms shows as "12.35s". The archive of 900 ms gives the list a "Recording 1" entry.
    setStepTimes(db(), steps[1]->id, test::rec({12345}), std::vector<MeasurementList>{test::rec({900})});
    makeView(id);
    QLabel* time = view->stepList()->rows()[1]->timeLabel();
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(time);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text(QAccessible::Description).contains(QStringLiteral("12.35s")) ||
                label->text(QAccessible::Name).contains(QStringLiteral("12.35s")));

    RecordingSelector* selector = view->recordingSelector();
    selector->openList();
    settle();
    QStringList names;
    collectNames(QAccessible::queryAccessibleInterface(view->window()), names);
    EXPECT_TRUE(names.contains(QStringLiteral("Recording 1")));
    EXPECT_TRUE(names.contains(QStringLiteral("Rename Recording 1")));
    EXPECT_TRUE(names.contains(QStringLiteral("Current recording")));

    // Escape closes the list and hands the focus back to the selector.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(selector->isListOpen());
    EXPECT_TRUE(selector->hasFocus());
}

TEST_F(RecordingUiTest, RenamingAnArchiveAsksThroughTheSeam) {
    const Id id = createSessionWithSteps(1);
    setStepTimes(db(), readSteps(db(), id)[0]->id, test::rec({}),
                 std::vector<MeasurementList>{test::rec({900})});
    makeView(id);
    dialogs::TestAnswers answers;
    // The answer has padding; the stored name and the controller's name are the trimmed text.
    answers.answer(std::optional<QString>(QStringLiteral("  Night shift ")));
    view->renameRecording(0);
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Rename recording:"));
    EXPECT_EQ(readSession(db(), id)->recordingNames.value_or(QStringList()),
              QStringList{QStringLiteral("Night shift")});
    EXPECT_EQ(view->controller().archiveNames(), QStringList{QStringLiteral("Night shift")});
}
