/*
 * Checks DashboardLayout, which keeps the widget order, hidden ids, user widgets and KPI selection
 * in four Preferences entries. Most tests change a layout and then read a fresh one from the
 * synced file through reopened(), so the checks cover what is persisted and not only the in-memory
 * state. The cases cover fallbacks for unreadable entries, moves that step over hidden ids, and
 * limits on user widgets. They also cover field-by-field updates, reset, and a write failure that
 * must leave both the stored and the in-memory layout unchanged.
 */
#include "analysis/dashboard_layout.h"
#include "store/error.h"
#include "store/preferences.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// Builds a table user widget from a template key; the layout assigns its id when it is added.
UserWidget table(const char* templateKey) {
    UserWidget w;
    w.type = QStringLiteral("table");
    w.templateKey = QString::fromLatin1(templateKey);
    return w;
}

// Builds a method widget. Its id is derived from the method id, as dyn_method_5s below shows,
// which is how a method can be added only once.
UserWidget method(const char* id) {
    UserWidget w;
    w.type = QStringLiteral("method");
    w.templateKey = QStringLiteral("method");
    w.methodId = QString::fromLatin1(id);
    return w;
}

// Builds a change set with only the label set, leaving every other field unset.
WidgetChanges labelled(const char* label) {
    WidgetChanges c;
    c.label = QString::fromLatin1(label);
    return c;
}

QStringList ids(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* s : list)
        out << QString::fromLatin1(s);
    return out;
}

} // namespace

class DashboardLayoutTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("prefs.ini"));
    std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>(file);

    // Preferences opened by reopened() stay alive here for the fixture's lifetime, so a layout
    // built on one never outlives it.
    std::vector<std::unique_ptr<Preferences>> later;

    // What the next run of the program reads.
    DashboardLayout reopened() {
        // Flushes the current Preferences to disk first; otherwise the fresh instance could read
        // an older file.
        prefs->sync();
        later.push_back(std::make_unique<Preferences>(file));
        return DashboardLayout(*later.back());
    }
};

TEST_F(DashboardLayoutTest, UnreadableEntriesFallBack) {
    // The list has no closing bracket, so a case can append more ids and then close it.
    const QString allBuiltIns =
        QStringLiteral(R"(["header","kpis","kpiTable","barChart","sparkline","gauge","coaching")");
    struct Case {
        const char* name;
        QString layout;
        QStringList expected;
    };
    // Each case writes a bad or incomplete order entry. An order that is not a JSON array of
    // strings, or that leaves out any built-in, is replaced by builtInWidgets(). A complete one
    // keeps extra ids such as dyn_table_1 even with no widget configuration behind them.
    const std::vector<Case> cases{
        {"not json", QStringLiteral("[header"), builtInWidgets()},
        {"not an array", QStringLiteral(R"({"a":1})"), builtInWidgets()},
        {"a number among ids", QStringLiteral(R"(["header",1])"), builtInWidgets()},
        {"lacks gauge",
         QStringLiteral(R"(["header","kpis","kpiTable","barChart","sparkline","coaching","dyn_table_1"])"),
         builtInWidgets()},
        {"all built-ins and a table", allBuiltIns + QStringLiteral(R"(,"dyn_table_1"])"),
         builtInWidgets() + ids({"dyn_table_1"})},
    };
    for (const auto& c : cases) {
        prefs->setValue(PrefKey::DashboardLayout, c.layout);
        // The other three entries are unreadable in every case: hidden is an object, widgets are
        // numbers, and the selection is a bare string. They fall back to no hidden ids, no user
        // widgets, no selection and all nine KPIs shown.
        prefs->setValue(PrefKey::DashboardHidden, QStringLiteral("{\"gauge\":true}"));
        prefs->setValue(PrefKey::DashboardWidgets, QStringLiteral("[1,2]"));
        prefs->setValue(PrefKey::DashboardKpiSelection, QStringLiteral("\"oee\""));
        const DashboardLayout layout(*prefs);
        EXPECT_EQ(layout.order(), c.expected) << c.name;
        EXPECT_TRUE(layout.hidden().isEmpty()) << c.name;
        EXPECT_TRUE(layout.userWidgets().empty()) << c.name;
        EXPECT_FALSE(layout.kpiSelection()) << c.name;
        EXPECT_EQ(layout.shownKpis().size(), 9) << c.name;
    }
}

