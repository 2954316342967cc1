/*
 * Tests the chart renderers by inspecting the items of the drawings they return. Items are found
 * by role, and their rectangles, paths, fills, texts and alignment are compared with geometry
 * worked out from the plot constants. Each test builds series with the local helper and renders
 * with the light theme. The last test paints a drawing into an image to check scaling and pixel
 * colours.
 */
#include "analysis/charts/chart_painter.h"
#include "analysis/charts/chart_renderers.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace taktora::charts;
using taktora::analysis::paletteColor;
using taktora::analysis::Series;
using taktora::analysis::SeriesPoint;

namespace {

// The light theme is shared by every test.
const ChartTheme kLight = chartTheme(false);

// Series n is named "S<n>" and coloured with palette entry n. Each point's label is its index as
// text, so labels line up with the category lists passed in.
Series series(int n, std::vector<std::pair<int, double>> points) {
    Series s{QStringLiteral("S%1").arg(n), paletteColor(n), {}};
    for (auto [i, v] : points)
        s.points.push_back({i, QString::number(i), v});
    return s;
}

// Counts move-to elements, that is, the separate pieces a path is drawn in.
int subpaths(const QPainterPath& p) {
    int n = 0;
    for (int i = 0; i < p.elementCount(); ++i)
        n += p.elementAt(i).isMoveTo();
    return n;
}

// Collects the text of every item with the given role, in drawing order.
std::vector<QString> texts(const ChartDrawing& d, const QString& role) {
    std::vector<QString> out;
    for (const auto* it : d.withRole(role))
        out.push_back(it->text);
    return out;
}

} // namespace

// A single category has no width to spread over, so its dot sits on the y axis at kLeft. The dot
// is 7 wide with a white outline.
TEST(LineChart, OneCategorySitsOnTheYAxis) {
    const auto d =
        lineChart({series(0, {{0, 4}})}, {QStringLiteral("1")}, {}, QStringLiteral("overlay"), kLight);
    const auto dots = d.withRole(QStringLiteral("dot"));
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_DOUBLE_EQ(dots[0]->rect.center().x(), kLeft);
    EXPECT_DOUBLE_EQ(dots[0]->rect.width(), 7);
    EXPECT_EQ(dots[0]->stroke, QColor(Qt::white));
}

