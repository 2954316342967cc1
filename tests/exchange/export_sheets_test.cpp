/*
 * Checks the export sheets for one session, built with the English catalogue. It covers the
 * coaching sheet's custom metric columns and its row order, and the calculator sheet's fixed row
 * layout. It also covers how the value stream sheet merges blocks from the workflows linked to a
 * session, and which sheets workbookSheets includes, depending on the records linked to the
 * session. Cells are compared with ==, and PrintTo lets gtest show a failing cell as its number or
 * its quoted text.
 */
#include "calculator/calc_snapshots.h"
#include "exchange/calculator_sheet.h"
#include "exchange/coaching_sheet.h"
#include "exchange/export_sheets.h"
#include "exchange/value_stream_sheet.h"
#include "exchange_fixture.h"
#include "i18n/catalog.h"
#include "store/queries.h"
#include "store/reflection_ops.h"
#include "store/session_ops.h"
#include "store/workflow_ops.h"

namespace taktora::exchange {
// Readable failures.
void PrintTo(const ExportCell& cell, std::ostream* os) {
    // A number cell prints its number; any other cell prints its text in quotes, so an empty text
    // shows as "".
    if (cell.number)
        *os << *cell.number;
    else
        *os << '"' << cell.text.toStdString() << '"';
}
} // namespace taktora::exchange

using namespace taktora;
using namespace taktora::test;
using exchange::ExportCell;
using exchange::ExportRow;

namespace {

struct English : ::testing::Test {
    // Header texts are compared in English; Catalog is a single instance, so the language stays
    // set after the test.
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
};

ExportCell text(const char* value) {
    return ExportCell::of(QString::fromUtf8(value));
}

// Builds a round with target text "Ziel <id>"; customKpis keeps its default when no values are
// given.
Reflection round(Id id, const char* date, std::vector<CustomKpiValue> custom = {}) {
    Reflection r;
    r.id = id;
    r.date = QString::fromLatin1(date);
    r.targetState = QStringLiteral("Ziel %1").arg(id);
    if (!custom.empty())
        r.customKpis = std::move(custom);
    return r;
}

// Builds a block named "B<id>" with the given workflow, sort order and optional linked session.
FlowBlock block(Id id, Id workflow, int sortOrder, std::optional<Id> linked = {}) {
    FlowBlock b;
    b.id = id;
    b.workflowId = workflow;
    b.sortOrder = sortOrder;
    b.name = QStringLiteral("B%1").arg(id);
    b.linkedSessionId = linked;
    return b;
}

} // namespace

using CoachingSheet = English;
using CalculatorSheet = English;
using ValueStreamSheet = English;

TEST_F(CoachingSheet, CustomMetricsShareColumnsInOrderOfFirstUse) {
    // The rounds are passed as late, early, plain, unlike their date order. This separates the
    // column order, which follows the input, from the row order, which follows the dates.
    Reflection late = round(1, "2026-03-09", {{QStringLiteral("Rüstzeit"), 3.5, QStringLiteral("h")}});
    late.measurability = Measurability{QStringLiteral("yes"), QStringLiteral("measured"), {}, {}};
    KpiValues kpis{};
    kpis[size_t(CoachingKpi::Oee)] = 78.5;
    late.kpis = kpis;
    const Reflection early = round(2, "2026-03-02",
                                   {{QStringLiteral("Fehler"), 2, QStringLiteral("Stk")},
                                    {QStringLiteral("Rüstzeit"), 12, QStringLiteral("min")}});
    const Reflection plain = round(3, "2026-03-05");

    const exchange::ExportSheet sheet = exchange::coachingSheet({late, early, plain}, {});
    EXPECT_EQ(sheet.name, QStringLiteral("Coaching"));
    ASSERT_EQ(sheet.rows.size(), 4u);
    const ExportRow& header = sheet.rows[0];
    // Sixteen fixed columns plus the two custom metrics give 18 headers and widths.
    ASSERT_EQ(header.size(), 18u);
    EXPECT_EQ(header[0], text("Date"));
    EXPECT_EQ(header[15], text("Scrap rate (%)"));
    // Names in the order the rounds were made, not the order of their dates.
    EXPECT_EQ(header[16], text("Rüstzeit"));
    EXPECT_EQ(header[17], text("Fehler"));
    ASSERT_EQ(sheet.columnWidths.size(), 18u);
    EXPECT_EQ(sheet.columnWidths[13], 8);
    EXPECT_EQ(sheet.columnWidths[17], 16);

    // Rows by date.
    EXPECT_EQ(sheet.rows[1][0], text("2026-03-02"));
    // A custom value prints as number and unit joined by a space, 12 and "min" giving "12 min"; a
    // round without that metric leaves the cell empty.
    EXPECT_EQ(sheet.rows[1][16], text("12 min"));
    EXPECT_EQ(sheet.rows[1][17], text("2 Stk"));
    EXPECT_EQ(sheet.rows[2][0], text("2026-03-05"));
    // The plain round has no measurability, so its measurability column is an empty cell, not an
    // empty text.
    EXPECT_EQ(sheet.rows[2][6], ExportCell::empty());
    EXPECT_EQ(sheet.rows[2][16], ExportCell::empty());
    const ExportRow& last = sheet.rows[3];
    EXPECT_EQ(last[1], text("Ziel 1"));
    EXPECT_EQ(last[6], text("yes"));
    EXPECT_EQ(last[7], text("measured"));
    EXPECT_EQ(last[8], ExportCell::empty());
    EXPECT_EQ(last[10], ExportCell::empty());
    // The OEE figure stays a number cell, 78.5, rather than text.
    EXPECT_EQ(last[13], ExportCell::of(78.5));
    EXPECT_EQ(last[16], text("3.5 h"));
    EXPECT_EQ(last[17], ExportCell::empty());
}