TEST_F(DashboardLayoutTest, UserWidgetsLeftOutOfTheOrderKeepTheirConfigurationButAreNotDrawn) {
    DashboardLayout layout(*prefs);
    const auto id = layout.addWidget(table("cycleTimes"));
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->startsWith(QStringLiteral("dyn_table_")));
    // A user widget id is the type prefix followed by eight more characters.
    EXPECT_EQ(id->size(), QStringLiteral("dyn_table_").size() + 8);
    EXPECT_EQ(layout.order().last(), *id);
    EXPECT_TRUE(layout.visibleWidgets().contains(*id));

    // Another screen writes an order without `gauge`: the default order is used.
    prefs->setValue(PrefKey::DashboardLayout, QStringLiteral(R"(["header","kpis","%1"])").arg(*id));
    // The order written elsewhere lacks gauge, so the whole order falls back and the user widget
    // drops out of it. Its stored configuration is still found by id.
    const DashboardLayout reread = reopened();
    EXPECT_EQ(reread.order(), builtInWidgets());
    EXPECT_FALSE(reread.visibleWidgets().contains(*id));
    ASSERT_TRUE(reread.userWidget(*id));
    EXPECT_EQ(reread.userWidget(*id)->templateKey, QStringLiteral("cycleTimes"));
}

TEST_F(DashboardLayoutTest, MovesKeepHiddenIdsInTheirPlaces) {
    DashboardLayout layout(*prefs);
    layout.toggleHidden(widget::kKpis);
    // Visible: header, kpiTable, barChart, sparkline, gauge, coaching.
    layout.moveVisible(5, 0);
    EXPECT_EQ(layout.order(),
              ids({"coaching", "kpis", "header", "kpiTable", "barChart", "sparkline", "gauge"}));
    // header takes gauge's place in the visible list and gauge shifts ahead of it, giving the
    // order below.
    layout.moveOnto(widget::kHeader, widget::kGauge);
    EXPECT_EQ(layout.order(),
              ids({"coaching", "kpis", "kpiTable", "barChart", "sparkline", "gauge", "header"}));
    layout.moveVisible(0, 99);                       // out of range: nothing
    layout.moveOnto(widget::kKpis, widget::kHeader); // a hidden widget is not dragged
    // The two refused moves changed nothing, and the stored order equals the in-memory one.
    EXPECT_EQ(reopened().order(), layout.order());
}

TEST_F(DashboardLayoutTest, HideAllBuiltInsThenShowAgain) {
    DashboardLayout layout(*prefs);
    const auto id = layout.addWidget(table("bottleneck"));
    // removeOrHide only hides built-ins, so afterwards just the user widget is visible.
    for (const auto& w : builtInWidgets())
        layout.removeOrHide(w);
    EXPECT_EQ(layout.visibleWidgets(), QStringList{*id});
    layout.toggleHidden(widget::kGauge);
    // gauge reappears in its own place in the order, ahead of the user widget that was appended
    // after all built-ins.
    EXPECT_EQ(reopened().visibleWidgets(), (QStringList{widget::kGauge, *id}));
}

TEST_F(DashboardLayoutTest, RemovingAHiddenUserWidgetClearsItEverywhere) {
    DashboardLayout layout(*prefs);
    const auto id = layout.addWidget(table("coaching"));
    ASSERT_TRUE(id);
    layout.toggleHidden(*id);
    layout.removeWidget(widget::kHeader); // built-ins are never removed
    // For a user widget, removeOrHide removes it, which also drops its hidden flag and its stored
    // configuration.
    layout.removeOrHide(*id);
    const DashboardLayout reread = reopened();
    EXPECT_EQ(reread.order(), builtInWidgets());
    EXPECT_TRUE(reread.hidden().isEmpty());
    EXPECT_TRUE(reread.userWidgets().empty());
}

TEST_F(DashboardLayoutTest, TenUserWidgetsAtMostAndEachMethodOnce) {
    DashboardLayout layout(*prefs);
    // A second widget for the same method is refused and yields no id.
    EXPECT_TRUE(layout.addWidget(method("5s")));
    EXPECT_FALSE(layout.addWidget(method("5s")));
    // The loop starts at 1 because the method widget already counts, so it fills the store exactly
    // up to kMaxUserWidgets.
    for (int i = 1; i < kMaxUserWidgets; ++i)
        EXPECT_TRUE(layout.addWidget(table("kpiOverview"))) << i;
    EXPECT_FALSE(layout.canAddWidget());
    EXPECT_FALSE(layout.addWidget(method("pdca")));
    EXPECT_FALSE(layout.addWidget(table("kpiOverview")));
    const DashboardLayout reread = reopened();
    EXPECT_EQ(int(reread.userWidgets().size()), kMaxUserWidgets);
    // The order holds the seven built-ins plus every user widget appended to it.
    EXPECT_EQ(reread.order().size(), 7 + kMaxUserWidgets);
    const auto five = reread.userWidget(QStringLiteral("dyn_method_5s"));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->methodId, QStringLiteral("5s"));
    EXPECT_TRUE(five->checkedSteps.empty());
}