// The first series has no point at index 2, so its path breaks there: a move, a line, then a
// second move for the lone last point. The all-zero series stays one piece on the x axis and draws
// no dots.
TEST(LineChart, GapsSplitThePathAndZerosHaveNoDots) {
    const QStringList labels{"1", "2", "3", "4"};
    const auto d =
        lineChart({series(0, {{0, 5}, {1, 6}, {3, 7}}), series(1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}})}, labels,
                  {}, QStringLiteral("overlay"), kLight);
    const auto lines = d.withRole(QStringLiteral("line"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(subpaths(lines[0]->path), 2);
    EXPECT_EQ(lines[0]->path.elementCount(), 3);
    EXPECT_EQ(subpaths(lines[1]->path), 1);
    EXPECT_EQ(d.withRole(QStringLiteral("dot")).size(), 3u); // only the first series' three points
    // Last category at the right edge, flat zero line on the x axis.
    EXPECT_DOUBLE_EQ(lines[0]->path.elementAt(2).x, kLeft + kPlotW);
    EXPECT_DOUBLE_EQ(lines[1]->path.elementAt(0).y, kTop + kPlotH);
}

// With values from -4 to 21, ticks run in steps of 1 below zero and steps of 5 above it. The
// lowest tick, -4, is the bottom of the plot.
TEST(LineChart, NegativeValuesExtendTheScaleDownwards) {
    const auto d =
        lineChart({series(0, {{0, -4}, {1, 21}})}, {"a", "b"}, {}, QStringLiteral("overlay"), kLight);
    EXPECT_EQ(texts(d, QStringLiteral("tickLabel")),
              (std::vector<QString>{"-4", "-3", "-2", "-1", "0", "5", "10", "15", "20"}));
    const auto dots = d.withRole(QStringLiteral("dot"));
    EXPECT_DOUBLE_EQ(dots[0]->rect.center().y(), kTop + kPlotH); // -4 is the bottom tick
}

// Sixteen labels are turned by -45 degrees, anchored at their end, 30 below the plot. Fifteen
// labels stay upright.
TEST(LineChart, ManyCategoriesTurnTheLabels) {
    QStringList labels;
    std::vector<std::pair<int, double>> pts;
    for (int i = 0; i < 16; ++i) {
        labels << QString::number(i);
        pts.push_back({i, double(i)});
    }
    const auto d = lineChart({series(0, pts)}, labels, {}, QStringLiteral("overlay"), kLight);
    const auto x = d.withRole(QStringLiteral("xLabel"));
    ASSERT_EQ(x.size(), 16u);
    EXPECT_EQ(x[0]->rotation, -45);
    EXPECT_EQ(x[0]->align, TextAnchor::End);
    EXPECT_DOUBLE_EQ(x[0]->anchor.y(), kTop + kPlotH + 30);
    labels.removeLast();
    pts.pop_back();
    const auto few = lineChart({series(0, pts)}, labels, {}, QStringLiteral("overlay"), kLight);
    EXPECT_EQ(few.withRole(QStringLiteral("xLabel"))[0]->rotation, 0);
}

// A maximum of 0.3 gives ticks every 0.05. The two bars share the single 515-wide category: (515 -
// 6) / 2 each, with a gap of 2, centred on the category. The tallest bar fills the 230 plot
// height, so 0.2 gets 2/3 of it.
TEST(BarChart, SmallValuesGiveFineTicksAndGroupedBars) {
    const auto d = barChart({series(0, {{0, 0.3}}), series(1, {{0, 0.2}})}, {"1"}, {},
                            QStringLiteral("overlay"), kLight);
    EXPECT_EQ(texts(d, QStringLiteral("tickLabel")),
              (std::vector<QString>{"0", "0.05", "0.1", "0.15", "0.2", "0.25", "0.3"}));
    const auto bars = d.withRole(QStringLiteral("bar"));
    ASSERT_EQ(bars.size(), 2u);
    const double w = (515.0 - 2 * 3) / 2;
    EXPECT_DOUBLE_EQ(bars[0]->rect.width(), w);
    EXPECT_DOUBLE_EQ(bars[0]->rect.height(), 230);
    EXPECT_NEAR(bars[1]->rect.height(), 0.2 / 0.3 * 230, 1e-9);
    EXPECT_DOUBLE_EQ(bars[1]->rect.left() - bars[0]->rect.right(), 2);
    EXPECT_DOUBLE_EQ((bars[0]->rect.left() + bars[1]->rect.right()) / 2, kLeft + 515.0 / 2);
    EXPECT_EQ(bars[1]->fill, paletteColor(1));
}

// A negative bar is drawn as a sliver 1 high on the x axis. In stacked mode the -1 is skipped,
// leaving 2 pieces each 60 % of the 257.5 category width. The 2 + 3 stack reaches the top tick.
TEST(BarChart, NegativeIsASliverAndStackedSkipsIt) {
    const auto d =
        barChart({series(0, {{0, -3}, {1, 6}})}, {"1", "2"}, {}, QStringLiteral("overlay"), kLight);
    const auto bars = d.withRole(QStringLiteral("bar"));
    EXPECT_EQ(bars[0]->rect, QRectF(bars[0]->rect.left(), kTop + kPlotH, bars[0]->rect.width(), 1));
    const auto s = barChart({series(0, {{0, 2}, {1, -1}}), series(1, {{0, 3}})}, {"1", "2"}, {},
                            QStringLiteral("stacked"), kLight);
    const auto pieces = s.withRole(QStringLiteral("bar"));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0]->rect.width(), 515.0 / 2 * 0.6);
    EXPECT_DOUBLE_EQ(pieces[1]->rect.bottom(), pieces[0]->rect.top()); // stacked bottom-up
    EXPECT_DOUBLE_EQ(pieces[1]->rect.top(), kTop);                     // total 5 is the top tick
}

// The second series is all zero, so only one series has a value: it fills a full disc 220 across
// at (40, 40) with "100%" in the centre at size 24, and only S0 appears in the legend.
TEST(Donut, SingleSeriesIsAFullDiscReading100) {
    const auto d = donutChart({series(0, {{0, 3}, {1, 4}}), series(1, {{0, 0}})}, kLight);
    const auto slices = d.withRole(QStringLiteral("slice"));
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0]->kind, ItemKind::Circle);
    EXPECT_EQ(slices[0]->rect, QRectF(40, 40, 220, 220));
    EXPECT_EQ(texts(d, QStringLiteral("centreText")), std::vector<QString>{"100%"});
    EXPECT_EQ(d.withRole(QStringLiteral("centreText"))[0]->fontSize, 24);
    EXPECT_EQ(texts(d, QStringLiteral("legendLabel")), std::vector<QString>{"S0"});
}

// The total is 7 + 2 + 0.3 = 9.3, so the -2 counts by its size: 7 / 9.3 = 75.3 % and 2 / 9.3 =
// 21.5 %. The 0.3 slice shows its 3.2 % only in the legend. All zeros give an empty drawing.
TEST(Donut, SharesAndSmallSegmentsWithoutText) {
    const auto d = donutChart({series(0, {{0, 7}}), series(1, {{0, -2}}), series(2, {{0, 0.3}})}, kLight);
    EXPECT_EQ(d.withRole(QStringLiteral("slice")).size(), 3u);
    // 0.3 of 9.3 is about 11.6 degrees: too narrow for its share.
    EXPECT_EQ(texts(d, QStringLiteral("share")), (std::vector<QString>{"75.3%", "21.5%"}));
    EXPECT_EQ(texts(d, QStringLiteral("legendLabel"))[2], QStringLiteral("S2 (3.2%)"));
    EXPECT_TRUE(donutChart({series(0, {{0, 0}})}, kLight).isEmpty());
}

