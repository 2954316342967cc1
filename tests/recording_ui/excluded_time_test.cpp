// A single disturbed time can be excluded from the step row and from the
// cycle results table and counted again; it stays visible, struck through,
// and every figure leaves it out. Possible outliers are only marked.
#include "app/theme.h"
#include "recording/duration_format.h"
#include "recording/recording_controller.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording/ui/summary_table.h"
#include "recording_ui_fixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

using namespace taktora;
using taktora::test::rec;
using taktora::test::RecordingUiTest;

namespace {

// Ctrl+Shift+X toggles whether the current time counts, both in a step row and in the cycle
// results table. The tests send it as a key sequence to whichever widget has focus.
const QKeySequence kExcludeKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_X);

// A right click at `pos` of `target`, delivered as the platform does.
void rightClick(QWidget* target, const QPoint& pos) {
    // The event carries the local position and also the screen position that a real click would
    // carry. sendEvent hands it to the target at once, bypassing the event queue.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
}

// The open context menu below `owner` and its one entry.
QAction* openMenuEntry(QWidget* owner) {
    // Of all menus named "timeMenu" below `owner`, the last visible one wins, so hidden menus left
    // by earlier clicks are skipped. The function returns null when no such menu is open or when
    // it holds other than one action, so the caller's ASSERT_NE catches both cases.
    QMenu* found = nullptr;
    for (QMenu* menu : owner->findChildren<QMenu*>(QStringLiteral("timeMenu"))) {
        if (menu->isVisible())
            found = menu;
    }
    if (!found || found->actions().size() != 1)
        return nullptr;
    return found->actions().front();
}

// Every time menu below the owner is closed, visible or not. The final processEvents lets the
// close and the reactivation take effect before the next check.
void closeMenus(QWidget* owner) {
    for (QMenu* menu : owner->findChildren<QMenu*>(QStringLiteral("timeMenu")))
        menu->close();
    // The offscreen platform leaves no window active after a popup.
    owner->window()->activateWindow();
    QApplication::processEvents();
}

// Reads the steps fresh from the database, so the answer reflects stored state rather than what a
// widget shows. A cycle past the end of the list, or an empty slot, counts as not excluded. A bad
// step index throws from at().
bool storedExcluded(Database& db, Id session, std::size_t step, int cycle) {
    const StepList steps = readSteps(db, session);
    const MeasurementList& list = steps.at(step)->measurements;
    return cycle < int(list.size()) && list[std::size_t(cycle)] && list[std::size_t(cycle)]->excluded;
}

class ExcludedTimeTest : public RecordingUiTest {
protected:
    // Two steps with five stored cycles; the second step's fourth slot is empty.
    Id seededSession() {
        const Id id = createSessionWithSteps(2);
        const StepList steps = readSteps(db(), id);
        // Step 1's fifth time, 30 s, lies far above its other four. Cycle index 1 (10.2 s) is the
        // time the first test excludes.
        setStepTimes(db(), steps[0]->id, rec({10000, 10200, 9900, 10100, 30000}));
        setStepTimes(db(), steps[1]->id, rec({2000, 2000, 2000, test::kEmpty, 2000}));
        return id;
    }

    // Rows come from the view's step list in display order; at() throws when the view has fewer
    // rows.
    StepRow* row(std::size_t i) { return view->stepList()->rows().at(i); }

    void selectCycle(int cycle) {
        // Choosing the cycle through the controller makes every row show that cycle's times;
        // settle lets the queued refresh reach the widgets.
        view->controller().chooseCycle(cycle);
        settle();
    }

    // A run of one step through the recorder, timed 10, 10.2, 9.9, 10.1 and 30 s.
    Id recordedOutlierRun() {
        // Each tapAfter advances the hand-moved clock by its argument before tapping, so each
        // stored time equals the milliseconds passed in. The stop click ends the run.
        const Id id = createSessionWithSteps(1);
        makeView(id);
        go();
        for (double ms : {10000, 10200, 9900, 10100, 30000})
            tapAfter(ms);
        QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
        settle();
        return id;
    }

    // Three steps over two cycles through the recorder: totals 6.0 s and 7.5 s.
    Id recordedRun() {
        // With three steps per cycle the six taps fill cycle 1 with 1, 2 and 3 s and cycle 2 with
        // 1.5, 2.5 and 3.5 s.
        const Id id = createSessionWithSteps(3);
        makeView(id);
        go();
        for (double ms : {1000, 2000, 3000, 1500, 2500, 3500})
            tapAfter(ms);
        QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
        settle();
        return id;
    }

