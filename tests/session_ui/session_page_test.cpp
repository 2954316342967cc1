/*
 * Widget tests for SessionPage built on the shared session fixture. open builds and shows a page
 * for a session id, and each test then drives it with QTest clicks, key presses or direct store
 * writes, calling settle where the page has to catch up before widgets, router paths and stored
 * rows are checked. The tests cover the not-found view, the header and its edit form, the coaching
 * section and its reflection list, the leave guard a running recording puts on the router, the Tab
 * order through the recording view, and scrolling the focused table cell into view. Helpers create
 * timed sessions, start a recording on a clock the test controls, and record the widgets Tab
 * visits.
 */
#include "app/dialogs.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/summary_table.h"
#include "session/ui/session_coaching_section.h"
#include "session/ui/session_form.h"
#include "session/ui/session_page.h"
#include "session_fixture.h"
#include "store/queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace taktora {
namespace {

class SessionPageTest : public test::SessionUiTest {
protected:
    // Builds a fresh page for id over the fixture's services and store; assigning to page destroys
    // any page from an earlier call, so a test that opens several ids still holds one page.
    // Showing and activating the window lets keyboard focus land in it, which the Tab and Enter
    // tests rely on.
    SessionPage& open(Id id) {
        page = std::make_unique<SessionPage>(services, *store.db, id);
        page->resize(1000, 800);
        page->show();
        page->activateWindow();
        return *page;
    }
    // A session of `steps` steps, each timed in three cycles.
    Id timedSession(int steps) {
        const Id id = addSession(QStringLiteral("Assembly"));
        for (int s = 0; s < steps; ++s) {
            const Id step = addStep(*store.db, id, s, QStringLiteral("Step %1").arg(s + 1));
            // Step s gets 1000 + s, 1100 + s and 1200 + s, so step 1 holds 1001, 1101 and 1201.
            setStepTimes(*store.db, step, test::rec({1000.0 + s, 1100.0 + s, 1200.0 + s}));
        }
        return id;
    }
    RecorderPanel& startRecording() {
        // The recorder reads time from the member now, so a test advances its clock by changing
        // now, as in now += 1500 before a tap. open() must have been called first.
        page->recordingView()->setClock([this] { return now; });
        RecorderPanel& panel = *page->recordingView()->recorderPanel();
        panel.pressGo();
        settle();
        return panel;
    }
    // The widgets Tab visits from the back link on, in order.
    std::vector<QWidget*> tabWalk(int presses) {
        // Focus starts on the back link with a Tab reason; the result holds presses + 1 entries,
        // the back link first.
        page->backButton()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    }
    // Start value of the clock handed to the recorder in startRecording.
    double now = 1e6;
    std::unique_ptr<SessionPage> page;
};

TEST_F(SessionPageTest, UnknownIdShowsRecordingNotFound) {
    // Unknown, non-numeric, zero and negative ids all have to end on the not-found view; each open
    // replaces the previous page.
    for (const char* id : {"999", "abc", "0", "-3"}) {
        open(SessionPage::parseId(QString::fromLatin1(id)));
        EXPECT_TRUE(page->isShowingNotFound()) << id;
        EXPECT_EQ(page->notFoundLabel()->text(), QStringLiteral("Recording not found"));
        EXPECT_EQ(page->notFoundBackButton()->text(), QStringLiteral("Back"));
    }
    // The router is moved away from / first, so that the click visibly changes the route and Back
    // is shown to go to the overview rather than staying put.
    router.navigate(QStringLiteral("/calculator"));
    QTest::mouseClick(page->notFoundBackButton(), Qt::LeftButton);
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
}

TEST_F(SessionPageTest, HeaderAndEditForm) {
    const Id id = addSession(QStringLiteral("Assembly"), QStringLiteral("2026-03-04"), QStringLiteral("Anna"),
                             QStringLiteral("Ben"));
    open(id);
    ASSERT_FALSE(page->isShowingNotFound());
    EXPECT_EQ(page->titleButton()->accessibleName(), QStringLiteral("Assembly"));
    EXPECT_EQ(page->titleButton()->toolTip(), QStringLiteral("Edit"));
    // The subtitle joins date and employee with a middle dot; the coach appears only in the form.
    EXPECT_EQ(page->subtitleLabel()->text(), QStringLiteral("2026-03-04 · Anna"));
    EXPECT_EQ(page->editButton()->accessibleName(), QStringLiteral("Edit recording"));
    EXPECT_EQ(page->backButton()->text(), QStringLiteral("Back to overview"));

    // The title and the pencil toggle the same form: the title opens it here and the pencil closes
    // it again.
    QTest::mouseClick(page->titleButton(), Qt::LeftButton);
    SessionForm* form = page->editForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->processEdit()->text(), QStringLiteral("Assembly"));
    EXPECT_EQ(form->coachEdit()->text(), QStringLiteral("Ben"));
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Save"));
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    EXPECT_EQ(page->editForm(), nullptr) << "the pencil closes it again";

    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    form = page->editForm();
    ASSERT_NE(form, nullptr);
    form->processEdit()->setText(QStringLiteral("Packing"));
    // Clearing the employee must store an empty string and drop the dot part of the subtitle,
    // while the untouched coach keeps its value.
    form->employeeEdit()->clear();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_EQ(page->editForm(), nullptr);
    const auto stored = readSession(*store.db, id);
    EXPECT_EQ(stored->prozess, QStringLiteral("Packing"));
    EXPECT_EQ(stored->mitarbeiter, QString());
    EXPECT_EQ(stored->coach, QStringLiteral("Ben"));
    // The store holds the new values at once, but the header is only checked after settle lets the
    // page react to the change.
    settle();
    EXPECT_EQ(page->titleButton()->accessibleName(), QStringLiteral("Packing"));
    EXPECT_EQ(page->subtitleLabel()->text(), QStringLiteral("2026-03-04"));
}

