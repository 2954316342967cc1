/*
 * Checks the display figures built from the calculator results. These cover the disruption card,
 * the savings tiles, the KPI table and its trend judgement, and the line-balancing rows. They also
 * cover drawing the chart per metric, the investment summary and the comparison bar widths. Most
 * tests start from Demo, which computes both conditions and the investment from demoState, so
 * every expected string follows from the demo numbers. The other tests build a single input to pin
 * down one rule.
 */
#include "calculator/calc_chart.h"
#include "calculator/calc_figures.h"
#include "calculator/calc_invest_figures.h"
#include "calculator/calc_overview.h"

#include <gtest/gtest.h>

namespace taktora::calc {
namespace {

// Members are initialised in declaration order, so state is filled before the three results are
// computed from it.
struct Demo {
    CalcState state = demoState();
    ConditionResults ist = computeCondition(state.ist);
    ConditionResults ziel = computeCondition(state.ziel);
    InvestmentResults invest = computeInvestment(state);
};

TEST(CalcOverview, DemoTilesAndDisruptionCard) {
    const Demo d;
    const DisruptionCard card = disruptionCard(d.ist);
    EXPECT_EQ(card.value, QStringLiteral("13.0"));
    EXPECT_EQ(card.color, QColor(QStringLiteral("#f59e0b")));
    const SavingsTiles tiles = savingsTiles(d.ist, d.ziel, d.state, d.invest.gesamtEinsparungProJahr, 0, 0);
    ASSERT_TRUE(tiles.hasData);
    ASSERT_GE(tiles.tiles.size(), 2u);
    EXPECT_EQ(tiles.tiles[0].value, QStringLiteral("70.000 €"));
    // The yearly amount drops its decimals and uses a dot as the thousands separator; 15.407
    // matches timeSavingsPerYear(64, demoState()), which is checked in formulas_test.
    EXPECT_EQ(tiles.tiles[1].value, QStringLiteral("15.407 €/a")); // the 64 s assembly gap
    EXPECT_TRUE(tiles.tiles[1].good);
    // The third tile shows the assembly gap as negative seconds with one decimal.
    EXPECT_EQ(tiles.tiles[2].value, QStringLiteral("-64.0s"));
    EXPECT_FALSE(tiles.secondsForm);
}

// The cases sit on the colour boundaries: 5 still gets the first colour, 5.1 already gets the
// second, 15 keeps the second, and 120 is clamped to 100 in both the text and the bar width.
TEST(CalcOverview, DisruptionColoursByShare) {
    struct Case {
        double share;
        const char* value;
        const char* color;
        double width;
    } cases[] = {{5, "5.0", "#22c55e", 5},
                 {5.1, "5.1", "#f59e0b", 5.1},
                 {15, "15.0", "#f59e0b", 15},
                 {120, "100.0", "#ef4444", 100}};
    for (const Case& c : cases) {
        ConditionInputs side = demoState().ist;
        side.stoerungsanteilPct = c.share;
        const DisruptionCard card = disruptionCard(computeCondition(side));
        EXPECT_EQ(card.value, QString::fromLatin1(c.value));
        EXPECT_EQ(card.color, QColor(QString::fromLatin1(c.color))) << c.share;
        EXPECT_EQ(card.widthPct, c.width);
    }
}

TEST(CalcOverview, NoDataTilesAndSecondsForm) {
    const CalcState empty = emptyState();
    const ConditionResults r = computeCondition(empty.ist);
    // With empty inputs and all amounts zero, hasData is false and each of the three tiles shows a
    // dash with its unit instead of a number.
    const SavingsTiles none = savingsTiles(r, r, empty, 0, 0, 0);
    EXPECT_FALSE(none.hasData);
    ASSERT_EQ(none.tiles.size(), 3u);
    EXPECT_EQ(none.tiles[0].value, QStringLiteral("— €"));
    EXPECT_EQ(none.tiles[1].value, QStringLiteral("— €/a"));
    EXPECT_EQ(none.tiles[2].value, QStringLiteral("— %"));
    // A linked gap without salary shows seconds per piece.
    const SavingsTiles gap = savingsTiles(r, r, empty, 0, 0, 9);
    // A nonzero last argument with no salary data switches tile 1 to seconds per piece, written as
    // a negative gap.
    EXPECT_TRUE(gap.secondsForm);
    EXPECT_EQ(gap.tiles[1].value, QStringLiteral("-9.0 sec/Stk"));
}

// The bar is the relative change in the better direction, capped at 100. Lower 100→75 gives 25/100
// = 25, Higher 50→80 gives 30/50 = 60, and 10→200 would give 1900 and caps at 100. No change, or a
// change the wrong way, gives 0 with the Bad style. Better::None still sizes the bar, 20/40 = 50,
// but uses the Neutral style and shows no trend.
TEST(CalcOverview, KpiRowJudgement) {
    struct Case {
        const char* c;
        const char* z;
        Better better;
        Trend trend;
        double bar;
        BarStyle style;
    } cases[] = {
        {"100.0", "75.0", Better::Lower, Trend::Improved, 25, BarStyle::Gradient},
        {"75.0", "100.0", Better::Lower, Trend::Worsened, 0, BarStyle::Bad},
        {"50.0", "80.0", Better::Higher, Trend::Improved, 60, BarStyle::Gradient},
        {"50.0", "50.0", Better::Higher, Trend::None, 0, BarStyle::Bad},
        {"40.0", "20.0", Better::None, Trend::None, 50, BarStyle::Neutral},
        {"0.0", "20.0", Better::Lower, Trend::Worsened, 0, BarStyle::Bad},
        {"10.0", "200.0", Better::Higher, Trend::Improved, 100, BarStyle::Gradient},
    };
    for (const Case& c : cases) {
        KpiRow row{"x", nullptr, QString::fromLatin1(c.c), QString::fromLatin1(c.z)};
        judgeRow(row, c.better);
        EXPECT_EQ(row.trend, c.trend) << c.c << " " << c.z;
        EXPECT_DOUBLE_EQ(row.barPct, c.bar) << c.c << " " << c.z;
        EXPECT_EQ(row.bar, c.style) << c.c << " " << c.z;
    }
}

TEST(CalcOverview, DemoKpiTable) {
    const Demo d;
    const auto rows = kpiRows(d.ist, d.ziel, d.state.ist, d.state.ziel);
    ASSERT_EQ(rows.size(), 14u);
    // Whole counts such as employees per day (3 on ist, 2 on ziel) are shown without a decimal,
    // while row 2 uses one decimal.
    EXPECT_EQ(rows[0].ist, QStringLiteral("3"));
    EXPECT_EQ(rows[0].ziel, QStringLiteral("2"));
    EXPECT_EQ(rows[0].trend, Trend::Improved);
    EXPECT_EQ(rows[2].ist, QStringLiteral("270.0"));
    EXPECT_EQ(rows[2].ziel, QStringLiteral("225.0"));
    EXPECT_EQ(rows[2].trend, Trend::None); // takt has no direction
    // A null labelKey marks a row whose label does not come from the catalog.
    EXPECT_EQ(rows[4].labelKey, nullptr);  // NWZZ from the inputs
    EXPECT_EQ(rows[4].ist, QStringLiteral("95.0"));
}

TEST(CalcOverview, LineBalancingScalesToTheLargestStep) {
    ConditionInputs ist, ziel;
    ist.montageSchritte = {18, 29, 40};
    ziel.montageSchritte = {5, 80};
    // Widths are relative to the largest step on either side, 80 here: target step 1 is 80/80 =
    // 1.0 and ist step 2 is 40/80 = 0.5. There is one row per position of the longer list, and the
    // missing third target step reads as 0.
    const auto rows = lineBalancing(ist, ziel);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[1].zielWidth, 1.0);
    EXPECT_DOUBLE_EQ(rows[2].istWidth, 0.5);
    EXPECT_EQ(rows[2].ziel, 0);
}

TEST(CalcOverview, ChartMetricChoiceDrawsOnlyThatMetric) {
    const Demo d;
    const auto metrics = chartMetrics(d.ist, d.ziel, d.state.ist, d.state.ziel);
    ASSERT_EQ(metrics.size(), 9u);
    QStringList labels;
    for (size_t i = 0; i < metrics.size(); ++i)
        labels << QStringLiteral("M%1").arg(i);
    const auto theme = charts::chartTheme(false);
    // Index 8 draws only the ninth metric, while -1 draws all nine; the draws lambda looks for a
    // label inside the text of any drawn item.
    const auto only = calcChart(QStringLiteral("bar"), metrics, labels, 8, false, theme);
    const auto all = calcChart(QStringLiteral("bar"), metrics, labels, -1, false, theme);
    const auto draws = [](const charts::ChartDrawing& d, const QString& text) {
        for (const auto& item : d.items)
            if (item.text.contains(text))
                return true;
        return false;
    };
    EXPECT_TRUE(draws(only, QStringLiteral("M8")));
    EXPECT_FALSE(draws(only, QStringLiteral("M0")));
    EXPECT_TRUE(draws(all, QStringLiteral("M0")));
    // Every offered chart type has to produce a non-empty drawing for the full metric set.
    for (const QString& type : calcChartTypes())
        EXPECT_FALSE(calcChart(type, metrics, labels, -1, false, theme).isEmpty()) << type.toStdString();
}

TEST(CalcInvest, RoiAmortisationAndHints) {
    CalcState s = demoState();
    s.investments = {{QStringLiteral("A"), 4500, {}}};
    // With 4500 invested against 70000 saved a year: ROI (70000 − 4500)/4500 ≈ 1455.6 % shows as
    // 1456%, amortisation 4500/70000·12 ≈ 0.77 shows as 0.8, and the net saving is 65.500.
    InvestmentResults r = computeInvestment(s);
    ASSERT_EQ(r.gesamtEinsparungProJahr, 70000);
    const InvestResult res = investResult(r, s);
    EXPECT_EQ(res.roi, QStringLiteral("1456%"));
    EXPECT_EQ(res.roiTone, Tone::Good);
    EXPECT_EQ(res.amortisation, QStringLiteral("0.8"));
    EXPECT_EQ(res.netSavings, QStringLiteral("65.500"));
    EXPECT_FALSE(res.noSavingsHint);

    // Making the target equal to the current side and clearing the other savings leaves nothing
    // saved. Every ratio then shows a dash, the no-savings hint is set, and card 3 has empty text
    // with the Bad tone.
    s.ziel = s.ist;
    s.weitereEinsparungenProJahr = 0;
    r = computeInvestment(s);
    const InvestResult none = investResult(r, s);
    EXPECT_EQ(none.amortisation, QStringLiteral("—"));
    EXPECT_EQ(none.netSavings, QStringLiteral("—"));
    EXPECT_EQ(none.roi, QStringLiteral("—"));
    EXPECT_TRUE(none.noSavingsHint);
    const auto cards = investmentCards(r, s);
    EXPECT_EQ(cards[3].value, QString()); // never
    EXPECT_EQ(cards[3].tone, Tone::Bad);
}

TEST(CalcFigures, ComparisonBarWidths) {
    // For Lower the width is second/first·100 (225/270 ≈ 83.3), and for Higher it is
    // first/second·100. A zero divisor gives 0, and anything above 100 is capped, so 40/10 = 400
    // becomes 100.
    EXPECT_DOUBLE_EQ(comparisonWidth(270, 225, Better::Lower), 225.0 / 270 * 100);
    EXPECT_DOUBLE_EQ(comparisonWidth(50, 100, Better::Higher), 50);
    EXPECT_EQ(comparisonWidth(0, 10, Better::Lower), 0);
    EXPECT_EQ(comparisonWidth(10, 0, Better::Higher), 0);
    EXPECT_EQ(comparisonWidth(10, 40, Better::Lower), 100);
}

TEST(CalcFigures, SavingsBoxes) {
    // The yearly amount is cut to whole euros and prefixed with ~. With no amount but a 9 s gap,
    // the box falls back to seconds per piece with the salary hint and leaves the sick cost empty.
    // zielSavingsBox picks its note by whether a total saving exists.
    EXPECT_EQ(istSavingsBox(15407.4, 0, 0, 5).amount, QStringLiteral("~15.407 €/a"));
    const SavingsBox gap = istSavingsBox(0, 9, 0, 0);
    EXPECT_EQ(gap.amount, QStringLiteral("-9.0 sec/Stk"));
    EXPECT_STREQ(gap.noteKey, "calc.stopwatch.enterSalaryHint");
    EXPECT_TRUE(gap.sickCost.isEmpty());
    EXPECT_STREQ(zielSavingsBox(0, 0).noteKey, "calc.savings.enterZielHint");
    EXPECT_STREQ(zielSavingsBox(70000, 0).noteKey, "calc.savings.totalSavingsHint");
}

} // namespace
} // namespace taktora::calc
