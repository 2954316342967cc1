// An excluded time must weigh exactly as much as no time at all in every
// figure: the same recording with that slot emptied gives the same results.
#include "../support/step_builders.h"
#include "analysis/dashboard_figures.h"
#include "analysis/series.h"
#include "calculator/measured_kpis.h"
#include "recording/statistics.h"
#include "recording/summary_figures.h"
#include "recording/work_measurement.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

using test::kEmpty;
using test::rec;
using test::step;

// Three steps over four cycles; the 30 s time in step 2, cycle 3 is a disturbance.
std::vector<Step> withDisturbance(bool excluded) {
    // Step 2 holds the 30 s time at index 2. Its archive starts with an empty slot, so the
    // archived figures also meet a gap.
    std::vector<Step> steps = {step(rec({10000, 11000, 9000, 10000}), {rec({12000, 8000})}),
                               step(rec({20000, 21000, 30000, 19000}), {rec({kEmpty, 22000})}),
                               step(rec({5000, 5000, 6000, 4000}))};
    // Both branches act on the same slot, so the two lists differ only in whether that time is
    // flagged excluded or missing. The slot must hold a value here for the arrow to be valid.
    if (excluded)
        steps[1].measurements[2]->excluded = true;
    else
        steps[1].measurements[2].reset();
    return steps;
}

TEST(ExcludedTimes, CountAsNoTimeInEveryFigure) {
    const auto marked = withDisturbance(true);
    const auto emptied = withDisturbance(false);

    // Each per-step figure is compared between the two lists, with the step index or metric key
    // streamed in to name a failing case.
    for (std::size_t i = 0; i < marked.size(); ++i) {
        EXPECT_EQ(stepTimes(marked[i]), stepTimes(emptied[i])) << i;
        EXPECT_EQ(stepStats(marked[i]), stepStats(emptied[i])) << i;
        EXPECT_EQ(stepStatsAllRecordings(marked[i]), stepStatsAllRecordings(emptied[i])) << i;
        for (const char* key : {"avgMin", "minSec", "maxSec", "spreadSec", "count"})
            EXPECT_EQ(analysis::perStepValue(QString::fromLatin1(key), marked[i].measurements, nullptr),
                      analysis::perStepValue(QString::fromLatin1(key), emptied[i].measurements, nullptr))
                << key;
    }
    // Cycle totals are checked for all four cycles, including cycle 3 where the disturbance sits.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(cycleTotalMs(marked, c), cycleTotalMs(emptied, c)) << c;
    EXPECT_EQ(cycleFigures(marked), cycleFigures(emptied));
    EXPECT_EQ(cycleFiguresAllRecordings(marked), cycleFiguresAllRecordings(emptied));

    // Both calls get identical arguments apart from the step list, so any difference comes from
    // the excluded time alone.
    const SummaryFigures a = summaryFigures(marked, marked, 4, CostSettings{});
    const SummaryFigures b = summaryFigures(emptied, emptied, 4, CostSettings{});
    EXPECT_EQ(a.cycleTotalsMs, b.cycleTotalsMs);
    EXPECT_EQ(a.stepStats, b.stepStats);
    EXPECT_EQ(a.displayed, b.displayed);

    EXPECT_EQ(calc::completeCycleTotals(marked), calc::completeCycleTotals(emptied));
    EXPECT_EQ(calc::measuredKpis(marked), calc::measuredKpis(emptied));

    const auto da = analysis::dashboardFigures(marked, std::nullopt);
    const auto db = analysis::dashboardFigures(emptied, std::nullopt);
    EXPECT_EQ(da.steps, db.steps);
    EXPECT_EQ(da.cycleTotals, db.cycleTotals);
    EXPECT_EQ(da.completeCycles, db.completeCycles);
    EXPECT_EQ(da.bestCycleMs, db.bestCycleMs);
    EXPECT_EQ(da.stabilityPct, db.stabilityPct);

    // A default Session is enough because only the step list differs between the two calls.
    const Session session;
    EXPECT_EQ(workStandard(session, marked).standardCycleMs, workStandard(session, emptied).standardCycleMs);
}

TEST(ExcludedTimes, ChangeTheFiguresAgainstCountingThem) {
    auto counted = withDisturbance(true);
    counted[1].measurements[2]->excluded = false;
    const auto marked = withDisturbance(true);
    // When the time is counted, cycle 3 sums 9000 + 30000 + 6000 = 45000 ms and the step maximum
    // is 30000. When it is excluded, the sum drops to 9000 + 6000 = 15000 and the maximum falls to
    // the next largest time, 21000.
    EXPECT_EQ(stepStats(counted[1]).maxMs, 30000);
    EXPECT_EQ(stepStats(marked[1]).maxMs, 21000);
    EXPECT_EQ(cycleTotalMs(counted, 2), 45000);
    EXPECT_EQ(cycleTotalMs(marked, 2), 15000);
    EXPECT_GT(cycleFigures(counted).averageCycleMs, cycleFigures(marked).averageCycleMs);
}

TEST(ExcludedTimes, CycleSeriesSkipsThem) {
    const auto marked = withDisturbance(true);
    const auto emptied = withDisturbance(false);
    analysis::ChartConfig config;
    config.xAxis = QStringLiteral("cycleIndex");
    config.yAxis = QStringLiteral("totalCycleTimeSec");
    // Flattens the points of every series into one list of values, so the two step lists are
    // compared point by point.
    const auto values = [&](const std::vector<Step>& steps) {
        std::vector<double> out;
        for (const auto& s : analysis::buildSeries(
                 config, {steps, true, [](int r) { return QString::number(r); }, nullptr, nullptr}))
            for (const auto& p : s.points)
                out.push_back(p.value);
        return out;
    };
    // Guards against both lists being empty, which would let the next equality pass trivially.
    EXPECT_FALSE(values(marked).empty());
    EXPECT_EQ(values(marked), values(emptied));
}

} // namespace
} // namespace taktora