    QTableView* table() { return view->cycleResults()->table(); }
    const CycleResultsModel* model() { return view->cycleResults()->model(); }
    QModelIndex cell(int cycle, int column) {
        // Model rows run in reverse cycle order, so cycle 0 sits in the last row. With two rows,
        // cycle 0 maps to row 1 and cycle 1 to row 0. Column 0 holds the cycle number, the step
        // times follow, and the total comes last (column 4 with three steps).
        return model()->index(model()->rowCount() - 1 - cycle, column);
    }
};

TEST_F(ExcludedTimeTest, StepRowExcludesTheSelectedTimeAndCountsItAgain) {
    const Id id = seededSession();
    makeView(id);
    selectCycle(1);
    StepRow* first = row(0);
    // Taken before the exclusion, so the change can be checked as a difference.
    const double averageBefore = view->summaryTable()->figures().displayed.averageCycleMs;

    // The click lands on the middle of the time label itself; the second click below proves the
    // rest of the row works too.
    rightClick(first->timeLabel(), first->timeLabel()->rect().center());
    QAction* entry = openMenuEntry(first);
    ASSERT_NE(entry, nullptr) << "a right click on the time opens the menu";
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->text(), QStringLiteral("Exclude this time"));
    entry->trigger();
    closeMenus(first);
    settle();

    EXPECT_TRUE(storedExcluded(db(), id, 0, 1));
    EXPECT_EQ(first->timeLabel()->text(), QStringLiteral("10.20s")) << "the time stays visible";
    EXPECT_TRUE(first->timeLabel()->font().strikeOut());
    EXPECT_EQ(first->timeLabel()->accessibleDescription(), QStringLiteral("10.20s, excluded"));
    const double averageAfter = view->summaryTable()->figures().displayed.averageCycleMs;
    // Only step 1 changes: its mean goes from 60200 / 5 = 12040 ms to 50000 / 4 = 12500 ms. The
    // average therefore rises by 460 ms and the expected difference is −460. Step 2 is untouched.
    EXPECT_DOUBLE_EQ(averageBefore - averageAfter,
                     (10000 + 10200 + 9900 + 10100 + 30000) / 5.0 - (10000 + 9900 + 10100 + 30000) / 4.0);

    // The row itself (outside the time) offers the same entry, now to take it back.
    rightClick(first, QPoint(4, first->height() / 2));
    entry = openMenuEntry(first);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Include this time again"));
    entry->trigger();
    closeMenus(first);
    settle();
    EXPECT_FALSE(storedExcluded(db(), id, 0, 1));
    EXPECT_FALSE(first->timeLabel()->font().strikeOut());
    EXPECT_EQ(first->timeLabel()->accessibleDescription(), QStringLiteral("10.20s"));
    // Including the time again brings back exactly the earlier average, not an approximation.
    EXPECT_DOUBLE_EQ(view->summaryTable()->figures().displayed.averageCycleMs, averageBefore);
}

TEST_F(ExcludedTimeTest, EntryIsOffForAnEmptySlotAndWhileAnArchiveIsShown) {
    const Id id = seededSession();
    const StepList steps = readSteps(db(), id);
    // Adds one archived recording holding 5000 ms for step 1, so showRecording(0) below has an
    // archive to show.
    setStepTimes(db(), steps[0]->id, steps[0]->measurements, std::vector<MeasurementList>{rec({5000})});
    makeView(id);
    // Cycle index 3 is the fourth slot: filled for step 1, test::kEmpty for step 2.
    selectCycle(3);
    EXPECT_TRUE(row(0)->excludeAction()->isEnabled());
    EXPECT_FALSE(row(1)->excludeAction()->isEnabled()) << "slot 4 of step 2 is empty";
    // Even on an empty slot the right click still opens the menu, but its single entry is
    // disabled.
    rightClick(row(1)->timeLabel(), QPoint(2, 2));
    QAction* entry = openMenuEntry(row(1));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled());
    closeMenus(row(1));

    view->controller().showRecording(0);
    settle();
    ASSERT_TRUE(view->controller().showsArchive());
    EXPECT_FALSE(row(0)->excludeAction()->isEnabled()) << "the row shows the current time, not the archive's";
    row(0)->nameEdit()->setFocus(Qt::TabFocusReason);
    // The shortcut is sent with the archive shown; slot 3 must stay unexcluded in storage.
    QTest::keySequence(row(0)->nameEdit(), kExcludeKeys);
    settle();
    EXPECT_FALSE(storedExcluded(db(), id, 0, 3));
}

