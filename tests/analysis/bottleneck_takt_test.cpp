// Bottleneck choice, takt comparison, the takt input and the time chart
// geometry, by their worked examples.
#include "../support/step_builders.h"
#include "analysis/bottleneck_takt.h"
#include "analysis/time_chart.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {
// Each value becomes a step with one recording of that many milliseconds. A value of 0 or less
// becomes a step whose two recordings are both -1, which the analyses below treat as untimed and
// leave out of their rows.
std::vector<Step> averages(std::initializer_list<double> secs) {
    std::vector<Step> out;
    for (double s : secs)
        out.push_back(s > 0 ? step(rec({s * 1000})) : step(rec({-1, -1})));
    return out;
}
} // namespace

// Averages 12, 20 and 20 s: the first of the two 20 s steps is the bottleneck. Bars are scaled to
// the largest average, so 12 / 20 gives 60 %, and the total cycle is 12 + 20 + 20 = 52 s.
TEST(Bottleneck, FirstOfEqualAveragesWinsAndScalesTheBars) {
    const auto a = analyseBottleneck(averages({12, 20, 20}));
    ASSERT_EQ(a.rows.size(), 3u);
    EXPECT_EQ(a.bottleneckRow, 1);
    EXPECT_TRUE(a.rows[1].bottleneck);
    EXPECT_FALSE(a.rows[2].bottleneck);
    EXPECT_DOUBLE_EQ(a.rows[1].barPercent, 100);
    EXPECT_DOUBLE_EQ(a.rows[2].barPercent, 100);
    EXPECT_DOUBLE_EQ(a.rows[0].barPercent, 60);
    EXPECT_DOUBLE_EQ(a.totalCycleMs, 52000);
}

// The untimed middle step is dropped, so row 1 is the step at position 2. Its average is 20000,
// which is the largest and so the 100 % mark; its minimum 15000 gives 75 % and its range is 25000
// - 15000. The first step's equal times get no marker. If every step is untimed, there are no rows
// and the bottleneck row is -1.
TEST(Bottleneck, RangeMarkerOnlyWithSpreadAndUntimedStepsLeftOut) {
    std::vector<Step> steps{step(rec({10000, 10000})), step(rec({-1})), step(rec({15000, 25000}))};
    const auto a = analyseBottleneck(steps);
    ASSERT_EQ(a.rows.size(), 2u);
    EXPECT_EQ(a.rows[1].step.position, 2);
    EXPECT_FALSE(a.rows[0].minMarkerPercent.has_value());
    ASSERT_TRUE(a.rows[1].minMarkerPercent.has_value());
    EXPECT_DOUBLE_EQ(*a.rows[1].minMarkerPercent, 75);
    EXPECT_DOUBLE_EQ(a.rows[1].step.rangeMs, 10000);

    EXPECT_EQ(analyseBottleneck(averages({0, 0})).bottleneckRow, -1);
    EXPECT_TRUE(analyseBottleneck(averages({0, 0})).rows.empty());
}