// With fewer than three categories the radar is empty. The radius is 140 around (200, 200), and
// the scale top is 1.2 times the largest value, so 10 lies 140 / 1.2 above the centre. Labels sit
// at 158 plus 4: the top one centred, the right one starting and the left one ending at its
// anchor.
TEST(Radar, NeedsThreeCategories) {
    EXPECT_TRUE(radarChart({series(0, {{0, 1}, {1, 2}})}, {"a", "b"}, false, kLight).isEmpty());
    const auto d = radarChart({series(0, {{0, 10}, {1, 5}})}, {"a", "b", "c"}, false, kLight);
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(d.viewBox, QRectF(-60, 0, 520, d.viewBox.height()));
    const auto dots = d.withRole(QStringLiteral("dot"));
    ASSERT_EQ(dots.size(), 2u); // the missing third point has no dot
    // 10 / (1.2 × 10) of the radius, straight up.
    EXPECT_NEAR(dots[0]->rect.center().y(), 200 - 140 / 1.2, 1e-9);
    const auto labels = d.withRole(QStringLiteral("categoryLabel"));
    EXPECT_EQ(labels[0]->align, TextAnchor::Middle);
    EXPECT_NEAR(labels[0]->anchor.y(), 200 - 158 - 4, 1e-9);
    EXPECT_EQ(labels[1]->align, TextAnchor::Start);
    EXPECT_EQ(labels[2]->align, TextAnchor::End);
}

// Equal values give every cell the single blue. Cells start after an 80-wide label column and are
// 500 / 2 wide capped at 60, less 1, and 40 high less 1. The key has 20 swatches. Inverted, the
// smaller value 1 takes the colour heatColor gives for 1.
TEST(Heatmap, EqualValuesAreBlueAndColoursFollowTheRamp) {
    const auto d = heatmapChart({series(0, {{0, 5}, {1, 5}})}, {"a", "b"}, false, kLight);
    for (const auto* cell : d.withRole(QStringLiteral("cell")))
        EXPECT_EQ(cell->fill, QColor(0x3b, 0x82, 0xf6));
    EXPECT_EQ(heatColor(0.5), QColor(245, 158, 11));
    EXPECT_EQ(heatColor(1), QColor(244, 63, 94));
    const auto cells = d.withRole(QStringLiteral("cell"));
    EXPECT_EQ(cells[0]->rect, QRectF(80, 10, 59, 39)); // widths 500/2 capped at 60, height capped at 40
    EXPECT_EQ(d.viewBox, QRectF(0, 0, 80 + 120 + 20 + 40, 10 + 40 + 40));
    EXPECT_EQ(d.withRole(QStringLiteral("keySwatch")).size(), 20u);
    const auto inverted = heatmapChart({series(0, {{0, 1}, {1, 2}})}, {"a", "b"}, true, kLight);
    EXPECT_EQ(inverted.withRole(QStringLiteral("cell"))[0]->fill, QColor(0xf4, 0x3f, 0x5e));
}

// Running totals are 10, 6 and 12. The -4 bar is red and spans from 10 down to 6, and the sum bar
// is blue up to 12. The y helper maps values with the scale top the renderer uses. Three
// connectors join the four bars, and the sum is labelled ∑.
TEST(Waterfall, RunningTotalsAndSumBar) {
    const auto d =
        waterfallChart({series(0, {{0, 10}, {1, -4}, {2, 6}})}, {"a", "b", "c"}, {}, false, kLight);
    const auto bars = d.withRole(QStringLiteral("bar"));
    ASSERT_EQ(bars.size(), 3u);
    const QColor green(0x10, 0xb9, 0x81), red(0xf4, 0x3f, 0x5e);
    EXPECT_EQ(bars[0]->fill, green);
    EXPECT_EQ(bars[1]->fill, red);
    EXPECT_EQ(bars[2]->fill, green);
    auto y = [](double v) { return kTop + kPlotH - v / 12.001 * kPlotH; };
    EXPECT_NEAR(bars[1]->rect.top(), y(10), 1e-9);
    EXPECT_NEAR(bars[1]->rect.bottom(), y(6), 1e-9);
    EXPECT_NEAR(bars[2]->rect.top(), y(12), 1e-9);
    const auto sum = d.withRole(QStringLiteral("sumBar"));
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_EQ(sum[0]->fill, QColor(0x3b, 0x82, 0xf6));
    EXPECT_NEAR(sum[0]->rect.top(), y(12), 1e-9);
    EXPECT_EQ(texts(d, QStringLiteral("valueLabel")), (std::vector<QString>{"10.0", "-4.0", "6.0", "12.0"}));
    EXPECT_EQ(texts(d, QStringLiteral("xLabel")).back(), QStringLiteral("∑"));
    EXPECT_EQ(d.withRole(QStringLiteral("connector")).size(), 3u);
}