TEST_F(DashboardLayoutTest, AddReadsWhatAnotherScreenStored) {
    DashboardLayout dashboard(*prefs);
    DashboardLayout library(*prefs);
    // Both layouts share one Preferences. The add in dashboard reads the stored widgets, so it
    // sees library's kanban widget and refuses the duplicate.
    ASSERT_TRUE(library.addWidget(method("kanban")));
    EXPECT_FALSE(dashboard.addWidget(method("kanban")));
    EXPECT_TRUE(dashboard.userWidget(QStringLiteral("dyn_method_kanban")));
}

TEST_F(DashboardLayoutTest, UpdateMergesFieldByField) {
    DashboardLayout layout(*prefs);
    UserWidget chart;
    chart.type = QStringLiteral("chart");
    chart.templateKey = QStringLiteral("bar");
    chart.chartConfig =
        WidgetChart{QStringLiteral("bar"), QStringLiteral("stepNr"), QStringLiteral("avgSec")};
    const auto id = layout.addWidget(chart);
    ASSERT_TRUE(id);
    // Only the label changes here, and the later chart change leaves it as set.
    layout.updateWidget(*id, labelled("Mine"));
    WidgetChanges chartChange;
    chartChange.chartConfig =
        WidgetChart{QStringLiteral("line"), QStringLiteral("cycle"), QStringLiteral("avgSec")};
    layout.updateWidget(*id, chartChange);
    // An unknown id is ignored without throwing and changes nothing.
    layout.updateWidget(QStringLiteral("dyn_table_none"), labelled("x"));
    const auto w = reopened().userWidget(*id);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->label, QStringLiteral("Mine"));
    EXPECT_EQ(w->chartConfig->chartType, QStringLiteral("line"));
    EXPECT_EQ(w->templateKey, QStringLiteral("bar"));
    // createdAt is filled in when the widget is added, not by the caller.
    EXPECT_GT(w->createdAt, 0);
}

TEST_F(DashboardLayoutTest, KpiSelectionStartsFromAllNine) {
    DashboardLayout layout(*prefs);
    // With no stored selection all nine KPIs are on, so turning one off stores the other eight
    // explicitly.
    layout.toggleKpi(QStringLiteral("swip"));
    QStringList eight = dashboardKpiKeys();
    eight.removeOne(QStringLiteral("swip"));
    EXPECT_EQ(reopened().kpiSelection(), eight);
    layout.toggleKpi(QStringLiteral("swip"));
    // Turning it back on appends it to the end of the stored list instead of restoring its earlier
    // place.
    EXPECT_EQ(layout.kpiSelection(), eight + QStringList{QStringLiteral("swip")});
    // Rows are shown in the table's order whatever the stored order.
    EXPECT_EQ(layout.shownKpis(), dashboardKpiKeys());
}

TEST_F(DashboardLayoutTest, ResetDeletesTheFourEntries) {
    DashboardLayout layout(*prefs);
    layout.addWidget(table("taktTime"));
    layout.toggleHidden(widget::kGauge);
    layout.toggleKpi(QStringLiteral("oee"));
    // reset removes the four entries rather than writing defaults, and the layout returns to the
    // built-in order at once.
    layout.reset();
    for (PrefKey key : {PrefKey::DashboardLayout, PrefKey::DashboardHidden, PrefKey::DashboardWidgets,
                        PrefKey::DashboardKpiSelection})
        EXPECT_FALSE(prefs->contains(key)) << Preferences::keyName(key).toStdString();
    EXPECT_EQ(layout.order(), builtInWidgets());
    ASSERT_TRUE(layout.addWidget(table("taktTime")));
    EXPECT_EQ(reopened().userWidgets().size(), 1u);
}

TEST(DashboardLayoutWrite, AFailedWriteLeavesTheStoredLayout) {
    QTemporaryDir dir;
    // The preference file's folder is a plain file: nothing can be written.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Preferences prefs(blocker + QStringLiteral("/prefs.ini"));
    DashboardLayout layout(prefs);
    // The failed write throws Error, and the hidden flag is not kept in memory either.
    EXPECT_THROW(layout.toggleHidden(widget::kGauge), Error);
    EXPECT_FALSE(layout.isHidden(widget::kGauge));
    EXPECT_FALSE(prefs.contains(PrefKey::DashboardHidden));
    // A failed add leaves neither the widget nor its id in the order.
    EXPECT_THROW(layout.addWidget(table("cycleTimes")), Error);
    EXPECT_TRUE(layout.userWidgets().empty());
    EXPECT_EQ(layout.order(), builtInWidgets());
    EXPECT_FALSE(prefs.contains(PrefKey::DashboardWidgets));

    // Once the folder can be written, the next change is kept.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkdir(blocker));
    layout.toggleHidden(widget::kGauge);
    EXPECT_TRUE(layout.isHidden(widget::kGauge));
    Preferences reread(blocker + QStringLiteral("/prefs.ini"));
    EXPECT_EQ(DashboardLayout(reread).hidden(), QStringList{widget::kGauge});
}