// Worked cases: 25 + 30 + 31 = 86 s against takt 30 gives +56; only 31 s is over takt. The scale
// is the larger of the takt and the largest average, so the takt line sits at 30 / 31. With no
// takt, or a takt of 0, the difference is the whole total and no line is drawn. A total exactly at
// takt prints as -0.00s.
TEST(Takt, OverAndUnderFigures) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::optional<double> takt;
        std::vector<bool> over;
        int overCount;
        double scaleMs;
        std::optional<double> line;
        QString difference;
    };
    const Case cases[] = {
        {"takt 30 s, 25/30/31 s",
         averages({25, 30, 31}),
         30,
         {false, false, true},
         1,
         31000,
         30.0 / 31 * 100,
         QStringLiteral("+56.00s")},
        {"takt 100 s, 20/30 s",
         averages({20, 30}),
         100,
         {false, false},
         0,
         100000,
         100,
         QStringLiteral("-50.00s")},
        {"no takt: every step on takt",
         averages({20, 30}),
         std::nullopt,
         {false, false},
         0,
         30000,
         std::nullopt,
         QStringLiteral("+50.00s")},
        {"takt 0 counts as none", averages({5}), 0, {false}, 0, 5000, std::nullopt, QStringLiteral("+5.00s")},
        {"untimed steps never over takt",
         averages({0, 40}),
         30,
         {true},
         1,
         40000,
         75,
         QStringLiteral("+10.00s")},
        {"total exactly at takt is shown as minus",
         averages({10, 20}),
         30,
         {false, false},
         0,
         30000,
         100,
         QStringLiteral("-0.00s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaktAnalysis t = analyseTakt(c.steps, c.takt);
        ASSERT_EQ(t.rows.size(), c.over.size());
        for (std::size_t i = 0; i < c.over.size(); ++i)
            EXPECT_EQ(t.rows[i].overTakt, c.over[i]) << i;
        EXPECT_EQ(t.overTaktCount, c.overCount);
        EXPECT_DOUBLE_EQ(t.scaleMs, c.scaleMs);
        // Checks that the line's presence matches before comparing its value, so a missing line is
        // never dereferenced.
        ASSERT_EQ(t.taktLinePercent.has_value(), c.line.has_value());
        if (c.line)
            EXPECT_NEAR(*t.taktLinePercent, *c.line, 1e-9);
        EXPECT_EQ(formatTaktDifference(t.differenceMs), c.difference);
    }
}

// Both comma and dot work as decimal marks, surrounding spaces and a trailing " s" are ignored,
// and "1.000,5" reads the dot as a thousands mark. Zero, negative, empty and non-numeric input all
// give no takt.
TEST(Takt, InputIsReadByTheSharedDecimalParser) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"27.5", 27.5}, {"27,5", 27.5}, {" 30 ", 30}, {"30 s", 30}, {"1.000,5", 1000.5},
        {"0", {}},      {"-5", {}},     {"", {}},     {"abc", {}},  {"0,0", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTaktInput(QString::fromUtf8(c.text)), c.seconds) << c.text;
    // Whole numbers are printed without a decimal part.
    EXPECT_EQ(formatTaktSeconds(27.5), QStringLiteral("27.5"));
    EXPECT_EQ(formatTaktSeconds(30), QStringLiteral("30"));
}

// The scale is the largest average (20000), not the largest single time (30000). The third step's
// band starts at its minimum, 15000 / 20000 = 75 %, and ends at 100 %, while its 30000 maximum
// lies past the scale and is flagged as outside. The untimed step gets no row.
TEST(TimeChart, ScaleBandsAndTheMaximumBeyondTheScale) {
    std::vector<Step> steps{step(rec({10000})), step(rec({-1})), step(rec({15000, 15000, 30000}))};
    const TimeChart chart = timeChart(steps);
    EXPECT_DOUBLE_EQ(chart.scaleMs, 20000);
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(chart.rows[1].position, 2);
    EXPECT_DOUBLE_EQ(chart.rows[1].bandFromPercent, 75);
    EXPECT_DOUBLE_EQ(chart.rows[1].bandToPercent, 100);
    EXPECT_TRUE(chart.rows[1].maxOutside);
    EXPECT_FALSE(chart.rows[0].maxOutside);
    EXPECT_DOUBLE_EQ(chart.rows[0].averagePercent, 50);
    EXPECT_TRUE(chart.rows[0].averageInside);

    // If every step is untimed, there are no rows to draw.
    EXPECT_TRUE(timeChart({step(rec({-1, -1}))}).rows.empty());
    // Averages 1000 and 10000 put the small step's bar at 10 % of the scale, which is too narrow
    // to hold its average inside.
    const TimeChart small = timeChart({step(rec({1000})), step(rec({10000}))});
    EXPECT_FALSE(small.rows[0].averageInside); // 10 % wide
}
