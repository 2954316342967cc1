/*
 * Tests the table widgets built from the dashboard's table templates: headers and rows of the
 * model behind "dashboardTable", the red tint on bottleneck rows, the empty-state text for each
 * template, the cut coaching text, the hint and footer lines, and the column chips offered in edit
 * mode. Each widget is built from the layout's stored config over either no steps or the four
 * steps of fourSteps. Chip clicks are checked against the stored columns, the redrawn headers and
 * the fixture's change and failure counters.
 */
#include "analysis/dashboard_widgets.h"
#include "analysis/ui/chip_button.h"
#include "dashboard_user_fixture.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using namespace taktora::test;

namespace {

class TableWidgetTest : public DashboardUserTest {
protected:
    // The id must exist in the layout, since its config is dereferenced; editing decides whether
    // the configure button is shown.
    std::unique_ptr<QWidget> open(DashboardLayout& layout, const QString& id, const DashboardData& data,
                                  bool editing = false) {
        std::unique_ptr<QWidget> w(
            createUserWidget(*layout.userWidget(id), contextFor(layout, data, editing), nullptr));
        if (w) {
            w->resize(700, 500);
            w->show();
            settle();
        }
        return w;
    }

    // Display text of column c, one entry per row in model order.
    static QStringList column(const QAbstractItemModel* model, int c) {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, c).data().toString();
        return out;
    }

    static QStringList headers(const QAbstractItemModel* model) {
        QStringList out;
        for (int c = 0; c < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }

    // Finds a chip by its "column" property; null if no chip carries that key.
    static ChipButton* chip(QWidget* w, const char* column) {
        for (auto* c : w->findChildren<ChipButton*>(QStringLiteral("columnChip")))
            if (c->property("column").toString() == QLatin1String(column))
                return c;
        return nullptr;
    }

    // Averages 20 s, 30 s, 30 s, 10 s: the second and third are the bottleneck.
    DashboardData fourSteps() {
        return dataOf({step(rec({20000, 20000}), {}, "Fetch"), step(rec({25000, 35000}), {}, "Press"),
                       step(rec({30000, 30000}), {}, "Weld"), step(rec({10000}), {}, "Pack")});
    }
};

TEST_F(TableWidgetTest, BottleneckRowsShowInRedWithTheirStatus) {
    DashboardLayout layout(store.prefs);
    const QString id = *layout.addWidget(tableWidget(QStringLiteral("bottleneck")));
    const DashboardData data = fourSteps();
    auto w = open(layout, id, data);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("dashboardWidgetTitle"))->text(),
              QStringLiteral("Bottleneck Overview"));
    auto* view = w->findChild<QTableView*>(QStringLiteral("dashboardTable"));
    ASSERT_TRUE(view && view->isVisible());
    // While the tester lives, any breach of the item model's rules ends the test at once.
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel* model = view->model();
    EXPECT_EQ(headers(model), QString("Step|Avg Time|Spread|Status").split(u'|'));
    // Equal averages keep step order; both largest are bottlenecks.
    EXPECT_EQ(column(model, 0), QString("Press|Weld|Fetch|Pack").split(u'|'));
    EXPECT_EQ(column(model, 3), QString("Bottleneck|Bottleneck|Normal|Normal").split(u'|'));
    // Press has 25 s and 35 s, so its spread is 10.0s; the other steps have equal times or a
    // single one, so 0.0s.
    EXPECT_EQ(column(model, 2), QString("10.0s|0.0s|0.0s|0.0s").split(u'|'));
    const QColor red = toneColor(Tone::Bad);
    // Rows 0 and 1 are the bottlenecks; only RGB is compared for the background, so the tint's
    // alpha may differ from the tone colour's.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(model->index(r, 3).data(Qt::ForegroundRole).value<QColor>(), red) << r;
        EXPECT_EQ(model->index(r, 0).data(Qt::BackgroundRole).value<QColor>().rgb(), red.rgb()) << r;
    }
    EXPECT_FALSE(model->index(2, 0).data(Qt::BackgroundRole).isValid()) << "a normal row is not tinted";
    // findChild returns null because the widget is not in edit mode.
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("configureColumns")))
        << "outside edit mode the columns cannot be chosen";
}

