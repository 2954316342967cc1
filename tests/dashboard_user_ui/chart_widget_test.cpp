/*
 * Tests user chart widgets that createUserWidget builds from a stored UserWidget and a context for
 * a layout over the fixture's two steps of data. open builds and shows such a widget. picker finds
 * a picker by the start of its text. The first test emits picks directly and reads the chart back
 * through a fresh layout over the same preferences, checking the fixture's changes and failures
 * counters. The second test drops the chart config and checks the localized title and the no-data
 * text.
 */
#include "analysis/dashboard_widgets.h"
#include "analysis/ui/chart_host.h"
#include "analysis/ui/option_picker.h"
#include "dashboard_user_fixture.h"
#include "i18n/catalog.h"

#include <gtest/gtest.h>
#include <QLabel>

using namespace taktora;
using namespace taktora::analysis;
using namespace taktora::test;

namespace {

class ChartWidgetTest : public DashboardUserTest {
protected:
    std::unique_ptr<QWidget> open(DashboardLayout& layout, const UserWidget& config) {
        // The widget is created without a parent and is owned by the returned pointer.
        std::unique_ptr<QWidget> w(createUserWidget(config, contextFor(layout, data), nullptr));
        w->resize(700, 500);
        w->show();
        settle();
        return w;
    }

    static OptionPicker* picker(QWidget* w, const QString& prefix) {
        for (auto* p : w->findChildren<OptionPicker*>())
            if (p->text().startsWith(prefix))
                return p;
        return nullptr;
    }

    // Two named steps, each with two recorded values, are shared by both tests.
    DashboardData data =
        dataOf({step(rec({20000, 22000}), {}, "Fetch"), step(rec({30000, 28000}), {}, "Press")});
};

TEST_F(ChartWidgetTest, APickIsMergedIntoTheStoredChart) {
    DashboardLayout layout(store.prefs);
    const QString id = *layout.addWidget(chartWidget(QStringLiteral("line")));
    auto w = open(layout, *layout.userWidget(id));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("dashboardWidgetTitle"))->text(),
              QStringLiteral("Line Chart"));
    auto* host = w->findChild<ChartHost*>();
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->showsNoData());

    OptionPicker* x = picker(w.get(), QStringLiteral("X"));
    ASSERT_TRUE(x);
    // Emitting picked directly skips the picker's own popup.
    Q_EMIT x->picked(QStringLiteral("stepName"));
    settle();
    // A fresh layout reads what was stored, not the widget's copy. Only the X axis changed.
    EXPECT_EQ(DashboardLayout(store.prefs).userWidget(id)->chartConfig,
              (WidgetChart{QStringLiteral("line"), QStringLiteral("stepName"), QStringLiteral("avgSec")}));
    EXPECT_EQ(changes, 1);

    // The type picker keeps the axis just chosen.
    OptionPicker* type = nullptr;
    // The type picker is found by its current value "line"; if several match, the last one is
    // kept.
    for (auto* p : w->findChildren<OptionPicker*>())
        if (p->current() == QLatin1String("line"))
            type = p;
    ASSERT_TRUE(type);
    Q_EMIT type->picked(QStringLiteral("donut"));
    settle();
    // Changing the type keeps stepName on X and avgSec on Y.
    EXPECT_EQ(DashboardLayout(store.prefs).userWidget(id)->chartConfig,
              (WidgetChart{QStringLiteral("donut"), QStringLiteral("stepName"), QStringLiteral("avgSec")}));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("dashboardWidgetTitle"))->text(),
              QStringLiteral("Donut Chart"));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ChartWidgetTest, WithoutAChartItShowsNoData) {
    DashboardLayout layout(store.prefs);
    UserWidget config = chartWidget(QStringLiteral("bar"));
    // Removing the chart config is what leads to the no-data message below.
    config.chartConfig.reset();
    const QString id = *layout.addWidget(config);
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    auto w = open(layout, *layout.userWidget(id));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("dashboardWidgetTitle"))->text(),
              QStringLiteral("Balkendiagramm"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    // Reopening after switching back to English replaces w, which destroys the German widget
    // first.
    w = open(layout, *layout.userWidget(id));
    EXPECT_FALSE(w->findChild<ChartHost*>());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("dashboardEmpty"))->text(),
              QStringLiteral("No measurement data available"));
}

} // namespace