TEST_F(SessionPageTest, CoachingNeedsATimeOfTheCurrentRecording) {
    const Id id = addSession(QStringLiteral("Assembly"));
    const Id stepId = addStep(*store.db, id, 0, QStringLiteral("Pick"));
    // Times only in an archived recording.
    store.db->update(
        "steps", stepId,
        Json{{"previousRecordings",
              Json::array({Json::array({Json{{"startMs", 0}, {"endMs", 900}, {"deltaMs", 900}}})})}});
    open(id);
    QPushButton* start = page->coachingSection()->startButton();
    // Only a time in the current recording counts, so the archived 900 ms time leaves the button
    // disabled.
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(start->toolTip(), QStringLiteral("Record at least one cycle first"));
    EXPECT_EQ(page->coachingSection()->noCoachingLabel()->text(),
              QStringLiteral("No coaching for this recording yet."));
    EXPECT_TRUE(page->coachingSection()->noCoachingLabel()->isVisibleTo(page.get()));

    // A time in cycle 0 of the current recording is enough to enable the button once the page has
    // settled.
    setMeasurement(*store.db, stepId, 0, Measurement{0, 1200, 1200});
    settle();
    ASSERT_TRUE(start->isEnabled());
    start->click();
    EXPECT_EQ(router.current().toString(), QStringLiteral("/coaching?sessionId=%1").arg(id));
}

TEST_F(SessionPageTest, ReflectionsNewestFirstWithFirstLinesCut) {
    const Id id = addSession(QStringLiteral("Assembly"));
    const QString longTarget = QString(80, QLatin1Char('x')) + QStringLiteral("\nsecond line");
    // The first line here is 80 characters long; its entry shows only the first 70 of them.
    store.db->insert("reflections", Json{{"date", "2026-03-01"},
                                         {"sessionId", id},
                                         {"targetState", toStd(longTarget)},
                                         {"createdAt", 100}});
    store.db->insert("reflections", Json{{"date", "2026-03-02"},
                                         {"sessionId", id},
                                         {"nextExperiment", "Try a tray\nmore"},
                                         {"createdAt", 200}});
    // Belongs to another session and must not be listed, although it is the newest.
    store.db->insert("reflections", Json{{"date", "2026-03-03"}, {"sessionId", id + 1}, {"createdAt", 300}});
    open(id);
    const auto& entries = page->coachingSection()->entries();
    ASSERT_EQ(entries.size(), 2u);
    // Entries follow createdAt in descending order (200 before 100); each shows the date, a label
    // and only the first line of the filled field, so the text after the line break of the
    // experiment is dropped.
    EXPECT_EQ(entries[0]->text(), QStringLiteral("2026-03-02\nExperiment: Try a tray"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("2026-03-01\nTarget: ") + QString(70, QLatin1Char('x')));
    EXPECT_FALSE(page->coachingSection()->noCoachingLabel()->isVisibleTo(page.get()));
    entries[0]->click(); // below the recording view, out of the visible part
    EXPECT_EQ(router.current().toString(), QStringLiteral("/coaching?sessionId=%1").arg(id));
}

TEST_F(SessionPageTest, DeletedWhileShownBecomesNotFound) {
    const Id id = addSession(QStringLiteral("Assembly"));
    open(id);
    ASSERT_FALSE(page->isShowingNotFound());
    // Deleting through the store rather than through the page shows that the page follows store
    // changes once settled.
    deleteSession(*store.db, id);
    settle();
    EXPECT_TRUE(page->isShowingNotFound());
}

TEST_F(SessionPageTest, LeavingARunningRecordingAsksFirstAndKeepsTheTimes) {
    const Id id = timedSession(2);
    // Putting the router on the session's own route lets the test see whether leaving was refused.
    router.navigate(QStringLiteral("/session/%1").arg(id));
    open(id);
    settle();
    RecorderPanel& panel = startRecording();
    // The clock moves 1500 ms before the tap so that a time is recorded; the steps read afterwards
    // are the baseline that the end of the test compares against.
    now += 1500;
    panel.tap();
    settle();
    const StepList before = readSteps(*store.db, id);

    // Dialog answers are queued in order: the first confirm is declined, which must keep both the
    // route and the recording.
    dialogs::TestAnswers answers;
    answers.answer(false);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].confirmLabel, QStringLiteral("Stop and leave"));
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(id)) << "kept recording";
    EXPECT_TRUE(panel.recorder().isRecording());

    // A paused recording still has to ask; this time the confirm is accepted, the navigation goes
    // through and the guard is removed.
    panel.togglePause();
    answers.answer(true);
    router.navigate(QStringLiteral("/calculator"));
    settle();
    EXPECT_EQ(answers.count(), 2) << "paused counts as running";
    EXPECT_EQ(router.current().path, QStringLiteral("/calculator"));
    EXPECT_FALSE(router.hasLeaveGuard());
    const StepList after = readSteps(*store.db, id);
    // Stopping on leave must neither drop the tapped time nor write new ones.
    for (std::size_t s = 0; s < after.size(); ++s)
        EXPECT_EQ(after[s]->measurements, before[s]->measurements) << "the stored times stay";
}