// Both gauges share one scale with 50 as its second label. The -20 arc ends at 40 % of the half
// circle (0.4 × 180 = 72 degrees), while its text keeps the sign. The inverted flag turns the
// first zone's colour from red to green.
TEST(Gauge, SharedScaleAndArcFraction) {
    const auto d = gaugeChart({series(0, {{0, 50}}), series(1, {{0, -20}})}, false, kLight);
    const auto arcs = d.withRole(QStringLiteral("valueArc"));
    ASSERT_EQ(arcs.size(), 2u);
    // The second arc ends at 40 % of the dial: 72 degrees clockwise from the left end.
    const QPointF centre(450, 155);
    const QPointF end = arcs[1]->path.currentPosition();
    const double degrees = std::atan2(centre.y() - end.y(), centre.x() - end.x()) * 180 / M_PI;
    EXPECT_NEAR(degrees, 72, 0.05); // arcs are Bézier approximations
    EXPECT_EQ(texts(d, QStringLiteral("value")), (std::vector<QString>{"50.0", "-20.0"}));
    EXPECT_EQ(texts(d, QStringLiteral("scaleLabel"))[1], QStringLiteral("50"));
    const auto zones = d.withRole(QStringLiteral("zone"));
    EXPECT_EQ(zones[0]->stroke, QColor(0xf4, 0x3f, 0x5e));
    EXPECT_EQ(gaugeChart({series(0, {{0, 50}})}, true, kLight).withRole(QStringLiteral("zone"))[0]->stroke,
              QColor(0x10, 0xb9, 0x81));
}

// The largest value, 8, reaches radius 150, and 2 reaches a quarter of it. With three categories
// each wedge spans 120 degrees, so the second wedge's rightmost point is at 150 × 0.25 × sin(60°).
// The zero gets no wedge.
TEST(PolarArea, WedgesScaleWithTheLargestValue) {
    const auto d = polarAreaChart({series(0, {{0, 8}, {1, 2}, {2, 0}})}, {"a", "b", "c"}, false, kLight);
    const auto wedges = d.withRole(QStringLiteral("wedge"));
    ASSERT_EQ(wedges.size(), 2u); // no wedge for 0
    EXPECT_NEAR(wedges[0]->path.boundingRect().top(), 200 - 150, 1e-6);
    EXPECT_NEAR(wedges[1]->path.boundingRect().right(), 200 + 150 * 0.25 * std::sin(M_PI / 3), 0.01);
}

// Fewer than three figures draw nothing. Each figure's text shows both values to one decimal with
// an arrow and the unit, and the second polygon is blue.
TEST(IstZielRadar, NeedsThreeFiguresAndShowsBothValues) {
    EXPECT_TRUE(istZielRadar({{"a", 1, 2, "s"}, {"b", 1, 2, "s"}}, false, kLight).isEmpty());
    const auto d =
        istZielRadar({{"Takt", 270, 225, "s"}, {"OEE", 71.7, 90.8, "%"}, {"MA", 3, 2, ""}}, false, kLight);
    EXPECT_EQ(texts(d, QStringLiteral("figureValues"))[0], QStringLiteral("270.0 → 225.0 s"));
    const auto polygons = d.withRole(QStringLiteral("polygon"));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1]->fill, QColor(0x3b, 0x82, 0xf6));
}

// A 300-pixel width keeps the drawing's 2:1 ratio, giving 150 high. The sampled pixel is the
// centre of the second bar, whose drawing x is halved for the 300-wide image. The avgSec metric
// makes the summary show 5 as "5.00s".
TEST(Painter, DrawsIntoAnImageAtTheDrawingsAspectRatio) {
    const auto d = barChart({series(0, {{0, 3}, {1, 5}})}, {"1", "2"}, QStringLiteral("avgSec"),
                            QStringLiteral("overlay"), kLight);
    const QImage image = renderImage(d, 300, Qt::white);
    ASSERT_EQ(image.size(), QSize(300, 150));
    // A bar's fill shows in the plot area.
    const QColor c = image.pixelColor(qRound((kLeft + 515 * 0.75) / 2), 120);
    EXPECT_GT(c.blue(), c.red());
    EXPECT_TRUE(d.summary.front().contains(QStringLiteral("5.00s")));
}
