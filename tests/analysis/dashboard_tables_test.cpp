/*
 * Checks the dashboard's table templates and KPI rows against small recordings built with the step
 * helpers. Every text goes through keys, a lookup that returns its key, so each expected string
 * shows which text key a cell chose. Formatted numbers appear as they are. dataOf turns steps into
 * DashboardData with an empty session and figures computed without a calculator snapshot. That is
 * why calculator-based rows come out empty or as a dash unless a test supplies results.
 */
#include "../support/step_builders.h"
#include "analysis/dashboard_kpis.h"
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_tables.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;
using test::kEmpty;
using test::rec;
using test::step;

namespace {

// Keys stand for their texts, so the tests see which text was chosen.
const TextLookup keys = [](const QString& key) { return key; };

// The session is present so templates see a recording, and tests can set fields on it such as the
// target takt.
DashboardData dataOf(std::vector<Step> steps) {
    DashboardData d;
    d.session = Session{};
    d.steps = std::move(steps);
    d.figures = dashboardFigures(d.steps, std::nullopt);
    return d;
}

QStringList texts(const std::vector<TableCell>& cells) {
    QStringList out;
    for (const auto& c : cells)
        out << c.text;
    return out;
}

QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Builds a reflection with only the date, learnings and target state set.
ReflectionPtr reflection(const char* date, const QString& learnings, const QString& target = {}) {
    auto r = std::make_shared<Reflection>();
    r->date = QString::fromLatin1(date);
    r->learnings = learnings;
    r->targetState = target;
    return r;
}

} // namespace

TEST(DashboardTables, TemplatesAndColumnChoice) {
    QStringList order;
    for (const auto& t : tableTemplates())
        order << t.key;
    // Templates come in this fixed order.
    EXPECT_EQ(order, list({"cycleTimes", "stepComparison", "kpiOverview", "istZiel", "coaching", "bottleneck",
                           "taktTime", "valueStream"}));
    const auto* b = findTableTemplate(QStringLiteral("bottleneck"));
    ASSERT_TRUE(b);
    // With no stored choice, the template's default columns are shown.
    EXPECT_EQ(shownColumns(*b, std::nullopt), list({"schritt", "avgZeit", "spanne", "status"}));
    // Added columns take their place in the template's order.
    EXPECT_EQ(toggleColumn(*b, std::nullopt, QStringLiteral("min")),
              list({"schritt", "avgZeit", "min", "spanne", "status"}));
    // Toggling a column that is already in an explicit choice removes it, and the rest keep their
    // order.
    EXPECT_EQ(toggleColumn(*b, list({"status", "schritt"}), QStringLiteral("status")), list({"schritt"}));
    EXPECT_EQ(shownColumns(*findTableTemplate(QStringLiteral("coaching")), std::nullopt),
              list({"datum", "zielState", "experiment", "erkenntnis"}));
    EXPECT_FALSE(findTableTemplate(QStringLiteral("nope")));
}

TEST(DashboardTables, CycleTimesCountTheGapAsZero) {
    const auto data =
        dataOf({step(rec({1000, 3000})), step(rec({2000, 2000, 2000})), step(rec({4000, 5000, 6000}))});
    // Cycle totals are 1000+2000+4000 = 7000 and 3000+2000+5000 = 10000. In the third cycle, where
    // step 1 has no time, the gap counts as 0: 0+2000+6000 = 8000.
    const auto t = tableContent(QStringLiteral("cycleTimes"), data, keys);
    ASSERT_TRUE(t.emptyKey.isEmpty());
    ASSERT_EQ(t.rows.size(), 3u);
    // Totals 7 s, 10 s, 8 s around a mean of 8.333 s.
    EXPECT_EQ(texts(t.rows[0].cells), list({"dashboard.cycle 1", "7.0s", "1.3s"}));
    EXPECT_EQ(texts(t.rows[1].cells), list({"dashboard.cycle 2", "10.0s", "+1.7s"}));
    EXPECT_EQ(texts(t.rows[2].cells), list({"dashboard.cycle 3", "8.0s", "0.3s"}));
    EXPECT_EQ(t.rows[0].cells[2].tone, Tone::Good);
    EXPECT_EQ(t.rows[1].cells[2].tone, Tone::Warning);
    // The first row is toned good, while the third, also below the mean, stays neutral.
    EXPECT_EQ(t.rows[0].tone, Tone::Good);
    EXPECT_EQ(t.rows[2].tone, Tone::Neutral);
}