TEST_F(SessionPageTest, OnlyARunningRecordingGuardsLeaving) {
    const Id id = timedSession(2);
    open(id);
    RecorderPanel& panel = startRecording();
    // The guard exists only between GO and stop; pressAgain followed by a second start installs it
    // again.
    EXPECT_TRUE(router.hasLeaveGuard());
    panel.pressStop();
    settle();
    EXPECT_FALSE(router.hasLeaveGuard());
    panel.pressAgain();
    startRecording();
    EXPECT_TRUE(router.hasLeaveGuard());
    // Destroying the page must remove its guard, so the later navigation opens no dialog and
    // succeeds.
    page.reset();
    EXPECT_FALSE(router.hasLeaveGuard()) << "a page that is gone asks nothing";
    dialogs::TestAnswers answers;
    router.navigate(QStringLiteral("/calculator"));
    EXPECT_EQ(answers.count(), 0);
    EXPECT_EQ(router.current().path, QStringLiteral("/calculator"));
}

TEST_F(SessionPageTest, EnterPressesTheFocusedHeaderButton) {
    open(addSession(QStringLiteral("Assembly")));
    settle();
    // Return and keypad Enter both have to activate a focused header button: the pencil opens the
    // form, the title closes it, and the back link navigates to /.
    page->editButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->editButton(), Qt::Key_Return);
    ASSERT_NE(page->editForm(), nullptr);
    page->titleButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->titleButton(), Qt::Key_Enter);
    EXPECT_EQ(page->editForm(), nullptr);
    router.navigate(QStringLiteral("/calculator"));
    page->backButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->backButton(), Qt::Key_Return);
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
}

TEST_F(SessionPageTest, TabReachesGoSoonThenTheCyclesThenTheStepsAndLeavesTheTable) {
    open(timedSession(3));
    settle();
    RecordingView* view = page->recordingView();
    const std::vector<QWidget*> walk = tabWalk(60);
    // Index of the first visit of w, or walk.size() when Tab never reached it, so the comparisons
    // against the size also prove that a widget was reached.
    auto first = [&](const QWidget* w) { return std::find(walk.begin(), walk.end(), w) - walk.begin(); };
    const long go = first(view->recorderPanel()->goButton());
    const long tab = first(view->cycleSelector()->tab(0));
    // The name editor of step 0 is matched by its accessible name.
    const long row = std::find_if(walk.begin(), walk.end(),
                                  [](QWidget* w) {
                                      return w && w->accessibleName() == QStringLiteral("Name for step 0");
                                  }) -
                     walk.begin();
    // Required order: GO within six presses of the back link, then the first cycle tab, then the
    // name of the first step.
    EXPECT_LE(go, 6) << "GO within a few presses";
    EXPECT_LT(go, tab);
    EXPECT_LT(tab, row);
    EXPECT_LT(row, long(walk.size()));

    // The analysis table is one stop: the next Tab leaves it.
    QTableView* table = view->summaryTable()->table();
    const long inTable = first(table);
    // The table must be reached and must not be the last visit, so that walk[inTable + 1] exists;
    // a different widget there shows that Tab leaves the table instead of moving between its
    // cells.
    ASSERT_LT(inTable, long(walk.size()) - 1);
    EXPECT_NE(walk[std::size_t(inTable) + 1], table);
}

TEST_F(SessionPageTest, TheFocusedCellOfTheAnalysisTableScrollsIntoView) {
    open(timedSession(40));
    page->resize(1000, 600);
    settle();
    QTableView* table = page->recordingView()->summaryTable()->table();
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    table->setFocus(Qt::TabFocusReason);
    // Forty Down presses from the focused table bring the current row to the last step, row 39 of
    // the 40 rows.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(table, Qt::Key_Down);
    settle();
    const QRect cell = table->visualRect(table->currentIndex());
    // The cell centre is mapped from the table's viewport into the scroll area's viewport; lying
    // inside that rect means the outer scroll area followed the keyboard, not just the table.
    const QPoint centre = table->viewport()->mapTo(area->viewport(), cell.center());
    EXPECT_GE(table->currentIndex().row(), 39);
    EXPECT_TRUE(area->viewport()->rect().contains(centre))
        << centre.y() << " of " << area->viewport()->height();
}

} // namespace
} // namespace taktora
