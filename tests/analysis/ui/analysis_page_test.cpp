// The analysis page as the user sees it: the arrangement survives a rebuild
// of the page, by mouse and by keyboard; the recording and archive choice.
#include "analysis/ui/analysis_page.h"
#include "analysis/ui/section_card.h"
#include "analysis/ui/time_chart_section.h"
#include "analysis/ui/time_chart_view.h"
#include "analysis_ui_fixture.h"
#include "store/preferences.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {

// Page tests over the English shell services; each test seeds its own recordings in the store and
// builds pages that read the arrangement from the shared preferences.
class AnalysisPageTest : public test::AnalysisUiTest {
protected:
    // Three steps, each with current times and one archived recording in milliseconds; for example
    // the second step has 30000 and 33000 now and 40000 in the archive.
    Id seedRecording() {
        const Id id = addSession(QStringLiteral("Assembly"), QStringLiteral("Anna"));
        addSteps(id, {step(rec({10000, 12000}), {rec({20000})}), step(rec({30000, 33000}), {rec({40000})}),
                      step(rec({5000}), {rec({6000})})});
        return id;
    }
    // The default width of 1100 is wide enough for two half-width sections to share a row, while
    // 600 stacks them, as NarrowPagesStackEverySection checks.
    std::unique_ptr<AnalysisPage> openPage(int width = 1100) {
        auto page = std::make_unique<AnalysisPage>(services, db());
        page->resize(width, 900);
        page->show();
        settle();
        return page;
    }
    // Section ids in the order the cards are drawn, which makes a whole arrangement comparable
    // with one list.
    static QStringList ids(const QList<SectionCard*>& cards) {
        QStringList out;
        for (SectionCard* c : cards)
            out << c->id();
        return out;
    }
    // Delivers the event at once with sendEvent, giving both the target-local and the global
    // position; a release carries no held buttons, while a press or move carries the left button.
    static void send(QWidget* target, QEvent::Type type, const QPoint& global) {
        QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Drags a section by its handle onto the centre of another card.
    static void drag(SectionCard* from, SectionCard* onto) {
        QToolButton* grip = from->gripButton();
        const QPoint start = grip->mapToGlobal(grip->rect().center());
        const QPoint end = onto->mapToGlobal(onto->rect().center());
        send(grip, QEvent::MouseButtonPress, start);
        // A first short move off the press point, so the press has turned into a drag before the
        // pointer reaches the target card.
        send(grip, QEvent::MouseMove, start + QPoint(20, 20));
        send(grip, QEvent::MouseMove, end);
        // Checked before the release, while the drag is still in progress.
        EXPECT_TRUE(onto->property("dropTarget").toBool()) << "the section under the pointer is outlined";
        EXPECT_NE(from->graphicsEffect(), nullptr) << "the dragged section is drawn faint";
        send(grip, QEvent::MouseButtonRelease, end);
    }
};

} // namespace