TEST_F(CalculatorSheet, CostFiguresAreAlwaysTheLastFiveRows) {
    calc::CalcState state = calc::emptyState();
    state.ist.mitarbeiterProSchicht = 4;
    state.ziel.mitarbeiterProSchicht = 3;
    state.ist.montageSchritte = {12, 8.5};
    state.ziel.montageSchritte = {};
    state.zielDatum = QStringLiteral("2026-06-30");
    state.zielKennzahlen.resize(2);
    state.zielKennzahlen[0].key = QStringLiteral("taktzeit");
    state.zielKennzahlen[0].value = 45;
    state.zielKennzahlen[0].locked = true;
    state.zielKennzahlen[1].key = QStringLiteral("oee");
    state.zielKennzahlen[1].value = 85;
    state.personalkostenProJahr = 52000;
    state.erwarteteAmortisationMonate = 18;

    // The layout is run with no and with two investments. The investment rows start at 22 and six
    // rows follow them: a blank row and the five cost rows. Worked: with two investments, 22 + 2 +
    // 6 = 30 rows, a blank row 24 and cost rows 25 to 29.
    for (const size_t investments : {size_t(0), size_t(2)}) {
        state.investments.clear();
        for (size_t i = 0; i < investments; ++i)
            state.investments.push_back({QStringLiteral("Regal %1").arg(i), 1500.0 * double(i + 1), {}});
        const exchange::ExportSheet sheet = exchange::calculatorSheet(state, {});
        const auto& rows = sheet.rows;
        EXPECT_EQ(sheet.name, QStringLiteral("Calculator"));
        EXPECT_EQ(sheet.columnWidths, (std::vector<double>{30, 25, 25}));
        EXPECT_EQ(rows[0], (ExportRow{text("Metric"), text("CURRENT"), text("TARGET")}));
        EXPECT_EQ(rows[1], (ExportRow{text("Employees/shift"), ExportCell::of(4), ExportCell::of(3)}));
        EXPECT_EQ(rows[10][0], text("LRCT (s)"));
        // The current steps are joined as "12, 8.5"; the empty target list gives an empty text,
        // not an empty cell.
        EXPECT_EQ(rows[11], (ExportRow{text("Assembly steps (s)"), text("12, 8.5"), text("")}));
        EXPECT_TRUE(rows[12].empty());
        EXPECT_EQ(rows[13], (ExportRow{text("Target date"), text("2026-06-30"), text("")}));
        EXPECT_EQ(rows[14][0], text("Target description"));
        EXPECT_TRUE(rows[15].empty());
        EXPECT_EQ(rows[16][0], text("Target KPIs"));
        // KPI keys are indented by two spaces, and the third column reads "locked" only for a
        // locked KPI.
        EXPECT_EQ(rows[17], (ExportRow{text("  taktzeit"), ExportCell::of(45), text("locked")}));
        EXPECT_EQ(rows[18], (ExportRow{text("  oee"), ExportCell::of(85), text("")}));
        EXPECT_TRUE(rows[19].empty());
        EXPECT_EQ(rows[20][0], text("Investments"));
        EXPECT_EQ(rows[21], (ExportRow{text("Measure"), text("Amount (€)"), text("")}));
        for (size_t i = 0; i < investments; ++i)
            EXPECT_EQ(rows[22 + i][1], ExportCell::of(1500.0 * double(i + 1)));
        ASSERT_EQ(rows.size(), 22 + investments + 6) << investments;
        EXPECT_TRUE(rows[rows.size() - 6].empty());
        EXPECT_EQ(rows[rows.size() - 5],
                  (ExportRow{text("Personnel cost/year (€)"), ExportCell::of(52000), text("")}));
        EXPECT_EQ(rows.back(), (ExportRow{text("Amortization (months)"), ExportCell::of(18), text("")}));
    }
}

