/*
 * Tests dashboardFigures, which turns steps into per-step averages, cycle totals by measurement
 * index, and stability and disruption figures. Disruption is measured from complete cycles when
 * there are at least one; otherwise it falls back to the calculator state, whose source is
 * reported as Demo, Calculator or None. The format helpers for tones, durations, numbers and cut
 * table texts are tested as well.
 */
#include "../support/step_builders.h"
#include "analysis/dashboard_figures.h"

#include <gtest/gtest.h>
#include <limits>

using namespace taktora;
using namespace taktora::analysis;
using test::kEmpty;
using test::rec;
using test::step;

// After the gap is closed, cycle i sums the i-th value of each step: 1000+2000+4000 = 7000,
// 3000+2000+5000 = 10000 and 0+2000+6000 = 8000. Only cycles where every step has a value are
// complete. All times total 25000 over 3 cycles, and the best is 7000.
TEST(DashboardFigures, CycleWithAGapCountsButIsNotComplete) {
    // 2, 3 and 3 measurements; the first step's gap is closed up.
    const std::vector<Step> steps{step(rec({1000, kEmpty, 3000}), {}, "a"), step(rec({2000, 2000, 2000})),
                                  step(rec({4000, 5000, 6000}))};
    const auto f = dashboardFigures(steps, std::nullopt);
    ASSERT_EQ(f.steps.size(), 3u);
    EXPECT_EQ(f.steps[0].measurements, (std::vector<double>{1000, 3000}));
    EXPECT_DOUBLE_EQ(f.steps[0].avgMs, 2000);
    EXPECT_EQ(f.cycleCount, 3);
    EXPECT_DOUBLE_EQ(f.totalMs, 25000);
    EXPECT_DOUBLE_EQ(f.avgCycleMs, 25000.0 / 3);
    EXPECT_EQ(f.cycleTotals, (std::vector<double>{7000, 10000, 8000}));
    EXPECT_EQ(f.completeCycles, (std::vector<double>{7000, 10000}));
    EXPECT_DOUBLE_EQ(f.bestCycleMs, 7000);
    EXPECT_DOUBLE_EQ(f.stabilityPct, 7000 / (25000.0 / 3) * 100);
    // (8500 - 7000) / 8500 of the complete cycles.
    EXPECT_EQ(f.disruptionSource, DisruptionSource::Measured);
    EXPECT_NEAR(f.disruptionPct, 1500.0 / 8500 * 100, 1e-9);
    ASSERT_TRUE(f.measured);
    EXPECT_EQ(f.measured->nwzz, 7.0);
}

// With a single complete cycle the best equals the average, so stability is 100 and disruption 0,
// still marked as measured.
TEST(DashboardFigures, OneCompleteCycleGivesNoDisruptionSpread) {
    const auto f = dashboardFigures({step(rec({3000})), step(rec({5000}))}, std::nullopt);
    EXPECT_EQ(f.completeCycles.size(), 1u);
    EXPECT_DOUBLE_EQ(f.stabilityPct, 100);
    EXPECT_DOUBLE_EQ(f.disruptionPct, 0);
    EXPECT_EQ(f.disruptionSource, DisruptionSource::Measured);
}

// With no measurements every figure is 0, and there is no measured or calculator result to fall
// back on.
TEST(DashboardFigures, StepsWithoutMeasurements) {
    const auto f = dashboardFigures({step(rec({})), step(rec({kEmpty, kEmpty}))}, std::nullopt);
    EXPECT_EQ(f.cycleCount, 0);
    EXPECT_DOUBLE_EQ(f.avgCycleMs, 0);
    EXPECT_DOUBLE_EQ(f.steps[1].avgMs, 0);
    EXPECT_TRUE(f.completeCycles.empty());
    EXPECT_DOUBLE_EQ(f.bestCycleMs, 0);
    EXPECT_DOUBLE_EQ(f.stabilityPct, 0);
    EXPECT_EQ(f.disruptionSource, DisruptionSource::None);
    EXPECT_FALSE(f.measured);
    EXPECT_FALSE(f.istResult);
}

