/*
 * Checks metric formatting and the metric and chart catalogues. It covers how formatMetric picks a
 * unit and precision from the metric key, the catalogue sizes and picker order, which metrics and
 * layouts each chart type allows, and how withValidChoice repairs a configuration after its chart
 * type changes.
 */
#include "analysis/chart_config.h"
#include "analysis/metrics.h"

#include <gtest/gtest.h>

using namespace taktora::analysis;

struct FormatCase {
    double value;
    const char* metric;
    const char* expected;
};

class MetricFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MetricFormat, ShowsTheUnit) {
    EXPECT_EQ(formatMetric(GetParam().value, QString::fromLatin1(GetParam().metric)),
              QString::fromUtf8(GetParam().expected));
}

// Euro amounts of 1000 and above show in thousands with one decimal, while 999.5 stays below that
// threshold and rounds to 1000 €. Count-like metrics drop the fraction, so 3.4 shows as 3 and
// 25.26 as 25.
INSTANTIATE_TEST_SUITE_P(
    Table, MetricFormat,
    ::testing::Values(FormatCase{1.5, "avgSec", "1.50s"}, FormatCase{2.25, "avgMin", "2.3 min"},
                      FormatCase{4500, "investitionEuro", "4.5k €"},
                      FormatCase{1000, "einsparungEuro", "1.0k €"},
                      FormatCase{999.5, "einsparungEuro", "1000 €"}, FormatCase{12.34, "oeePct", "12.3%"},
                      FormatCase{33.333, "produktivitaet", "33.3 Stk/MA"},
                      FormatCase{119.5, "bedarfProTag", "120 Stk"}, FormatCase{3.4, "count", "3"},
                      FormatCase{25.26, "mudaCount", "25"}));

TEST(MetricCatalogue, SetsAndGroups) {
    EXPECT_EQ(metrics().size(), 21u);
    EXPECT_EQ(metricsInPickerOrder().size(), 21u);
    EXPECT_EQ(QString::fromLatin1(metricsInPickerOrder()[5].key), QStringLiteral("kundentaktSec"));
    EXPECT_TRUE(isCalculatorMetric(QStringLiteral("oeePct")));
    EXPECT_FALSE(isCalculatorMetric(QStringLiteral("savingsPct")));
    EXPECT_EQ(unitText(unitOf(QStringLiteral("produktivitaet"))), QStringLiteral("Stk/MA"));
    EXPECT_EQ(chartTypes().size(), 9u);
    EXPECT_EQ(xAxes().size(), 7u);
}

TEST(MetricCatalogue, AllowedPerChartType) {
    // The line chart allows all 21 metrics, the donut 15 and the pie none.
    EXPECT_EQ(allowedMetrics(QStringLiteral("line")).size(), 21);
    EXPECT_EQ(allowedMetrics(QStringLiteral("line")).front(), QStringLiteral("avgSec"));
    EXPECT_EQ(allowedMetrics(QStringLiteral("line"))[8], QStringLiteral("totalCycleTimeSec"));
    EXPECT_EQ(allowedMetrics(QStringLiteral("donut")).size(), 15);
    EXPECT_EQ(allowedMetrics(QStringLiteral("gauge")).front(), QStringLiteral("oeePct"));
    EXPECT_EQ(allowedLayouts(QStringLiteral("donut")), (QStringList{"overlay", "side-by-side"}));
    EXPECT_EQ(allowedLayouts(QStringLiteral("radar")), QStringList{"overlay"});
    EXPECT_TRUE(allowedMetrics(QStringLiteral("pie")).isEmpty());
}

TEST(ValidChoice, ChartTypeSwitchAdjustsMetricAndLayout) {
    ChartConfig c;
    c.yAxis = QStringLiteral("spreadSec");
    c.chartType = QStringLiteral("donut");
    // spreadSec is not allowed on a donut, so the metric falls back to avgSec, the first allowed
    // one, and the layout becomes overlay.
    auto donut = withValidChoice(c);
    EXPECT_EQ(donut.yAxis, QStringLiteral("avgSec"));
    EXPECT_EQ(donut.layoutMode, QStringLiteral("overlay"));
    c.chartType = QStringLiteral("gauge");
    c.layoutMode = QStringLiteral("stacked");
    // c still holds spreadSec because withValidChoice returns a changed copy. For a gauge, both
    // the metric and the stacked layout are replaced.
    auto gauge = withValidChoice(c);
    EXPECT_EQ(gauge.yAxis, QStringLiteral("oeePct"));
    EXPECT_EQ(gauge.layoutMode, QStringLiteral("overlay"));
    c.chartType = QStringLiteral("bar");
    EXPECT_EQ(withValidChoice(c).layoutMode, QStringLiteral("stacked")); // kept: bar accepts it
}
