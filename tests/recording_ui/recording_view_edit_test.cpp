/*
 * These tests edit a session through RecordingView and check the database afterwards. The helpers
 * read back step names and `nr` values in stored order, and fill() writes a step's times as JSON
 * through updateStep, bypassing the view. The cases cover renumbering after a delete, dragging
 * untimed steps and scrolling near the window edge, and measuring a single step into a gap or the
 * selected cycle. They also cover reset-all, the cycle and step counters, names stored while
 * typing, and when the measuring controls appear.
 */
#include "app/dialogs.h"
#include "recording/recording_actions.h"
#include "recording/recording_controller.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording_ui_fixture.h"
#include "store/database.h"
#include "store/queries.h"
#include "store/record_codec.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace taktora;
using taktora::test::RecordingUiTest;

namespace {

std::vector<int> numbers(Database& db, Id session) {
    std::vector<int> out;
    for (const auto& s : readSteps(db, session))
        out.push_back(s->nr);
    return out;
}

QStringList names(Database& db, Id session) {
    QStringList out;
    for (const auto& s : readSteps(db, session))
        out << s->name;
    return out;
}

void fill(Database& db, Id stepId, std::vector<std::optional<double>> times) {
    MeasurementList list;
    for (auto t : times)
        list.push_back(t ? std::optional<Measurement>(Measurement{0, *t, *t}) : std::nullopt);
    updateStep(db, stepId, Json{{"measurements", measurementListToJson(list)}});
}

} // namespace