// Without a complete cycle the disruption comes from the given state: the demo state is reported
// as Demo, a changed share of 7 as Calculator, and a share of 0 as None.
TEST(DashboardFigures, DisruptionFallsBackToTheSnapshot) {
    // No complete cycle: one step has times, the other none.
    const std::vector<Step> steps{step(rec({1000})), step(rec({}))};
    const auto demo = dashboardFigures(steps, calc::demoState());
    EXPECT_EQ(demo.disruptionSource, DisruptionSource::Demo);
    EXPECT_EQ(formatOneDecimal(demo.disruptionPct), QStringLiteral("13.0"));
    ASSERT_TRUE(demo.istResult);

    calc::CalcState own = calc::demoState();
    own.ist.stoerungsanteilPct = 7;
    const auto mine = dashboardFigures(steps, own);
    EXPECT_EQ(mine.disruptionSource, DisruptionSource::Calculator);
    EXPECT_DOUBLE_EQ(mine.disruptionPct, 7);

    own.ist.stoerungsanteilPct = 0;
    EXPECT_EQ(dashboardFigures(steps, own).disruptionSource, DisruptionSource::None);
}

// Disruption is good up to 5, a warning up to 15 and bad above that. The gauge is bad up to 60, a
// warning up to 80 and good above that. Each boundary value belongs to the lower band.
TEST(DashboardFormats, Bands) {
    struct Case {
        double value;
        Tone disruption;
        Tone gauge;
    };
    for (const Case& c : {Case{5.0, Tone::Good, Tone::Bad}, Case{5.1, Tone::Warning, Tone::Bad},
                          Case{15.0, Tone::Warning, Tone::Bad}, Case{15.1, Tone::Bad, Tone::Bad},
                          Case{60.0, Tone::Bad, Tone::Bad}, Case{60.5, Tone::Bad, Tone::Warning},
                          Case{80.0, Tone::Bad, Tone::Warning}, Case{80.1, Tone::Bad, Tone::Good}}) {
        EXPECT_EQ(disruptionTone(c.value), c.disruption) << c.value;
        EXPECT_EQ(gaugeTone(c.value), c.gauge) << c.value;
    }
    EXPECT_EQ(toneColor(Tone::Good), QColor(QStringLiteral("#22c55e")));
    EXPECT_EQ(toneColor(Tone::Bad), QColor(QStringLiteral("#ef4444")));
}

// Under a minute, seconds are shown to one decimal. From 60000 ms on, whole minutes and rounded
// seconds are shown, and 119600 rounds up to 2m 0s. Minutes are never carried into hours, so
// 3725400 ms is 62m 5s.
TEST(DashboardFormats, ShortDuration) {
    struct Case {
        double ms;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0.0s"}, Case{18000, "18.0s"}, Case{59900, "59.9s"}, Case{60000, "1m 0s"},
          Case{106020, "1m 46s"}, Case{119499, "1m 59s"}, Case{119600, "2m 0s"}, Case{3725400, "62m 5s"}})
        EXPECT_EQ(formatShortDuration(c.ms), QString::fromUtf8(c.text)) << c.ms;
}

// Infinite and NaN values print as a dash. In the KPI table percents always keep one decimal, even
// for 0. Other values print 0 as a dash, keep one decimal below 100, and become whole numbers from
// a size of 100 upward, so -150.4 gives -150.
TEST(DashboardFormats, NumbersAndTexts) {
    const QString dash = QString::fromUtf8("\u2014");
    EXPECT_EQ(formatOneDecimal(2.25), QStringLiteral("2.3"));
    EXPECT_EQ(formatOneDecimal(std::numeric_limits<double>::infinity()), dash);
    EXPECT_EQ(formatOneDecimal(std::nan("")), dash);
    struct Case {
        double value;
        bool percent;
        QString text;
    };
    for (const Case& c :
         {Case{72.5, true, QStringLiteral("72.5%")}, Case{0, true, QStringLiteral("0.0%")},
          Case{0, false, dash}, Case{99.94, false, QStringLiteral("99.9")},
          Case{100, false, QStringLiteral("100")}, Case{-150.4, false, QStringLiteral("-150")},
          Case{270, false, QStringLiteral("270")}, Case{2.5, false, QStringLiteral("2.5")}})
        EXPECT_EQ(formatKpiTableValue(c.value, c.percent), c.text) << c.value;

    // Sixty characters pass unchanged with no tooltip. A sixty-first is replaced by an ellipsis,
    // and the full text moves to the tooltip.
    const QString sixty(60, QLatin1Char('x'));
    EXPECT_EQ(cutTableText(sixty).text, sixty);
    EXPECT_TRUE(cutTableText(sixty).tooltip.isEmpty());
    const auto cut = cutTableText(sixty + QStringLiteral("y"));
    EXPECT_EQ(cut.text, sixty + QStringLiteral("\u2026"));
    EXPECT_EQ(cut.tooltip, sixty + QStringLiteral("y"));
}