TEST_F(ExcludedTimeTest, ShortcutInTheRowTogglesAndPedalKeysDoNothing) {
    const Id id = seededSession();
    makeView(id);
    selectCycle(2);
    QLineEdit* name = row(0)->nameEdit();
    name->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(name->hasFocus());
    // These are the keys the recorder treats as pedal taps. Each one is sent to the focused name
    // field and the stored flag is checked after every key, so none of them toggles the exclusion.
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageDown, Qt::Key_PageUp,
                    Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        QTest::keyClick(name, Qt::Key(key));
        settle();
        EXPECT_FALSE(storedExcluded(db(), id, 0, 2)) << "key " << key;
    }
    QTest::keySequence(name, kExcludeKeys);
    settle();
    EXPECT_TRUE(storedExcluded(db(), id, 0, 2));
    // The delete button also lies inside the row, so the same shortcut toggles the time back from
    // there. The step count check below shows the shortcut did not delete a step.
    row(0)->deleteButton()->setFocus(Qt::TabFocusReason);
    QTest::keySequence(row(0)->deleteButton(), kExcludeKeys);
    settle();
    EXPECT_FALSE(storedExcluded(db(), id, 0, 2)) << "anywhere in the row, and back";
    EXPECT_EQ(readSteps(db(), id).size(), 2u);
}