TEST(DashboardTables, EqualLargestAveragesAreBothBottlenecks) {
    const auto data = dataOf({step(rec({2000}), {}, "short"), step(rec({4000, 6000}), {}, "first"),
                              step(rec({5000}), {}, "second"), step(rec({}), {}, "none")});
    // Averages are 2, 5, 5 and 0 s. Rows run from the largest average down, and both 5 s steps are
    // marked as bottlenecks.
    const auto t = tableContent(QStringLiteral("bottleneck"), data, keys);
    ASSERT_EQ(t.rows.size(), 4u);
    // The cells are name, average, minimum, maximum, span (6 − 4 = 2 s) and status.
    EXPECT_EQ(texts(t.rows[0].cells),
              list({"first", "5.0s", "4.0s", "6.0s", "2.0s", "dashboard.statusEngpass"}));
    EXPECT_EQ(t.rows[1].cells[0].text, QStringLiteral("second"));
    EXPECT_EQ(t.rows[1].tone, Tone::Bad);
    EXPECT_EQ(texts(t.rows[2].cells),
              list({"short", "2.0s", "2.0s", "2.0s", "0.0s", "dashboard.statusNormal"}));
    // A step without times still gets a row, with a 0.0s average and a neutral tone.
    EXPECT_EQ(t.rows[3].cells[1].text, QStringLiteral("0.0s"));
    EXPECT_EQ(t.rows[3].tone, Tone::Neutral);
    // The widget draws the chosen columns only.
    const auto* b = findTableTemplate(QStringLiteral("bottleneck"));
    // cells() picks the row's cells for the given columns, here four of the six.
    EXPECT_EQ(texts(t.cells(*b, t.rows[0], shownColumns(*b, std::nullopt))),
              list({"first", "5.0s", "2.0s", "dashboard.statusEngpass"}));
}

TEST(DashboardTables, EmptyStates) {
    struct Case {
        const char* templateKey;
        const char* emptyKey;
    };
    const auto empty = dataOf({});
    // istZiel needs calculator results and coaching needs reflections, so each reports its own
    // empty key; the others report no data without steps.
    for (const Case& c : {Case{"cycleTimes", "dashboard.noData"}, Case{"stepComparison", "dashboard.noData"},
                          Case{"kpiOverview", "dashboard.noData"}, Case{"istZiel", "dashboard.noCalcData"},
                          Case{"coaching", "dashboard.noReflections"}, Case{"bottleneck", "dashboard.noData"},
                          Case{"taktTime", "dashboard.noData"}, Case{"valueStream", "dashboard.noData"}}) {
        const auto t = tableContent(QString::fromLatin1(c.templateKey), empty, keys);
        EXPECT_EQ(t.emptyKey, QString::fromLatin1(c.emptyKey)) << c.templateKey;
        EXPECT_TRUE(t.rows.empty()) << c.templateKey;
    }
    // Steps without times still list, with zeros.
    const auto untimed = dataOf({step(rec({}))});
    // A step with no times is not enough for cycle times, but the KPI overview still lists its
    // five rows.
    EXPECT_EQ(tableContent(QStringLiteral("cycleTimes"), untimed, keys).emptyKey,
              QStringLiteral("dashboard.noData"));
    const auto overview = tableContent(QStringLiteral("kpiOverview"), untimed, keys);
    ASSERT_EQ(overview.rows.size(), 5u);
    EXPECT_EQ(overview.rows[2].cells[1].text, QString::fromUtf8("\u2014"));
}

