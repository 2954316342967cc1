/*
 * Checks the pure helpers behind the built-in dashboard widgets: which widgets show for given
 * figures, the metric tiles, step bars, sparkline points, ring gauge, coaching box and the
 * add-menu builders. Figures come from dashboardFigures over small step lists or from
 * exampleFigures. keys returns each text key unchanged, so expected texts name their keys.
 */
#include "../support/step_builders.h"
#include "analysis/dashboard_kpis.h"
#include "analysis/dashboard_widgets.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {
const TextLookup keys = [](const QString& key) { return key; };
}

TEST(DashboardWidgets, WhichBuiltInWidgetsAppear) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QStringList shown;
    };
    // These three show for any figures, even with no steps.
    const QStringList always{widget::kHeader, widget::kKpiTable, widget::kCoaching};
    // Each case adds widgets: any steps bring the tiles and bars, one complete cycle brings the
    // gauge, and a second complete cycle brings every built-in.
    const std::vector<Case> cases{
        {"no steps", {}, always},
        {"steps without times",
         {step(rec({})), step(rec({}))},
         always + QStringList{widget::kKpis, widget::kBarChart}},
        {"one complete cycle",
         {step(rec({1000})), step(rec({2000, 500}))},
         always + QStringList{widget::kKpis, widget::kBarChart, widget::kGauge}},
        {"two complete cycles", {step(rec({1000, 1200}))}, builtInWidgets()},
    };
    for (const auto& c : cases) {
        const auto f = dashboardFigures(c.steps, std::nullopt);
        QStringList shown;
        for (const auto& id : builtInWidgets())
            if (builtInWidgetShown(id, f, false))
                shown << id;
        QStringList expected = c.shown;
        // Both lists are sorted, so only membership is compared, not order.
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected) << c.name;
    }
    // Passing true shows every built-in widget even with no data.
    for (const auto& id : builtInWidgets())
        EXPECT_TRUE(builtInWidgetShown(id, dashboardFigures({}, std::nullopt), true));
}

TEST(DashboardWidgets, TilesBarsAndGaugeOfARecordingWithoutTimes) {
    const auto f =
        dashboardFigures({step(rec({}), {}, "Material holen und prüfen"), step(rec({}))}, std::nullopt);
    // The tiles are step count, cycle count and two durations; with no complete cycle, the
    // durations print a dash.
    const auto tiles = metricTiles(f);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].value, QStringLiteral("2"));
    EXPECT_EQ(tiles[1].value, QStringLiteral("0"));
    EXPECT_EQ(tiles[2].value, QString::fromUtf8("\u2014"));
    EXPECT_EQ(tiles[3].value, QString::fromUtf8("\u2014"));
    const auto bars = stepBars(f);
    ASSERT_EQ(bars.size(), 2u);
    // Names are cut to 13 characters plus an ellipsis, while fullName keeps the whole name.
    EXPECT_EQ(bars[0].name, QStringLiteral("Material hole\u2026"));
    EXPECT_EQ(bars[0].fullName, QStringLiteral("Material holen und prüfen"));
    EXPECT_DOUBLE_EQ(bars[0].length, 0);
    EXPECT_EQ(bars[0].label, QStringLiteral("0.0s"));
}

TEST(DashboardWidgets, ExampleTilesBarsSparklineAndGauge) {
    const auto f = exampleFigures(keys);
    QStringList values;
    for (const auto& t : metricTiles(f))
        values << t.value;
    EXPECT_EQ(values, (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("1m 46s"),
                                   QStringLiteral("1m 37s")}));
    const auto bars = stepBars(f);
    // Bar lengths scale with average time: the first step's 130 is half of the fourth's 260.
    EXPECT_DOUBLE_EQ(bars[3].length, 260);
    EXPECT_DOUBLE_EQ(bars[0].length, 130);
    EXPECT_EQ(bars[4].label, QStringLiteral("8.0s"));
    // Points run from x 2 to 118 and from y 2 to 30, with y inverted so that larger times sit
    // higher.
    const auto points = sparklinePoints(f.completeCycles);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), QPointF(2, 2));   // the largest value at the top
    EXPECT_EQ(points.back(), QPointF(118, 30)); // the smallest at the bottom
    // A stability of 91% is toned good.
    const auto gauge = ringGauge(f.stabilityPct);
    EXPECT_EQ(gauge.text, QStringLiteral("91%"));
    EXPECT_EQ(gauge.tone, Tone::Good);
    // Values above 100% clamp the sweep to a full ring.
    EXPECT_DOUBLE_EQ(ringGauge(130).sweep, 1);
    // A single value gives no line, since a line needs two points.
    EXPECT_TRUE(sparklinePoints({5000}).empty());
    // Equal values draw a flat line instead of dividing by zero.
    EXPECT_EQ(sparklinePoints({3000, 3000})[1], QPointF(118, 30));
}