TEST_F(ValueStreamSheet, BlocksOfLinkedWorkflowsInterleaveByOrder) {
    constexpr Id kSession = 5;
    FlowBlock waiting = block(4, 20, 1, kSession);
    waiting.type = QStringLiteral("idleTime");
    waiting.mudaTypes = {QStringLiteral("waiting"), QStringLiteral("motion")};
    waiting.cycleTimeSec = 30;
    // Workflows 10 and 20 each hold a block linked to session 5, so all their blocks are merged;
    // workflow 30 has no such block.
    const std::vector<FlowBlock> all{
        block(2, 10, 1), block(3, 10, 0, kSession), waiting,
        block(5, 20, 0), block(6, 30, 0), // a workflow without a linked block stays out
    };
    const std::optional<exchange::ExportSheet> sheet = exchange::valueStreamSheet(all, kSession, {});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name, QStringLiteral("Value Stream"));
    ASSERT_EQ(sheet->rows.size(), 5u);
    EXPECT_EQ(sheet->rows[0][9], text("Waste"));
    const auto names = [&] {
        QStringList out;
        for (size_t r = 1; r < sheet->rows.size(); ++r)
            out << QString::number(*sheet->rows[r][0].number) + sheet->rows[r][2].text;
        return out;
    };
    // Workflow 10 first (its linked block 3 has the lower id); equal orders keep that.
    EXPECT_EQ(names(), (QStringList{"1B3", "2B5", "3B2", "4B4"}));
    const ExportRow& last = sheet->rows[4];
    // The type idleTime shows as "Idle time", the cycle time 30 fills its column, the changeover
    // stays empty and the waste names are joined by ", ".
    EXPECT_EQ(last[1], text("Idle time"));
    EXPECT_EQ(last[4], ExportCell::of(30));
    EXPECT_EQ(last[5], ExportCell::empty());
    EXPECT_EQ(last[9], text("Waiting, Motion"));

    // No block links to session 6, so no sheet is returned and the workbook leaves it out.
    EXPECT_FALSE(exchange::valueStreamSheet(all, kSession + 1, {}));
}

TEST_F(English, WorkbookHoldsEverySheetInOrderWhenTheSessionHasTheirRecords) {
    TempStore store;
    Database& db = *store.db;
    NewSession fields;
    fields.process = QStringLiteral("Montage");
    const Id session = createSession(db, fields);
    const auto names = [&] {
        QStringList out;
        for (const exchange::ExportSheet& sheet :
             exchange::workbookSheets(db, *readSession(db, session), {}, {}))
            out << sheet.name;
        return out;
    };
    // A session with no linked records yields only the recording sheet.
    EXPECT_EQ(names(), QStringList{"Process Step Recording"});

    Reflection r = round(0, "2026-03-02");
    r.sessionId = session;
    saveReflection(db, r);
    calc::CalcState unlinked = calc::emptyState();
    // The unlinked snapshot adds nothing; the linked ones, a then b, differ only in
    // zielBeschreibung.
    calc::insertSnapshot(db, QStringLiteral("other"), unlinked);
    calc::CalcState linked = calc::emptyState();
    linked.linkedSessionId = session;
    linked.zielBeschreibung = QStringLiteral("first");
    calc::insertSnapshot(db, QStringLiteral("a"), linked);
    linked.zielBeschreibung = QStringLiteral("second");
    calc::insertSnapshot(db, QStringLiteral("b"), linked);
    const Id workflow = createWorkflow(db, {QStringLiteral("Fluss"), {}});
    FlowBlock b = block(0, workflow, 0, session);
    createBlock(db, b);
    // A linked reflection, linked snapshot and linked block each add their sheet, in this fixed
    // order.
    EXPECT_EQ(names(), (QStringList{"Process Step Recording", "Coaching", "Calculator", "Value Stream"}));

    // The oldest linked scenario is the one exported.
    const auto sheets = exchange::workbookSheets(db, *readSession(db, session), {}, {});
    // Row 14 is "Target description" on the calculator sheet; "first" comes from snapshot a, which
    // was inserted before b.
    EXPECT_EQ(sheets[2].rows[14][1], text("first"));
}