TEST(DashboardTables, TaktTimeWithAndWithoutTakt) {
    auto data = dataOf({step(rec({20000}), {}, "a"), step(rec({40000}), {}, "b")});
    // With no target takt on the session, the table carries a hint.
    auto t = tableContent(QStringLiteral("taktTime"), data, keys);
    ASSERT_TRUE(t.hint);
    EXPECT_EQ(t.hint->text, QStringLiteral("dashboard.setTaktTimeHint"));
    data.session->targetTaktTimeSec = 30;
    t = tableContent(QStringLiteral("taktTime"), data, keys);
    EXPECT_FALSE(t.hint);
    // Each step's average is compared with the 30 s takt. 20 s is 10 s under and prints unsigned;
    // 40 s is 10 s over, prints with a plus and is toned bad.
    EXPECT_EQ(texts(t.rows[0].cells), list({"a", "20.0s", "30.0s", "10.0s", "dashboard.statusImTakt"}));
    EXPECT_EQ(texts(t.rows[1].cells), list({"b", "40.0s", "30.0s", "+10.0s", "dashboard.statusUeberTakt"}));
    EXPECT_EQ(t.rows[1].cells[3].tone, Tone::Bad);
    EXPECT_EQ(t.rows[0].cells[4].tone, Tone::Good);
}

TEST(DashboardTables, ValueStreamShares) {
    std::vector<Step> steps{step(rec({10000}), {}, "a"), step(rec({20000, kEmpty}), {}, "b"),
                            step(rec({10000}))};
    // Step b's second slot is empty, so its average is its single 20 s time. The third step keeps
    // no category.
    steps[0].valueCategory = QStringLiteral("value");
    steps[1].valueCategory = QStringLiteral("waste");
    const auto t = tableContent(QStringLiteral("valueStream"), dataOf(steps), keys);
    ASSERT_EQ(t.rows.size(), 3u);
    // The share is of total time: 20 / (10 + 20 + 10) = 50%.
    EXPECT_EQ(texts(t.rows[1].cells), list({"b", "dashboard.categoryWaste", "20.0s", "50%"}));
    // A step without a category gets a muted category cell.
    EXPECT_EQ(t.rows[2].cells[1].tone, Tone::Muted);
    ASSERT_TRUE(t.footer);
    // Only step a is value-adding: 10 / 40 = 25%.
    EXPECT_EQ(t.footer->text, QStringLiteral("dashboard.valueAddRatio: 25%"));
}

TEST(DashboardTables, CoachingNewestDateFirstWithStatus) {
    auto data = dataOf({});
    // A 61-character text, used to check that a long target state stays whole in the cell and also
    // appears in full in the tooltip.
    const QString long61(61, QLatin1Char('t'));
    data.reflections = {reflection("2026-01-02", QStringLiteral("  ")),
                        reflection("2026-03-01", QStringLiteral("ok"), long61)};
    const auto t = tableContent(QStringLiteral("coaching"), data, keys);
    ASSERT_EQ(t.rows.size(), 2u);
    // Rows are sorted by date, newest first, whatever the input order.
    EXPECT_EQ(t.rows[0].cells[0].text, QStringLiteral("2026-03-01"));
    EXPECT_EQ(t.rows[0].cells[1].tooltip, long61);
    EXPECT_EQ(t.rows[0].cells[1].text.size(), 61);
    // The row with learnings and a target state is closed; the other, whose learnings are only
    // blanks, is open.
    EXPECT_EQ(t.rows[0].cells[4],
              (TableCell{QStringLiteral("dashboard.statusAbgeschlossen"), Tone::Good, {}}));
    EXPECT_EQ(t.rows[1].cells[4], (TableCell{QStringLiteral("dashboard.statusOffen"), Tone::Warning, {}}));
}