TEST(DashboardWidgets, CoachingBox) {
    Session latest;
    latest.id = 42;
    auto today = std::make_shared<Reflection>();
    today->targetState = QStringLiteral("Rüstzeit halbieren");
    struct Case {
        const char* name;
        std::optional<Session> session;
        bool measured;
        ReflectionPtr today;
        bool any;
        CoachingBoxKind kind;
        const char* textKey;
        const char* link;
        bool lastLink;
    };
    // A missing recording gives NextStep even with a reflection today. A reflection today gives
    // Today even with measured times. Measured times without one give StartCoaching, linking to
    // coaching for session 42. No times and no reflections give RecordTimesFirst.
    const std::vector<Case> cases{
        {"today", latest, true, today, true, CoachingBoxKind::Today, "", "", false},
        {"times recorded", latest, true, nullptr, true, CoachingBoxKind::StartCoaching,
         "dashboard.startCoachingHint", "/coaching?sessionId=42", true},
        {"no times", latest, false, nullptr, false, CoachingBoxKind::RecordTimesFirst,
         "dashboard.recordTimesFirst", "", false},
        {"no recording", std::nullopt, false, today, true, CoachingBoxKind::NextStep,
         "dashboard.nextStepHint", "", false},
    };
    for (const auto& c : cases) {
        const auto box = coachingBox(c.session, c.measured, c.today, c.any);
        EXPECT_EQ(box.kind, c.kind) << c.name;
        EXPECT_EQ(box.textKey, QString::fromLatin1(c.textKey)) << c.name;
        EXPECT_EQ(box.link, QString::fromLatin1(c.link)) << c.name;
        EXPECT_EQ(box.lastCoachingLink, c.lastLink) << c.name;
    }
    // The Today box shows the reflection's target state as its text.
    EXPECT_EQ(coachingBox(latest, true, today, true).text, QStringLiteral("Rüstzeit halbieren"));
    today->targetState.clear();
    // With the target state cleared, the box falls back to the completed text key.
    EXPECT_EQ(coachingBox(latest, true, today, true).textKey, QStringLiteral("dashboard.coachingCompleted"));
}

TEST(DashboardWidgets, AddMenuWidgetsAndChartTitles) {
    // A new chart widget keeps the chosen chart type and defaults its other two chart fields to
    // stepNr and avgSec.
    const auto chart = chartWidget(QStringLiteral("stacked-bar"));
    EXPECT_EQ(chart.type, QStringLiteral("chart"));
    ASSERT_TRUE(chart.chartConfig);
    EXPECT_EQ(*chart.chartConfig, (WidgetChart{QStringLiteral("stacked-bar"), QStringLiteral("stepNr"),
                                               QStringLiteral("avgSec")}));
    EXPECT_EQ(dashboardChartChoices().size(), 4u);
    EXPECT_EQ(tableWidget(QStringLiteral("taktTime")).templateKey, QStringLiteral("taktTime"));
    // Titles are localized for "de", while "fr" gets the English title.
    EXPECT_EQ(chartWidgetTitle(QStringLiteral("polar-area"), QStringLiteral("de")),
              QStringLiteral("Polarfläche"));
    EXPECT_EQ(chartWidgetTitle(QStringLiteral("polar-area"), QStringLiteral("fr")),
              QStringLiteral("Polar Area"));
    EXPECT_EQ(sessionRoute(7), QStringLiteral("/session/7"));
}