TEST_F(ExcludedTimeTest, TableExcludesACellAndTheCycleTotalFollows) {
    const Id id = recordedRun();
    ASSERT_TRUE(view->cycleResults()->isVisible());
    // Cycle 1's total is 1 + 2 + 3 = 6 s.
    ASSERT_EQ(cell(0, 4).data().toString(), QStringLiteral("6.00s"));
    ASSERT_EQ(cell(0, 1).data(Qt::ForegroundRole).value<QColor>(), theme::colors().success)
        << "cycle 1 is the best";

    const QModelIndex third = cell(0, 3);
    rightClick(table()->viewport(), table()->visualRect(third).center());
    QAction* entry = openMenuEntry(table());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    closeMenus(table());
    settle();

    // Arguments are step index 2 and cycle 0: only that stored time is excluded, and the same
    // step's cycle 2 time is not.
    EXPECT_TRUE(storedExcluded(db(), id, 2, 0));
    EXPECT_FALSE(storedExcluded(db(), id, 2, 1));
    EXPECT_EQ(cell(0, 3).data().toString(), QStringLiteral("3.00s")) << "still shown";
    EXPECT_TRUE(cell(0, 3).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(cell(0, 3).data(Qt::ForegroundRole).value<QColor>(), theme::colors().textMuted);
    EXPECT_EQ(cell(0, 3).data(Qt::AccessibleTextRole).toString(), QStringLiteral("3.00s, excluded"));
    // 6 s minus the excluded 3 s leaves 3 s. Cycle 2 keeps its 7.5 s.
    EXPECT_EQ(cell(0, 4).data().toString(), QStringLiteral("3.00s")) << "the total leaves it out";
    EXPECT_EQ(cell(1, 4).data().toString(), QStringLiteral("7.50s"));
    // Step 3's average now rests on its cycle 2 time alone, 3.5 s.
    EXPECT_FLOAT_EQ(float(view->summaryTable()->figures().stepStats[2].avgMs), 3500);

    // Ctrl+Shift+X on the current cell counts it again.
    table()->setFocus(Qt::TabFocusReason);
    // The earlier right click also made the cell current; the shortcut acts on the current cell,
    // so this precondition must hold.
    ASSERT_EQ(table()->currentIndex(), cell(0, 3)) << "the right click made it current";
    QTest::keySequence(table(), kExcludeKeys);
    settle();
    EXPECT_FALSE(storedExcluded(db(), id, 2, 0));
    EXPECT_FALSE(cell(0, 3).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(cell(0, 4).data().toString(), QStringLiteral("6.00s"));
}

TEST_F(ExcludedTimeTest, TableKeysWalkTheCellsButPedalKeysExcludeNothing) {
    const Id id = recordedRun();
    table()->setFocus(Qt::TabFocusReason);
    // The walk starts on cycle 2, step 1 and then moves with the arrow keys. Pedal keys are mixed
    // in, and none of them may exclude a time.
    table()->setCurrentIndex(cell(1, 1));
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageDown, Qt::Key_PageUp,
                    Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        QTest::keyClick(table(), Qt::Key(key));
        settle();
    }
    for (std::size_t s = 0; s < 3; ++s)
        for (int c = 0; c < 2; ++c)
            EXPECT_FALSE(storedExcluded(db(), id, s, c)) << s << "/" << c;

    // The total column and the cycle number hold no time of their own.
    table()->setCurrentIndex(cell(1, 4));
    // The action is disabled on the total and cycle-number columns and enabled on a step time
    // column.
    EXPECT_FALSE(view->cycleResults()->excludeAction()->isEnabled());
    table()->setCurrentIndex(cell(1, 0));
    EXPECT_FALSE(view->cycleResults()->excludeAction()->isEnabled());
    table()->setCurrentIndex(cell(1, 2));
    EXPECT_TRUE(view->cycleResults()->excludeAction()->isEnabled());
    EXPECT_EQ(view->cycleResults()->excludeAction()->text(), QStringLiteral("Exclude this time"));
}

TEST_F(ExcludedTimeTest, ExcludingTheBestCyclesTimesMovesTheBestMark) {
    const Id id = recordedRun();
    const StepList steps = readSteps(db(), id);
    // Without its 3.5 s cycle 2 totals 4.0 s, below cycle 1's 6.0 s.
    ASSERT_TRUE(view->controller().setTimeExcluded(steps[2]->id, 1, true));
    settle();
    EXPECT_EQ(cell(1, 4).data().toString(), QStringLiteral("4.00s"));
    // The success colour moves to cycle 2's row, and cycle 1 loses it.
    EXPECT_EQ(cell(1, 1).data(Qt::ForegroundRole).value<QColor>(), theme::colors().success);
    EXPECT_NE(cell(0, 1).data(Qt::ForegroundRole).value<QColor>(), theme::colors().success);
}

TEST_F(ExcludedTimeTest, AnOutlierIsMarkedButNotExcluded) {
    const Id id = recordedOutlierRun();
    ASSERT_EQ(model()->rowCount(), 5);
    const QString tip = QStringLiteral(
        "Possible outlier – more than three standard deviations from the mean of the other times");
    // Only cycle index 4 (30 s) carries the mark. The other four times, 10000, 10200, 9900 and
    // 10100 ms, have a mean of 10050 ms and a standard deviation of about 112 ms (population) or
    // 129 ms (sample). Three deviations reach at most about 10.44 s, far below 30 s. Tested
    // against its own four neighbours, 10200 ms faces a mean of 15000 ms with a large spread, so
    // it is not marked.
    for (int c = 0; c < 5; ++c) {
        const QModelIndex time = cell(c, 1);
        const bool outlier = c == 4;
        EXPECT_EQ(!time.data(Qt::DecorationRole).isNull(), outlier) << c;
        EXPECT_EQ(time.data(Qt::ToolTipRole).toString(), outlier ? tip : QString()) << c;
        EXPECT_FALSE(storedExcluded(db(), id, 0, c)) << c;
    }
    EXPECT_EQ(cell(4, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("30.00s, possible outlier"));
    // With one step, column 2 is the total, and it still includes the marked time.
    EXPECT_EQ(cell(4, 2).data().toString(), QStringLiteral("30.00s")) << "counted in its total";

    selectCycle(4);
    StepRow* only = row(0);
    // The row's mark follows the selected cycle: it shows at cycle 4 and hides at cycle 1.
    EXPECT_TRUE(only->outlierMark()->isVisibleTo(only));
    EXPECT_EQ(only->outlierMark()->accessibleName(), tip);
    EXPECT_EQ(only->timeLabel()->accessibleDescription(), QStringLiteral("30.00s, possible outlier"));
    selectCycle(1);
    EXPECT_FALSE(only->outlierMark()->isVisibleTo(only));

    // Once excluded it is no longer a candidate: the mark gives way to the strike.
    selectCycle(4);
    // The shortcut excludes cycle 4's time. After that the mark and the decoration disappear and
    // the strike-out takes their place.
    only->nameEdit()->setFocus(Qt::TabFocusReason);
    QTest::keySequence(only->nameEdit(), kExcludeKeys);
    settle();
    ASSERT_TRUE(storedExcluded(db(), id, 0, 4));
    EXPECT_FALSE(only->outlierMark()->isVisibleTo(only));
    EXPECT_TRUE(cell(4, 1).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(cell(4, 1).data(Qt::FontRole).value<QFont>().strikeOut());
}

TEST_F(ExcludedTimeTest, GermanTextsReachAssistiveTechnology) {
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    const Id id = seededSession();
    const StepList steps = readSteps(db(), id);
    // The exclusion is stored before the view exists, so the view must pick it up from the
    // database.
    ASSERT_TRUE(setMeasurementExcluded(db(), steps[0]->id, 1, true));
    makeView(id);
    selectCycle(1);
    // formatSeconds keeps the expectation tied to the app's own number format; only the suffix is
    // German.
    EXPECT_EQ(row(0)->timeLabel()->accessibleDescription(),
              formatSeconds(10200) + QStringLiteral(", ausgeschlossen"));
    // The time is already excluded, so the entry offers to include it again.
    EXPECT_EQ(row(0)->excludeAction()->text(), QStringLiteral("Einzelzeit wieder einbeziehen"));
    selectCycle(4);
    EXPECT_EQ(
        row(0)->outlierMark()->toolTip(),
        QStringLiteral("Möglicher Ausreißer – mehr als drei Standardabweichungen vom Mittel der übrigen "
                       "Zeiten"));
}

} // namespace