TEST(DashboardTables, IstZielDifferencesJudgedByDirection) {
    calc::ConditionResults ist, ziel;
    ist.oee = 60;
    ziel.oee = 70;
    ist.stoerzeitMin = 40;
    ziel.stoerzeitMin = 20;
    ist.kundentaktSec = 30;
    ziel.kundentaktSec = 35;
    ist.produktivitaet = 10;
    ziel.produktivitaet = 10;
    // Each KPI row shows actual, target and their difference, judged by whether a higher value is
    // better for that KPI.
    const auto t = istZielTable(ist, ziel, keys);
    ASSERT_EQ(t.rows.size(), 12u);
    const auto row = [&](const char* label) {
        for (const auto& r : t.rows)
            if (r.cells[0].text == QStringLiteral("common:kpi.") + QString::fromLatin1(label))
                return r;
        ADD_FAILURE() << label;
        return TableRow{};
    };
    // 70 − 60 = +10.0, and higher is better here, so the tone is good.
    EXPECT_EQ(texts(row("oee").cells), list({"common:kpi.oee", "60.0%", "70.0%", "+10.0%"}));
    EXPECT_EQ(row("oee").cells[3].tone, Tone::Good);
    // 20 − 40 = −20, and lower is better here, so this is also good.
    EXPECT_EQ(row("stoerzeitMin").cells[3].text, QStringLiteral("-20.0min"));
    EXPECT_EQ(row("stoerzeitMin").cells[3].tone, Tone::Good);
    EXPECT_EQ(row("kundentaktSec").cells[3].text, QStringLiteral("+5.0s"));
    // A 5 s rise here is toned warning rather than bad.
    EXPECT_EQ(row("kundentaktSec").cells[3].tone, Tone::Warning);
    // No difference prints 0.0 unsigned, followed by the unit's text key, and is muted.
    EXPECT_EQ(row("produktivitaet").cells[3].text, QStringLiteral("0.0common:kpi.unitPcsPerEmp"));
    EXPECT_EQ(row("produktivitaet").cells[3].tone, Tone::Muted);
    EXPECT_EQ(t.rows[0].cells[0].text, QStringLiteral("common:kpi.kundentaktSec"));
    EXPECT_EQ(t.rows[11].cells[0].text, QStringLiteral("common:kpi.kapazitaetAuslastungPct"));
}

TEST(DashboardKpis, RowsFollowTheSelectionAndTheirSources) {
    auto figures = dashboardFigures({step(rec({3000, 4000}))}, std::nullopt);
    // Selected keys come back in the KPI table's order, not the selection's.
    auto rows = kpiTableRows(figures, list({"nwzz", "oee"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, QStringLiteral("oee"));        // the table's order
    EXPECT_EQ(rows[0].text, QString::fromUtf8("\u2014")); // no snapshot
    EXPECT_EQ(rows[1].text, QStringLiteral("3.0"));
    EXPECT_TRUE(rows[1].unitShown);
    EXPECT_EQ(rows[1].unitKey, QStringLiteral("common:kpi.unitSec"));

    const auto example = exampleFigures(keys);
    rows = kpiTableRows(example, dashboardKpiKeys());
    ASSERT_EQ(rows.size(), 9u);
    QStringList values;
    for (const auto& r : rows)
        values << r.text;
    // One formatted value per KPI, in table order, from the example figures.
    EXPECT_EQ(values, list({"72.5%", "270", "5.0", "43.0", "3.0", "95.0", "450", "240", "100"}));
    EXPECT_FALSE(rows[0].unitShown);
    EXPECT_TRUE(rows[2].unitKey.isEmpty());
    auto zero = example;
    // A downtime of zero prints a dash and hides its unit instead of showing 0.
    zero.istResult->stoerzeitMin = 0;
    const auto downtime = kpiTableRows(zero, {QStringLiteral("stoerzeitMin")});
    EXPECT_EQ(downtime[0].text, QString::fromUtf8("\u2014"));
    EXPECT_FALSE(downtime[0].unitShown);
    EXPECT_TRUE(rows[3].unitShown);
    // The example's disruption share names the demo source and is toned warning.
    const auto box = disruptionBox(example);
    EXPECT_EQ(box.text, QStringLiteral("9.5%"));
    EXPECT_EQ(box.sourceKey, QStringLiteral("kpiTable.stoerDemo"));
    EXPECT_EQ(box.tone, Tone::Warning);
}

TEST(DashboardKpis, ExampleFiguresAsTheTilesShowThem) {
    // exampleFigures builds five named steps and five cycles, and its durations format as minutes
    // and seconds.
    const auto f = exampleFigures(keys);
    EXPECT_EQ(f.steps.size(), 5u);
    EXPECT_EQ(f.steps[3].name, QStringLiteral("dashboard.exampleStep4"));
    EXPECT_EQ(formatShortDuration(f.avgCycleMs), QStringLiteral("1m 46s"));
    EXPECT_EQ(formatShortDuration(f.bestCycleMs), QStringLiteral("1m 37s"));
    EXPECT_EQ(qRound(f.stabilityPct), 91);
    EXPECT_EQ(f.cycleCount, 5);
}