TEST_F(AnalysisPageTest, ArrangementMadeByMouseAndKeyboardSurvivesARebuild) {
    seedRecording();
    QStringList expected;
    {
        auto page = openPage();
        // The default order of the eight sections.
        EXPECT_EQ(ids(page->drawnCards()),
                  QString("workflow chart comparison muda methods value bottleneck takt").split(u' '));
        QPushButton* edit = page->findChild<QPushButton*>(QStringLiteral("editToggle"));
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        EXPECT_EQ(edit->text(), QStringLiteral("Done"));
        // Grips are only shown in edit mode, and the drag below needs a visible grip.
        ASSERT_TRUE(page->card(QStringLiteral("takt"))->gripButton()->isVisible());

        // Dropping takt onto chart puts it in chart's place, so the order becomes workflow takt
        // chart comparison muda and so on.
        drag(page->card(QStringLiteral("takt")), page->card(QStringLiteral("chart")));
        settle();
        EXPECT_EQ(ids(page->drawnCards()).at(1), QStringLiteral("takt"));

        // Keyboard: the handle moves its section, and keeps the focus.
        SectionCard* muda = page->card(QStringLiteral("muda"));
        muda->gripButton()->setFocus();
        // muda starts at index 4 after the drag; two Up presses move it to index 2, just below
        // takt.
        QTest::keyClick(muda->gripButton(), Qt::Key_Up);
        settle();
        QTest::keyClick(muda->gripButton(), Qt::Key_Up);
        settle();
        EXPECT_TRUE(muda->gripButton()->hasFocus());
        EXPECT_EQ(ids(page->drawnCards()),
                  QString("workflow takt muda chart comparison methods value bottleneck").split(u' '));

        QTest::mouseClick(page->card(QStringLiteral("value"))->widthButton(), Qt::LeftButton);
        QTest::mouseClick(page->card(QStringLiteral("bottleneck"))->widthButton(), Qt::LeftButton);
        QTest::mouseClick(page->card(QStringLiteral("comparison"))->hideButton(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(page->card(QStringLiteral("comparison"))->isVisible());
        // Edit mode offers one show button for each hidden section, and here comparison is the
        // only one.
        auto shown = page->findChildren<QToolButton*>(QStringLiteral("showSection"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0]->text(), QStringLiteral("Comparison"));

        // Escape on the page leaves edit mode, which also removes the show buttons.
        QTest::keyClick(page.get(), Qt::Key_Escape); // leaves edit mode
        settle();
        EXPECT_EQ(edit->text(), QStringLiteral("Customize"));
        EXPECT_TRUE(page->findChildren<QToolButton*>(QStringLiteral("showSection")).isEmpty());
        // Collapsing works outside edit mode too, through the section's head button.
        QTest::mouseClick(page->card(QStringLiteral("muda"))->headButton(), Qt::LeftButton);
        settle();
        EXPECT_TRUE(page->card(QStringLiteral("muda"))->isCollapsed());
        EXPECT_FALSE(page->card(QStringLiteral("muda"))->content()->isVisible())
            << "a collapsed section shows no content";
        // Taken before the page is destroyed at the end of the block; the next page must rebuild
        // this order from the preferences alone.
        expected = ids(page->drawnCards());
    }
    auto page = openPage();
    EXPECT_EQ(ids(page->drawnCards()), expected);
    // A hidden section gets no card at all on the rebuilt page.
    EXPECT_EQ(page->card(QStringLiteral("comparison")), nullptr);
    EXPECT_TRUE(page->card(QStringLiteral("muda"))->isCollapsed());
    // A section collapsed at build time has no content widget yet.
    EXPECT_EQ(page->card(QStringLiteral("muda"))->content(), nullptr) << "built when it is opened";
    SectionCard* value = page->card(QStringLiteral("value"));
    SectionCard* bottleneck = page->card(QStringLiteral("bottleneck"));
    EXPECT_EQ(value->y(), bottleneck->y()) << "a half-width section shares its row";
    EXPECT_LT(value->width(), page->card(QStringLiteral("takt"))->width());

    // Unreadable stored arrangement: the defaults.
    store.prefs.setValue(PrefKey::AnalysisSectionOrder, QStringLiteral("{"));
    store.prefs.setValue(PrefKey::AnalysisSectionsHidden, QStringLiteral("7"));
    store.prefs.setValue(PrefKey::AnalysisSectionsCollapsed, QStringLiteral("x"));
    page = openPage();
    EXPECT_EQ(ids(page->drawnCards()),
              QString("workflow chart comparison muda methods value bottleneck takt").split(u' '));
}

// Below some width, half-width sections go back to one section per row at full width; at 600 px
// value stands above bottleneck and is as wide as takt.
TEST_F(AnalysisPageTest, NarrowPagesStackEverySection) {
    seedRecording();
    auto page = openPage();
    page->controller().toggleWidth(QStringLiteral("value"));
    page->controller().toggleWidth(QStringLiteral("bottleneck"));
    settle();
    EXPECT_EQ(page->card(QStringLiteral("value"))->y(), page->card(QStringLiteral("bottleneck"))->y());
    page->resize(600, 900);
    settle();
    EXPECT_LT(page->card(QStringLiteral("value"))->y(), page->card(QStringLiteral("bottleneck"))->y());
    EXPECT_EQ(page->card(QStringLiteral("value"))->width(), page->card(QStringLiteral("takt"))->width());
}

// With one archived recording named Before, the menu lists it first and the current recording
// second.
TEST_F(AnalysisPageTest, AnArchivedRecordingIsNamedAndAnalysed) {
    const Id id = seedRecording();
    setRecordingNames(db(), id, {QStringLiteral("Before")});
    auto page = openPage();
    auto* choice = page->findChild<QPushButton*>(QStringLiteral("recordingChoice"));
    ASSERT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->text(), QStringLiteral("Current Recording"));
    const QList<QAction*> entries = choice->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Before"));
    entries[0]->trigger();
    settle();
    EXPECT_EQ(choice->text(), QStringLiteral("Before"));
    EXPECT_TRUE(choice->property("archived").toBool());
    auto* line = page->findChild<QLabel*>(QStringLiteral("archivedLine"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Before — archived"));
    auto* chart = page->findChild<TimeChartView*>(QStringLiteral("timeChart"));
    ASSERT_TRUE(chart);
    // In the archive the step times are 20000, 40000 and 6000, and the largest, 40000, sets the
    // scale.
    EXPECT_DOUBLE_EQ(chart->chart().scaleMs, 40000) << "the time chart shows the archive";
    choice->menu()->actions().at(1)->trigger();
    settle();
    // For the current recording the step averages are 11000, 31500 and 5000, so the scale follows
    // the largest, 31500.
    EXPECT_DOUBLE_EQ(chart->chart().scaleMs, 31500);
    EXPECT_FALSE(line->isVisible());
}

// The newest session comes first in the picker; since its only time is missing, it has no data and
// only two sections are drawn.
TEST_F(AnalysisPageTest, ChoosingARecordingIsRememberedAndDropsItsSections) {
    const Id first = seedRecording();
    const Id empty = addSession(QStringLiteral("Not yet timed"));
    addSteps(empty, {step(rec({-1}))});
    auto page = openPage();
    auto* picker = page->findChild<QComboBox*>(QStringLiteral("recordingPicker"));
    ASSERT_EQ(picker->count(), 2);
    EXPECT_TRUE(picker->itemText(0).startsWith(QStringLiteral("Not yet timed — ? (")));
    EXPECT_TRUE(picker->itemText(1).startsWith(QStringLiteral("Assembly — Anna (")));
    EXPECT_EQ(ids(page->drawnCards()), QString("workflow methods").split(u' ')) << "the newest has no data";
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("noMeasurements"))->isVisible());
    picker->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so the test
    // emits it itself.
    Q_EMIT picker->activated(1);
    settle();
    EXPECT_EQ(store.prefs.value(PrefKey::AnalysisSessionId), QString::number(first));
    EXPECT_EQ(page->drawnCards().size(), 8);
}

TEST_F(AnalysisPageTest, WithoutRecordingsAndEverySectionHiddenTheTwoLinesShow) {
    // All eight sections are hidden in the preferences and the store has no recordings, which
    // leaves only the two empty-state lines.
    store.prefs.setValue(
        PrefKey::AnalysisSectionsHidden,
        QStringLiteral(R"(["workflow","chart","comparison","muda","methods","value","bottleneck","takt"])"));
    auto page = openPage();
    auto labels = page->findChildren<QLabel*>();
    QStringList shown;
    // Only visible labels with text are counted; hidden or empty labels in the page would
    // otherwise mask a missing line.
    for (QLabel* l : labels)
        if (l->isVisible() && !l->text().isEmpty())
            shown << l->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("No recordings available.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Create a recording under Recordings first.")));
    EXPECT_FALSE(page->findChild<QComboBox*>(QStringLiteral("recordingPicker"))->isVisible());
}
