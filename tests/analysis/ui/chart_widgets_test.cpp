/*
 * Checks the chart host and chart dialog against demo steps and a temporary store. The host draws
 * a configured chart with an accessible name and summary, shows a no-data state for a calculator
 * metric without a link or for axes it cannot plot, and shows its header pickers only when
 * handlers are set. The dialog saves a trimmed name, keeps the sort order of an existing
 * configuration, deletes it, and closes without saving when the user clicks beside its panel or
 * presses Escape.
 */
#include "../../store/store_fixture.h"
#include "../demo_recording.h"
#include "analysis/chart_config_ops.h"
#include "analysis/ui/chart_dialog.h"
#include "analysis/ui/chart_host.h"
#include "analysis/ui/chart_view.h"
#include "analysis/ui/option_picker.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// The same host data the gallery uses: the demo steps and the demo recording name, with both
// optional fields empty.
ChartHostData demoData() {
    return {test::demoSteps(), true, test::demoRecordingName, std::nullopt, std::nullopt};
}

} // namespace

TEST(ChartHost, DrawsTheConfiguredChartWithASummary) {
    ChartHost host;
    host.resize(700, 500);
    host.setData(demoData());
    ChartConfig c;
    c.name = QStringLiteral("Zeiten");
    c.chartType = QStringLiteral("bar");
    host.setConfig(c);
    EXPECT_FALSE(host.showsNoData());
    EXPECT_EQ(host.view()->drawing().withRole(QStringLiteral("bar")).size(), 15u);
    EXPECT_EQ(host.view()->accessibleName(), QStringLiteral("Zeiten"));
    EXPECT_TRUE(host.view()->accessibleDescription().contains(QStringLiteral("Recording 3")));
    // A width of 600 asks for a height of 300.
    EXPECT_EQ(host.view()->heightForWidth(600), 300);
}

TEST(ChartHost, NoDataForCalculatorMetricWithoutLinkAndForOpenAxes) {
    ChartHost host;
    host.setData(demoData());
    ChartConfig c;
    c.yAxis = QStringLiteral("oeePct");
    host.setConfig(c);
    EXPECT_TRUE(host.showsNoData());
    // A y axis that can be drawn, combined with an x axis of pieces, still gives no data.
    c.yAxis = QStringLiteral("avgSec");
    c.xAxis = QStringLiteral("pieces");
    host.setConfig(c);
    EXPECT_TRUE(host.showsNoData());
}

TEST(ChartHost, HeaderOnlyWithAHandlerAndPicksReachIt) {
    ChartHost host;
    host.setData(demoData());
    host.setConfig(ChartConfig{});
    // Three header pickers; the tests below treat the first as the y axis, the second as the chart
    // type and the third as the x axis.
    const auto header = host.findChildren<OptionPicker*>();
    ASSERT_EQ(header.size(), 3);
    EXPECT_TRUE(header[0]->isHidden() || !header[0]->isVisibleTo(&host));
    QString field, value;
    // Only the field handler is given, so the chart-type picker stays hidden while the axis
    // pickers appear.
    host.setHandlers([&](const QString& f, const QString& v) { field = f, value = v; });
    EXPECT_TRUE(header[0]->isVisibleTo(&host));
    EXPECT_FALSE(header[1]->isVisibleTo(&host)); // no chart-type handler
    Q_EMIT header[2]->picked(QStringLiteral("cycleIndex"));
    EXPECT_EQ(field, QStringLiteral("xAxis"));
    EXPECT_EQ(value, QStringLiteral("cycleIndex"));
    // Calculator metrics are offered but cannot be chosen without a link.
    const auto& options = header[0]->options();
    const auto oee =
        std::find_if(options.begin(), options.end(), [](const auto& o) { return o.key == "oeePct"; });
    ASSERT_NE(oee, options.end());
    EXPECT_FALSE(oee->enabled);
}

// Sort order 3 from the constructor becomes the new configuration's position, and a name made only
// of spaces keeps Save disabled.
TEST(ChartDialog, SavesATrimmedNameWithTheNextSortOrder) {
    test::TempStore store;
    ChartDialog dialog(*store.db, 5, std::nullopt, 3, false);
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.nameField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.nameField()->setText(QStringLiteral("  Zeitvergleich  "));
    // Gauge switches the y axis to oeePct, hides the layout row and shows the calculator hint.
    dialog.chooseChartType(QStringLiteral("gauge"));
    EXPECT_EQ(dialog.choice().yAxis, QStringLiteral("oeePct"));
    EXPECT_TRUE(dialog.layoutRow()->isHidden());
    EXPECT_FALSE(dialog.calculatorHint()->isHidden());
    dialog.saveButton()->click();
    const auto list = readChartConfigs(*store.db, 5);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QStringLiteral("Zeitvergleich"));
    EXPECT_EQ(list[0].sortOrder, 3);
    EXPECT_EQ(list[0].chartType, QStringLiteral("gauge"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// When editing, the stored sort order of 3 wins over the 9 passed in, and switching to donut moves
// spreadSec to avgSec with the overlay layout.
TEST(ChartDialog, EditKeepsSortOrderAndDeleteRemoves) {
    test::TempStore store;
    ChartConfig c;
    c.name = QStringLiteral("A");
    c.sessionId = 5;
    c.sortOrder = 3;
    c.yAxis = QStringLiteral("spreadSec");
    c.id = createChartConfig(*store.db, chartConfigToJson(c));
    {
        ChartDialog dialog(*store.db, 5, c, 9, true);
        dialog.chooseChartType(QStringLiteral("donut"));
        EXPECT_EQ(dialog.choice().yAxis, QStringLiteral("avgSec"));
        EXPECT_EQ(dialog.choice().layoutMode, QStringLiteral("overlay"));
        EXPECT_FALSE(dialog.layoutRow()->isHidden());
        dialog.saveButton()->click();
    }
    EXPECT_EQ(readChartConfigs(*store.db, 5)[0].sortOrder, 3);
    EXPECT_EQ(readChartConfigs(*store.db, 5)[0].chartType, QStringLiteral("donut"));
    ChartDialog dialog(*store.db, 5, readChartConfigs(*store.db, 5)[0], 9, true);
    ASSERT_NE(dialog.deleteButton(), nullptr);
    dialog.deleteButton()->click();
    EXPECT_TRUE(readChartConfigs(*store.db, 5).empty());
}

// Runs once closing by a click beside the panel and once by Escape; in neither case may the typed
// name be saved.
TEST(ChartDialog, OverAWindowABesideClickOrEscapeClosesUnsaved) {
    test::TempStore store;
    QWidget window;
    window.resize(900, 700);
    window.show();
    for (const bool byKey : {false, true}) {
        ChartDialog dialog(*store.db, 5, std::nullopt, 0, false, &window);
        dialog.show();
        QCoreApplication::processEvents();
        // Over a parent window, the dialog covers the whole window and draws its panel inside it.
        EXPECT_EQ(dialog.size(), window.size());
        const QRect box = dialog.panel()->geometry();
        EXPECT_TRUE(dialog.rect().contains(box));
        dialog.nameField()->setText(QStringLiteral("Zeiten"));
        // A click inside the box keeps the dialog open.
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, box.topLeft() + QPoint(6, 6));
        EXPECT_TRUE(dialog.isVisible());
        if (byKey)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Neither run stored a configuration, although a name had been typed both times.
    EXPECT_TRUE(readChartConfigs(*store.db, 5).empty());
}