TEST_F(RecordingUiTest, DeletingTheSecondOfFourStepsRenumbersTheRest) {
    const Id id = createSessionWithSteps(4);
    makeView(id);
    QTest::mouseClick(view->stepList()->rows()[1]->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(names(db(), id),
              (QStringList{QStringLiteral("Step 1"), QStringLiteral("Step 3"), QStringLiteral("Step 4")}));
    // `nr` values close up after the delete, from 0 to 2.
    EXPECT_EQ(numbers(db(), id), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view->stepList()->rows().size(), 3u);
}

TEST_F(RecordingUiTest, DraggingMovesUntimedStepsOnly) {
    const Id id = createSessionWithSteps(4);
    const StepList before = readSteps(db(), id);
    fill(db(), before[3]->id, {1500});
    makeView(id);
    auto rows = view->stepList()->rows();
    EXPECT_FALSE(rows[3]->dragHandle()->isEnabled()) << "a timed step keeps its place";

    // Drag step 1 by its handle onto step 3.
    QTest::mousePress(rows[0]->dragHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    // The third handle's position is mapped into the first handle's coordinates, so the move and
    // release are sent to the widget that got the press.
    const QPoint target =
        rows[0]->dragHandle()->mapFromGlobal(rows[2]->dragHandle()->mapToGlobal(QPoint(5, 5)));
    QTest::mouseMove(rows[0]->dragHandle(), target);
    EXPECT_EQ(view->stepList()->dropTarget(), before[2]->id);
    QTest::mouseRelease(rows[0]->dragHandle(), Qt::LeftButton, {}, target);
    settle();
    EXPECT_EQ(names(db(), id), (QStringList{QStringLiteral("Step 2"), QStringLiteral("Step 3"),
                                            QStringLiteral("Step 1"), QStringLiteral("Step 4")}));
    EXPECT_EQ(numbers(db(), id), (std::vector<int>{0, 1, 2, 3}));
    // After the drop, "Step 1" takes the place of the step it was dropped on, index 2.
    EXPECT_EQ(view->stepList()->draggedStep(), 0) << "the drag state ends with the drop";

    // Onto the timed step: refused, nothing written.
    EXPECT_FALSE(view->controller().moveStep(before[0]->id, before[3]->id));
    // Moving either onto or away from the timed step is refused, in both directions.
    EXPECT_FALSE(view->controller().moveStep(before[3]->id, before[0]->id));
    EXPECT_EQ(names(db(), id).last(), QStringLiteral("Step 4"));
}

TEST_F(RecordingUiTest, DraggingNearTheWindowEdgeScrollsTenPixelsPerMove) {
    const Id id = createSessionWithSteps(12);
    QScrollArea page;
    page.setWidgetResizable(true);
    // The page takes ownership of the view through setWidget. The page is 500 px tall and starts
    // scrolled to 300.
    auto* ownView = new RecordingView(services, db(), id);
    page.setWidget(ownView);
    page.resize(900, 500);
    page.show();
    settle();
    QScrollBar* bar = page.verticalScrollBar();
    bar->setValue(300);
    QWidget* handle = ownView->stepList()->rows()[1]->dragHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    auto moveTo = [&](int windowY) {
        QTest::mouseMove(handle, handle->mapFromGlobal(page.mapToGlobal(QPoint(450, windowY))));
    };
    moveTo(250);
    EXPECT_EQ(bar->value(), 300) << "away from the edges nothing scrolls";
    // The moves at y 470 and 480 are 30 and 20 px from the bottom edge, within 80, so each scrolls
    // 10 px: 300 → 320. y 40 is near the top and scrolls back 10 px to 310.
    moveTo(500 - 30);
    moveTo(500 - 20);
    EXPECT_EQ(bar->value(), 320) << "each move within 80 px of the bottom edge";
    moveTo(40);
    EXPECT_EQ(bar->value(), 310) << "and of the top edge";
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(page.mapToGlobal(QPoint(450, 40))));
    EXPECT_EQ(ownView->stepList()->draggedStep(), 0);
}

TEST_F(RecordingUiTest, SingleStepMeasuringFillsTheFirstGapOrReplacesTheSelectedCycle) {
    const Id id = createSessionWithSteps(2);
    const StepList steps = readSteps(db(), id);
    // Step 1 has a gap at slot 1, and step 2 is full. Cycle 2 is selected.
    fill(db(), steps[0]->id, {1000, std::nullopt, 3000});
    fill(db(), steps[1]->id, {1, 2, 3, 4, 5});
    cursor().setCurrentCycle(2);
    makeView(id);

    StepRow* first = view->stepList()->rows()[0];
    StepRow* second = view->stepList()->rows()[1];
    QTest::mouseClick(first->measureButton(), Qt::LeftButton);
    EXPECT_FALSE(second->measureButton()->isEnabled()) << "one step at a time";
    now += 2345;
    QTest::mouseClick(first->stopButton(), Qt::LeftButton);
    settle();
    // The 2345 ms goes into slot 1, the first gap, rather than into the selected cycle.
    EXPECT_EQ(deltas(0), (std::vector<std::optional<double>>{1000, 2345, 3000})) << "the first empty slot";

    QTest::mouseClick(second->measureButton(), Qt::LeftButton);
    now += 777;
    QTest::mouseClick(second->stopButton(), Qt::LeftButton);
    settle();
    // No gap is left, so 777 ms replaces the selected cycle 2 and shows rounded as "0.78s".
    EXPECT_EQ(deltas(1), (std::vector<std::optional<double>>{1, 2, 777, 4, 5}))
        << "all full: the selected cycle";
    EXPECT_EQ(cursor().currentCycle(), 2) << "measuring leaves the cursor alone";
    EXPECT_EQ(second->timeLabel()->text(), QStringLiteral("0.78s"));

    QTest::mouseClick(second->measureButton(), Qt::LeftButton);
    now += 5000;
    QTest::mouseClick(second->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(deltas(1)[2], 777.0) << "cancel discards";
}

TEST_F(RecordingUiTest, ResetAllKeepsArchivesAndListLengths) {
    const Id id = createSessionWithSteps(2);
    const StepList steps = readSteps(db(), id);
    fill(db(), steps[0]->id, {1000, 2000, std::nullopt, std::nullopt});
    // Step 2 gets one archived recording with a single empty slot; it must survive the reset.
    updateStep(db(), steps[1]->id, Json{{"previousRecordings", Json::array({Json::array({nullptr})})}});
    makeView(id);
    ASSERT_TRUE(view->resetAllButton()->isVisible());
    dialogs::TestAnswers answers;
    answers.answer(true);
    view->resetAll();
    settle();
    const StepList after = readSteps(db(), id);
    // The four slots stay, now all empty, so the list keeps its length.
    EXPECT_EQ(after[0]->measurements, MeasurementList(4));
    EXPECT_EQ(after[1]->previousRecordings.size(), 1u);
    EXPECT_EQ(cursor().totalCycles(), 1);
    EXPECT_FALSE(view->resetAllButton()->isVisible()) << "no current times left";
}

TEST_F(RecordingUiTest, CycleCounterStopsAtThreeWhileAtLeastFiveAreShown) {
    makeView(createSessionWithSteps(2));
    CounterBox* cycles = view->cycleCounter();
    // The stored total is 3 while the counter shows 5. After four presses it reads 7 (3 → 7), so
    // the presses counted up from the stored 3.
    EXPECT_EQ(cursor().totalCycles(), 3);
    EXPECT_FALSE(cycles->decreaseButton()->isEnabled());
    EXPECT_EQ(cycles->valueLabel()->text(), QStringLiteral("5"));
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(cycles->increaseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(cycles->valueLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(panel().recorder().cycleCount(), 7) << "the recorder plans the cycles shown";
    EXPECT_EQ(view->cycleSelector()->count(), 7);

    // "+" of the selector adds a cycle and selects it.
    QTest::mouseClick(view->cycleSelector()->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->cycleSelector()->count(), 8);
    EXPECT_EQ(cursor().currentCycle(), 7);
    EXPECT_TRUE(view->cycleSelector()->tab(7)->isChecked());
}

TEST_F(RecordingUiTest, StepCounterAndAddLineAddDefaultNamedSteps) {
    const Id id = createSessionWithSteps(2);
    makeView(id);
    // The step counter adds "Step 3". The typed name is stored trimmed, and the blank entry takes
    // the default name for position 5.
    QTest::mouseClick(view->stepCounter()->increaseButton(), Qt::LeftButton);
    settle();
    QTest::keyClicks(view->addStepField(), QStringLiteral("  Fit cover  "));
    QTest::keyClick(view->addStepField(), Qt::Key_Return);
    settle();
    QTest::keyClick(view->addStepField(), Qt::Key_Return); // blank: the default name
    settle();
    EXPECT_EQ(names(db(), id),
              (QStringList{QStringLiteral("Step 1"), QStringLiteral("Step 2"), QStringLiteral("Step 3"),
                           QStringLiteral("Fit cover"), QStringLiteral("Step 5")}));
    EXPECT_EQ(numbers(db(), id), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(view->addStepField()->text().isEmpty());
    EXPECT_EQ(view->stepsCountLabel()->text(), QStringLiteral("5 / 150 Steps"));

    // "−" removes the last step only while it holds no time.
    fill(db(), readSteps(db(), id).back()->id, {900});
    settle();
    QTest::mouseClick(view->stepCounter()->decreaseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(readSteps(db(), id).size(), 5u);
}

TEST_F(RecordingUiTest, NamesAreStoredWhileTypingAndDefaultNamesFollowTheLanguage) {
    const Id id = createSessionWithSteps(0);
    addStep(db(), id, 0, QStringLiteral("Schritt 1"));
    addStep(db(), id, 1, QStringLiteral("Krok 2"));
    makeView(id);
    QLineEdit* first = view->stepList()->rows()[0]->nameEdit();
    // Stored names in another language's default pattern are shown as the current language's
    // default: "Schritt 1" and "Krok 2" appear as "Step 1" and "Step 2", and in German as "Schritt
    // 2".
    EXPECT_EQ(first->text(), QStringLiteral("Step 1"));
    EXPECT_EQ(view->stepList()->rows()[1]->nameEdit()->text(), QStringLiteral("Step 2"));
    EXPECT_EQ(first->accessibleName(), QStringLiteral("Name for step 0"));
    EXPECT_EQ(first->placeholderText(), QStringLiteral("Step 1"));

    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    settle();
    EXPECT_EQ(view->stepList()->rows()[1]->nameEdit()->text(), QStringLiteral("Schritt 2"));

    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Sort"));
    EXPECT_EQ(names(db(), id).first(), QStringLiteral("Sort")) << "every change is stored at once";
    // The tags are not kept; the stored name becomes "Sort parts".
    QTest::keyClicks(first, QStringLiteral(" <b>parts</b>"));
    EXPECT_EQ(names(db(), id).first(), QStringLiteral("Sort parts"));
}

TEST_F(RecordingUiTest, MeasuringControlsNeedAWideWindowAndTheCurrentRecording) {
    const Id id = createSessionWithSteps(2);
    updateStep(db(), readSteps(db(), id)[0]->id,
               Json{{"previousRecordings", Json::array({Json::array({nullptr})})}});
    makeView(id, 1000);
    StepRow* row = view->stepList()->rows()[0];
    // The measure button shows at 1000 px wide and hides at 600 px. It stays hidden at full width
    // while an archive is shown, and adding a cycle is disabled then too.
    EXPECT_TRUE(row->measureButton()->isVisibleTo(view.get()));
    view->resize(600, 900);
    settle();
    EXPECT_FALSE(row->measureButton()->isVisibleTo(view.get()));
    view->resize(1000, 900);
    view->controller().showRecording(0);
    settle();
    EXPECT_FALSE(row->measureButton()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->cycleSelector()->addButton()->isEnabled());
}