TEST_F(TableWidgetTest, EmptyStatesLongTextsAndLines) {
    DashboardLayout layout(store.prefs);
    auto reflection = std::make_shared<Reflection>();
    reflection->date = QStringLiteral("2026-03-04");
    // Seventy characters, more than the coaching table shows in a cell.
    reflection->targetState = QString(70, u'x');
    DashboardData withReflection = dataOf({});
    withReflection.reflections.push_back(reflection);
    // A null empty text means the table is expected instead of the empty label; istZiel stays
    // empty even with four steps because no snapshot is given.
    const struct {
        const char* templateKey;
        DashboardData data;
        const char* empty;
    } cases[] = {
        {"cycleTimes", dataOf({}), "No measurement data available"},
        {"bottleneck", dataOf({}), "No measurement data available"},
        {"istZiel", fourSteps(), "No condition calculator snapshot available"},
        {"coaching", dataOf({}), "No coaching entries available"},
        {"coaching", withReflection, nullptr},
        {"taktTime", fourSteps(), nullptr},
        {"valueStream", fourSteps(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateKey);
        // Reset before each case, so every case adds to an empty layout and stays under the widget
        // limit.
        layout.reset();
        const QString id = *layout.addWidget(tableWidget(QString::fromLatin1(c.templateKey)));
        auto w = open(layout, id, c.data);
        auto* empty = w->findChild<QLabel*>(QStringLiteral("dashboardEmpty"));
        auto* view = w->findChild<QTableView*>(QStringLiteral("dashboardTable"));
        // Exactly one of the empty label and the table is visible.
        EXPECT_EQ(empty->isVisible(), c.empty != nullptr);
        EXPECT_EQ(view->isVisible(), c.empty == nullptr);
        if (c.empty) {
            EXPECT_EQ(empty->text(), QString::fromUtf8(c.empty));
        }
    }
    // The coaching history cuts a long target state and keeps it whole in the tooltip.
    layout.reset();
    auto w = open(layout, *layout.addWidget(tableWidget(QStringLiteral("coaching"))), withReflection);
    const QAbstractItemModel* model = w->findChild<QTableView*>(QStringLiteral("dashboardTable"))->model();
    // Cut after 60 characters with an ellipsis; the tooltip keeps all 70.
    EXPECT_EQ(model->index(0, 1).data().toString(), QString(60, u'x') + QStringLiteral("…"));
    EXPECT_EQ(model->index(0, 1).data(Qt::ToolTipRole).toString(), QString(70, u'x'));
    // No takt set: the hint line above; the value stream's ratio below.
    layout.reset();
    // fourSteps sets no takt time, so the hint appears with the tone property "warning".
    w = open(layout, *layout.addWidget(tableWidget(QStringLiteral("taktTime"))), fourSteps());
    auto* hint = w->findChild<QLabel*>(QStringLiteral("dashboardTableHint"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Set takt time in recording settings"));
    EXPECT_EQ(hint->property("tone").toString(), QStringLiteral("warning")) << "drawn in amber";
    layout.reset();
    w = open(layout, *layout.addWidget(tableWidget(QStringLiteral("valueStream"))), fourSteps());
    auto* footer = w->findChild<QLabel*>(QStringLiteral("dashboardTableFooter"));
    EXPECT_TRUE(footer->isVisible());
    // The streamed text prints the footer's actual text if the check fails.
    EXPECT_TRUE(footer->text().startsWith(QStringLiteral("Value-add Ratio"))) << footer->text().toStdString();
}

TEST_F(TableWidgetTest, AColumnChipStoresTheColumnsAndRedraws) {
    DashboardLayout layout(store.prefs);
    const QString id = *layout.addWidget(tableWidget(QStringLiteral("bottleneck")));
    const DashboardData data = fourSteps();
    auto w = open(layout, id, data, true);
    auto* configure = w->findChild<QToolButton*>(QStringLiteral("configureColumns"));
    ASSERT_TRUE(configure);
    EXPECT_EQ(configure->accessibleName(), QStringLiteral("Configure columns"));
    auto* chips = w->findChild<QWidget*>(QStringLiteral("columnChips"));
    // The chip row stays hidden until the configure button is clicked.
    EXPECT_FALSE(chips->isVisible());
    QTest::mouseClick(configure, Qt::LeftButton);
    EXPECT_TRUE(chips->isVisible());
    // Six chips for the bottleneck template; Spread is shown by default, Min is not.
    ASSERT_EQ(w->findChildren<ChipButton*>(QStringLiteral("columnChip")).size(), 6);
    EXPECT_TRUE(chip(w.get(), "spanne")->isChecked());
    EXPECT_FALSE(chip(w.get(), "min")->isChecked());

    QTest::mouseClick(chip(w.get(), "min"), Qt::LeftButton);
    // Min is stored between avgZeit and spanne, its place in the template, not appended at the
    // end.
    EXPECT_EQ(DashboardLayout(store.prefs).userWidget(id)->columns,
              QString("schritt|avgZeit|min|spanne|status").split(u'|'))
        << "stored in the template's order";
    const QAbstractItemModel* model = w->findChild<QTableView*>(QStringLiteral("dashboardTable"))->model();
    EXPECT_EQ(headers(model), QString("Step|Avg Time|Min|Spread|Status").split(u'|'));
    EXPECT_TRUE(chip(w.get(), "min")->isChecked());
    // One change per stored column set.
    EXPECT_EQ(changes, 1);

    QTest::mouseClick(chip(w.get(), "spanne"), Qt::LeftButton);
    // The model taken before the click is read again, so the view is expected to keep the same
    // model and update it.
    EXPECT_EQ(headers(model), QString("Step|Avg Time|Min|Status").split(u'|'));
    EXPECT_EQ(changes, 2);

    // The card rebuilds the widget after a change: the chip row stays open.
    auto rebuilt = open(layout, id, data, true);
    EXPECT_TRUE(rebuilt->findChild<QWidget*>(QStringLiteral("columnChips"))->isVisible());
    EXPECT_FALSE(chip(rebuilt.get(), "spanne")->isChecked());
    // No failure was reported across both clicks and the rebuild.
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(TableWidgetTest, AFailedWriteReportsAndKeepsTheColumns) {
    BreakablePrefs prefs;
    DashboardLayout layout(*prefs.prefs);
    const QString id = *layout.addWidget(tableWidget(QStringLiteral("stepComparison")));
    const DashboardData data = fourSteps();
    auto w = open(layout, id, data, true);
    // Broken after the widget is built, so only the chip's write fails.
    prefs.breakWrites();
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("configureColumns")), Qt::LeftButton);
    QTest::mouseClick(chip(w.get(), "max"), Qt::LeftButton);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(changes, 0);
    // The layout still has no column choice stored, so the template's default columns stay in
    // force.
    EXPECT_FALSE(layout.userWidget(id)->columns.has_value());
    EXPECT_TRUE(chip(w.get(), "max")->isChecked()) << "the chip shows the kept column again";
    const QAbstractItemModel* model = w->findChild<QTableView*>(QStringLiteral("dashboardTable"))->model();
    // stepComparison's default columns, unchanged by the failed click.
    EXPECT_EQ(headers(model), QString("Step|Avg|Min|Max").split(u'|'));
}

} // namespace
