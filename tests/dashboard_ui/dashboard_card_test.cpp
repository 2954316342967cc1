// What the dashboard card shows: the example without a recording, the
// figures of the demo data, and the card on the home page.
#include "analysis/dashboard_inputs.h"
#include "analysis/dashboard_layout.h"
#include "dashboard_card_fixture.h"
#include "exchange/demo_data.h"
#include "session/ui/session_list_page.h"
#include "store/reflection_ops.h"

#include <QDate>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using namespace taktora::test;

// Over an empty store, the drawn ids equal builtInWidgets() in the same order. Every figure
// checked here is the built-in example.
TEST_F(DashboardCardTest, WithoutRecordingEveryBuiltInWidgetShowsTheExample) {
    open();
    EXPECT_EQ(card->drawnWidgets(), builtInWidgets());
    // findChildren returns the tiles in creation order, so the list compares positionally.
    EXPECT_EQ(labelTexts("dashboardTileValue"), (QStringList{"5", "5", "1m 46s", "1m 37s"}));
    EXPECT_EQ(child("dashboardGauge")->accessibleName(), QStringLiteral("Process Stability: 91%"));
    EXPECT_EQ(labelTexts("dashboardProcessName"), QStringList{"Assembly Process"});
    EXPECT_EQ(labelTexts("dashboardHeaderDetail"), QStringList{"5 steps · 5 measurement cycles"});
    EXPECT_EQ(labelTexts("dashboardDisruptionLabel"), QStringList{"Disruption Rate (demo)"});
    EXPECT_EQ(labelTexts("dashboardDisruptionValue"), QStringList{"9.5%"});
    EXPECT_EQ(kpiValue("oee")->text(), QStringLiteral("72.5%"));
    EXPECT_EQ(kpiValue("nwzz")->accessibleName(), QStringLiteral("NWZZ: 95.0 sec"));
    // The trend's last value in cyan, and the tint over the whole card.
    auto* last = child<QLabel>("dashboardTrendLast");
    EXPECT_EQ(last->text(), QStringLiteral("1m 37s"));
    // The colour is compared as an exact RGB value, which depends on the light theme that SetUp
    // applies.
    EXPECT_EQ(last->palette().color(QPalette::WindowText), QColor(0x22, 0xd3, 0xee));
    QWidget* tint = child("dashboardExampleTint");
    ASSERT_TRUE(tint);
    EXPECT_TRUE(tint->isVisible());
    // The tint's geometry equals the card's rect, so it covers the whole card.
    EXPECT_EQ(tint->geometry(), card->rect());
    EXPECT_EQ(labelTexts("dashboardCoachingTitle"), QStringList{"Next Step"});
    // The example names its steps from the catalog; the bars tell them to a screen reader.
    EXPECT_EQ(child("dashboardStepBars")->accessibleDescription(),
              QStringLiteral("Fetch material: 18.0s; Pre-assembly: 29.0s; Main assembly: 18.0s; "
                             "Inspection: 36.0s; Packaging: 8.0s"));
}

TEST_F(DashboardCardTest, TheExampleSpeaksTheWorkDomain) {
    open();
    // The card is not reopened; the domain change reaches it through the services once events
    // settle.
    services.setDomain(WorkDomain::Administration);
    settle();
    EXPECT_EQ(labelTexts("dashboardProcessName"), QStringList{"Processing Workflow"});
    EXPECT_TRUE(child("dashboardStepBars")
                    ->accessibleDescription()
                    .startsWith(QStringLiteral("Receive request: 18.0s; Review documents: 29.0s")));
    services.setDomain(WorkDomain::Production);
}

TEST_F(DashboardCardTest, DemoDataShowsTheLatestRecordingsFigures) {
    open();
    // The card is not reopened either. Settling alone lets it pick up the seeded rows and drop the
    // example tint.
    ASSERT_GT(exchange::seedDemoData(*store.db), 0);
    settle();
    EXPECT_FALSE(child("dashboardExampleTint")->isVisible());
    EXPECT_EQ(labelTexts("dashboardTileValue"), (QStringList{"6", "4", "32m 2s", "36m 3s"}));
    EXPECT_EQ(labelTexts("dashboardDisruptionLabel"), QStringList{"Disruption Rate (measured)"});
    auto* share = child<QLabel>("dashboardDisruptionValue");
    EXPECT_EQ(share->text(), QStringLiteral("4.1%"));
    EXPECT_EQ(share->palette().color(QPalette::WindowText), QColor(0x22, 0xc5, 0x5e));
    // Besides the green colour, the disruption box carries the "good" tone as a property.
    EXPECT_EQ(child("dashboardDisruption")->property("tone").toString(), QStringLiteral("good"));
    EXPECT_EQ(kpiValue("nwzz")->text(), QStringLiteral("2163"));

    // The process name opens the recording's page.
    const Session latest = *card->inputs().latestSession();
    auto* link = child<QLabel>("dashboardProcessLink");
    EXPECT_EQ(link->accessibleName(), latest.prozess);
    // The click lands 8 px in from the left edge at half height, rather than at the label's
    // centre.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    settle();
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(latest.id));
}

// Three stages. A step without times asks for times. One measurement plus an old reflection offers
// to start coaching. A reflection dated today switches the box to today's target.
TEST_F(DashboardCardTest, CoachingBoxFollowsTimesAndReflections) {
    open();
    const Id id = addSession(QStringLiteral("Montage"));
    const Id step = addStep(*store.db, id, 0, QStringLiteral("Greifen"));
    settle();
    EXPECT_EQ(labelTexts("dashboardCoachingText"), QStringList{"Record times first"});
    EXPECT_FALSE(child("dashboardLastCoaching"));

    setMeasurement(*store.db, step, 0, Measurement{0, 1000, 1000});
    Reflection earlier;
    earlier.date = QStringLiteral("2020-01-02");
    saveReflection(*store.db, earlier);
    settle();
    auto* start = child<QAbstractButton>("dashboardCoachingLink");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->accessibleName(),
              QStringLiteral("Start coaching: Reflect on insights from the last recording"));
    click(start);
    // The start link carries the id of the session just added as a query parameter.
    EXPECT_EQ(router.current().toString(), QStringLiteral("/coaching?sessionId=%1").arg(id));
    click(child<QAbstractButton>("dashboardLastCoaching"));
    EXPECT_EQ(router.current().toString(), QStringLiteral("/coaching"));

    Reflection today;
    // The real current date is used because this fixture does not pin the card's today. The count
    // of 2 is the earlier reflection plus this one.
    today.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    today.targetState = QStringLiteral("Unter 60 s");
    saveReflection(*store.db, today);
    settle();
    EXPECT_EQ(labelTexts("dashboardCoachingTitle"), QStringList{"\u2713 Coaching today"});
    EXPECT_EQ(labelTexts("dashboardCoachingText"), QStringList{"Unter 60 s"});
    EXPECT_FALSE(child("dashboardLastCoaching"));
    EXPECT_EQ(labelTexts("dashboardCoachingCount"), QStringList{"2 coachings"});
}

TEST_F(DashboardCardTest, TheHomePageCarriesTheCard) {
    // The card is looked up before the page is shown, so the slot holds it from construction.
    SessionListPage page(services, *store.db);
    auto* inSlot = page.dashboardSlot()->findChild<DashboardCard*>();
    ASSERT_TRUE(inSlot);
    page.resize(1000, 800);
    page.show();
    settle();
    EXPECT_TRUE(inSlot->isVisible());
}
