/*
 * Builds an in-memory workbook with a recording sheet plus tag, coaching, calculator and
 * value-stream sheets, imports it into a temporary store and checks what each sheet turns into.
 * The sheets become step tags, reflections, a calculator snapshot that becomes the working state,
 * a workflow with blocks and edges, and audit entries. A second test checks when the user's stored
 * working state is first kept as its own snapshot. A third makes the store fail at each write in
 * turn and checks that the store and the stored working state are then unchanged.
 */
#include "calculator/calc_snapshots.h"
#include "exchange/spreadsheet_import.h"
#include "exchange_fixture.h"
#include "sheet_book_fixture.h"
#include "store/new_records.h"
#include "store/reflection_queries.h"
#include "store/workflow_queries.h"

using namespace taktora;
using namespace taktora::test;

namespace {

// Row 2 holds values at columns 1, 4, 7 and 10, and row 3 is empty. Two step rows share nr 1, and
// the tags test relies on a tag for nr 1 landing on the later of them.
Sheet recordingSheet() {
    return sheetOf(QStringLiteral("Prozessschrittaufnahme"),
                   {{txt("Prozessschrittaufnahme")},
                    {txt("Aufnahmedatum:"), txt("2026-02-18"), none, none, txt("Kim"), none, none, txt("Lu"),
                     none, none, txt("Montage")},
                    {},
                    {txt("Nr"), txt("Prozessschritt"), txt("Z1 Start"), txt("Z1 Ende"), txt("Z1 Delta")},
                    {num(0), txt("Greifen"), num(0), num(1.5), num(1.5)},
                    {num(1), txt("Fügen"), num(1.5), num(4), num(2.5)},
                    {num(1), txt("Fügen, zweiter Griff"), num(4), num(5), num(1)}});
}

// The header has text fields, measurability fields, known KPI columns, and then custom columns
// whose header text gives the KPI name.
Sheet coachingSheet() {
    SheetRow header{txt("Datum"),
                    txt("Zielzustand"),
                    txt("Ist-Zustand"),
                    txt("Hindernisse"),
                    txt("Nächstes Experiment"),
                    txt("Learnings"),
                    txt("Messbarkeit"),
                    txt("Datenquelle"),
                    txt("Häufigkeit"),
                    txt("Werttyp"),
                    txt("Zykluszeit (s)"),
                    txt("Kundentakt (s)"),
                    txt("DLZ (min)"),
                    txt("OEE"),
                    txt("Produktivität"),
                    txt("Ausschuss (%)"),
                    txt("Rüstzeit"),
                    txt(" "),
                    txt("Fehler")};
    // Each kind of cell is exercised here. OEE 101 comes back unset, the custom "3,5 h" becomes
    // 3.5 with unit h, "12Stk" becomes 12 with unit Stk, and the " " column's "7 x" is dropped
    // with its blank header.
    SheetRow full{txt("2026-03-01"), txt("45 s"),    txt("52 s"), txt("Suchen"),
                  txt("Kanban"),     txt("Ordnung"), txt("yes"),  txt("measured"),
                  txt("daily"),      txt("process"), num(52),     num(45),
                  num(120),          num(101),       num(90),     num(2),
                  txt("3,5 h"),      txt("7 x"),     txt("12Stk")};
    // A row without a date makes no reflection, which is why only two reflections come back.
    SheetRow undated{none, txt("ohne Datum")};
    // Only a date and the non-numeric custom value "viel" are set, and the row still makes a
    // reflection with no custom KPI.
    SheetRow bare{txt("2026-03-08"),
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  none,
                  txt("viel")};
    return sheetOf(QStringLiteral("Coaching"), {header, full, undated, bare});
}

// The description is passed in so the test can give an 800-character text and check that it comes
// back at full length.
Sheet calculatorSheet(const QString& description) {
    // Odd cells are checked by the test. ZIEL "zwei" reads as 0. "18, 29.5; x, 36" splits on
    // commas and semicolons and drops x. Key names are trimmed. "offen" gives 0, and "LOCKED "
    // still counts as locked. The zero-amount investment is dropped, and the investment block ends
    // at the empty row.
    return sheetOf(QStringLiteral("Rechner"), {{txt("Kennzahl"), txt("IST"), txt("ZIEL")},
                                               {txt("Mitarbeiter/Schicht"), num(3), num(2)},
                                               {txt("Schichten/Tag"), num(1), txt("zwei")},
                                               {txt("Arbeitstage/Jahr"), num(220), num(220)},
                                               {txt("Bedarf/Tag"), num(100), num(120)},
                                               {txt("Brutto-Arbeitszeit (min)"), num(480), num(480)},
                                               {txt("Pausen (min)"), num(30), num(30)},
                                               {txt("Störungsanteil (%)"), num(13), num(3)},
                                               {txt("Rüstanteil (%)"), num(3), num(1)},
                                               {txt("Ausschussquote (%)"), num(2), num(1)},
                                               {txt("NWZZ (s)"), num(95), num(43)},
                                               {txt("Montageschritte (s)"), txt("18, 29.5; x, 36"), num(5)},
                                               {},
                                               {txt("Zieldatum"), txt("2026-06-30")},
                                               {txt("Zielbeschreibung"), SheetValue(description)},
                                               {},
                                               {txt("Zielkennzahlen")},
                                               {txt("  taktzeit"), num(45), txt("locked")},
                                               {txt("  nwzz"), txt("offen"), txt("LOCKED ")},
                                               {},
                                               {txt("Investitionen")},
                                               {txt("Maßnahme"), txt("Betrag (€)")},
                                               {txt("Vorrichtungen"), num(2500)},
                                               {txt("Schulung"), num(0)},
                                               {},
                                               {txt("Personalkosten/Jahr (€)"), num(65000)},
                                               {txt("Urlaubstage/Jahr"), num(30)},
                                               {txt("Krankenstand (%)"), num(5)},
                                               {txt("Weitere Einsparungen/Jahr (€)"), num(5000)},
                                               {txt("Amortisation (Monate)"), num(12)}});
}

// Row 1 sets cycle time 40 and availability 95, and its muda list "Warten, Bestand, Lärm, warten"
// gives waiting and inventory once each, dropping the unknown entry. Row 2 has no name and is
// skipped. " Lagerung " becomes a process block with cycle time 40000 and availability 101 left
// unset. "Lager" becomes storage.
Sheet valueStreamSheet() {
    return sheetOf(QStringLiteral("Wertstrom"),
                   {{txt("Nr"), txt("Typ"), txt("Name")},
                    {num(1), txt("Prozess"), txt("Drehen"), txt("CNC"), num(40), num(600), num(95), num(10),
                     num(1), txt("Warten, Bestand, Lärm, warten")},
                    {num(2), txt("Lagerung"), none},
                    {num(3), txt(" Lagerung "), txt("Puffer"), none, num(40000), none, num(101)},
                    {num(4), txt("Lager"), txt("Fertigwaren")}});
}

// Two sheets have a "Nr" header. Only the "Muda-Analyse" sheet's rows turn into tags. Of its four
// rows, the one with type "Lärm" and the one with nr 7, which matches no step, are dropped.
SheetBook workbook() {
    return {
        {recordingSheet(),
         sheetOf(QStringLiteral("Analyse Muda"), {{txt("Nr")}, {num(0), none, txt("Warten"), txt("x")}}),
         sheetOf(QStringLiteral("Muda-Analyse"), {{txt("Nr")},
                                                  {num(1), txt("Fügen"), txt(" Warten "), txt("Teil fehlt")},
                                                  {num(0), txt("Greifen"), txt("Lärm"), txt("kein Typ")},
                                                  {num(7), txt("?"), txt("Bewegung"), txt("kein Schritt")},
                                                  {num(0), txt("Greifen"), txt("Bewegung")}}),
         coachingSheet(), calculatorSheet(QString(800, QLatin1Char('d'))), valueStreamSheet()}};
}

// A working state the user typed, not the demo state.
calc::CalcState usersState() {
    // Changing one field makes the state differ from the demo state, so the import treats it as
    // the user's own input.
    calc::CalcState s = calc::demoState();
    s.ist.bedarfProTag = 333;
    return s;
}

void storeWorkingState(Preferences& prefs, const calc::CalcState& state) {
    // The state is stored as JSON text under the pref the import reads and replaces.
    prefs.setValue(PrefKey::CalcState, toQString(calc::toJson(state).dump()));
}

// The fixed kNow makes the names derived from today's date predictable.
exchange::PreparedSpreadsheet prepared() {
    return exchange::prepareSpreadsheet(workbook(), QStringLiteral("Montage.xlsx"), kNow);
}

} // namespace

TEST(SpreadsheetImportSheets, BringsTagsReflectionsCalculatorAndValueStream) {
    const FixedClock clock;
    TempStore ts;
    // This state is not saved as a scenario yet, so the import must keep it as the first snapshot.
    storeWorkingState(ts.prefs, usersState());
    const Id id = exchange::applySpreadsheetImport(*ts.db, prepared());

    // Tags: only the German sheet, by the last step of a number, with a known type; a note may be missing.
    std::vector<Json> steps = ts.db->where("steps", "sessionId", id);
    ASSERT_EQ(steps.size(), 3u);
    // The test takes steps in insertion order, so index 2 is the later of the two rows with nr 1.
    const Id lastFuegen = steps[2]["id"].get<Id>();
    std::vector<Json> tags = ts.db->all("mudaTags");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0]["stepId"].get<Id>(), lastFuegen);
    EXPECT_EQ(tags[0]["type"], "waiting");
    EXPECT_EQ(tags[0]["note"], "Teil fehlt");
    EXPECT_EQ(tags[1]["stepId"], steps[0]["id"]);
    EXPECT_EQ(tags[1]["type"], "motion");
    EXPECT_EQ(tags[1]["note"], "");

    const ReflectionList reflections = readReflections(*ts.db, id);
    ASSERT_EQ(reflections.size(), 2u);
    const Reflection& full =
        **std::find_if(reflections.begin(), reflections.end(),
                       [](const ReflectionPtr& r) { return r->date == QStringLiteral("2026-03-01"); });
    EXPECT_EQ(full.targetState, QStringLiteral("45 s"));
    EXPECT_EQ(full.learnings, QStringLiteral("Ordnung"));
    EXPECT_EQ(full.measurability, (Measurability{QStringLiteral("yes"), QStringLiteral("measured"),
                                                 QStringLiteral("daily"), QStringLiteral("process")}));
    // OEE 101 is refused and comes back as nullopt, while the other five values pass through.
    EXPECT_EQ(full.kpis, (KpiValues{52, 45, 120, std::nullopt, 90, 2}));
    EXPECT_EQ(full.customKpis,
              (std::vector<CustomKpiValue>{{QStringLiteral("Rüstzeit"), 3.5, QStringLiteral("h")},
                                           {QStringLiteral("Fehler"), 12, QStringLiteral("Stk")}}));
    EXPECT_EQ(full.createdAt, kNow);

    // The snapshot holds the sheet's state linked to the new session; the calculator opens with it.
    std::vector<Json> snapshots = ts.db->all("calcSnapshots");
    ASSERT_EQ(snapshots.size(), 2u);
    // The state that was replaced survives as a snapshot before the import's own snapshot.
    EXPECT_EQ(snapshots[0]["state"], calc::toJson(usersState())) << "the replaced working state is kept";
    EXPECT_EQ(snapshots[1]["name"], "Import 2023-11-14");
    // Merging onto the empty state fills any field the stored JSON lacks, so the checks see a full
    // state.
    const calc::CalcState state = calc::mergeStoredState(snapshots[1]["state"], calc::emptyState());
    EXPECT_EQ(state.linkedSessionId, id);
    EXPECT_EQ(state.ist.bedarfProTag, 100);
    // The text "zwei" is not a number and reads as 0.
    EXPECT_EQ(state.ziel.schichtenProTag, 0);
    EXPECT_EQ(state.ziel.nwzzSec, 43);
    EXPECT_EQ(state.ist.montageSchritte, (std::vector<double>{18, 29.5, 36}));
    EXPECT_EQ(state.ziel.montageSchritte, (std::vector<double>{5}));
    EXPECT_EQ(state.zielDatum, QStringLiteral("2026-06-30"));
    EXPECT_EQ(state.zielBeschreibung.size(), 800);
    ASSERT_EQ(state.zielKennzahlen.size(), 2u);
    EXPECT_EQ(state.zielKennzahlen[0].key, QStringLiteral("taktzeit"));
    EXPECT_EQ(state.zielKennzahlen[0].value, 45);
    EXPECT_TRUE(state.zielKennzahlen[0].locked);
    // The value "offen" reads as 0, and "LOCKED " with case and a space still sets the lock.
    EXPECT_EQ(state.zielKennzahlen[1].value, 0);
    EXPECT_TRUE(state.zielKennzahlen[1].locked);
    // Only Vorrichtungen remains, because the Schulung row with amount 0 is dropped.
    ASSERT_EQ(state.investments.size(), 1u);
    EXPECT_EQ(state.investments[0].name, QStringLiteral("Vorrichtungen"));
    EXPECT_EQ(state.investments[0].betrag, 2500);
    EXPECT_EQ(state.personalkostenProJahr, 65000);
    EXPECT_EQ(state.urlaubstageProJahr, 30);
    EXPECT_EQ(state.krankenstandPct, 5);
    EXPECT_EQ(state.weitereEinsparungenProJahr, 5000);
    EXPECT_EQ(state.erwarteteAmortisationMonate, 12);
    // The working-state pref now holds exactly the import snapshot's state, so the calculator
    // opens on it.
    EXPECT_EQ(ts.prefs.value(PrefKey::CalcState), toQString(snapshots[1]["state"].dump()));

    // One workflow; the row without a name leaves a gap in the order; unknown types are process steps.
    const std::vector<Workflow> workflows = readWorkflows(*ts.db);
    ASSERT_EQ(workflows.size(), 1u);
    EXPECT_EQ(workflows[0].name, QStringLiteral("Import 2023-11-14"));
    const std::vector<FlowBlock> blocks = readBlocks(*ts.db, workflows[0].id);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].type, QStringLiteral("process"));
    EXPECT_EQ(blocks[0].notes, QStringLiteral("CNC"));
    EXPECT_EQ(blocks[0].cycleTimeSec, 40);
    EXPECT_EQ(blocks[0].availabilityPct, 95);
    EXPECT_EQ(blocks[0].mudaTypes, (QStringList{QStringLiteral("waiting"), QStringLiteral("inventory")}));
    EXPECT_EQ(blocks[1].type, QStringLiteral("process"));
    // Row 2, which has no name, was skipped, so the order jumps from 0 to 2 instead of
    // renumbering.
    EXPECT_EQ(blocks[1].sortOrder, 2);
    EXPECT_EQ(blocks[1].cycleTimeSec, std::nullopt);
    EXPECT_EQ(blocks[1].availabilityPct, std::nullopt);
    EXPECT_EQ(blocks[2].type, QStringLiteral("storage"));
    EXPECT_EQ(blocks[2].linkedSessionId, std::nullopt);
    const std::vector<FlowEdge> edges = readEdges(*ts.db, workflows[0].id);
    // The edges chain the blocks in order, giving two edges for three blocks.
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].sourceBlockId, blocks[0].id);
    EXPECT_EQ(edges[0].targetBlockId, blocks[1].id);
    EXPECT_EQ(edges[1].sourceBlockId, blocks[1].id);
    EXPECT_EQ(edges[1].targetBlockId, blocks[2].id);

    // Audit: the import's marker and the kept scenario; the optional sheets write none.
    const std::vector<Json> audit = ts.db->all("auditLog");
    // The kept scenario is logged first, then the session's create entry. The reflections, tags,
    // workflow and import snapshot add no entries.
    ASSERT_EQ(audit.size(), 2u);
    EXPECT_EQ(audit[0]["entityType"], "snapshot");
    EXPECT_EQ(audit[0]["entityId"], snapshots[0]["id"]);
    EXPECT_EQ(audit[1]["entityType"], "session");
    EXPECT_EQ(audit[1]["entityId"], id);
    EXPECT_EQ(audit[1]["action"], "create");
    // stepsImported counts the three step rows of the recording sheet.
    EXPECT_EQ(audit[1]["after"],
              (Json{{"operation", "excel-import"}, {"fileName", "Montage.xlsx"}, {"stepsImported", 3}}));
}

TEST(SpreadsheetImportSheets, KeepsTheWorkingStateOnlyWhenItWouldBeLost) {
    struct Case {
        const char* what;
        std::optional<calc::CalcState> working;
        bool savedBefore;
        bool kept;
    };
    // An empty or demo state is not the user's input. A state already saved as a snapshot would
    // not be lost either. Only the last case adds a second snapshot.
    const std::vector<Case> cases{
        {"nothing stored", std::nullopt, false, false},
        {"demo state", calc::demoState(), false, false},
        {"saved as a scenario already", usersState(), true, false},
        {"the user's own inputs", usersState(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore ts;
        if (c.working)
            storeWorkingState(ts.prefs, *c.working);
        if (c.savedBefore)
            calc::insertSnapshot(*ts.db, QStringLiteral("Mein Stand"), usersState());
        const auto before = ts.db->count("calcSnapshots");
        exchange::applySpreadsheetImport(*ts.db, prepared());
        // The import always adds its own snapshot, plus one more when the working state is kept.
        EXPECT_EQ(ts.db->count("calcSnapshots"), before + (c.kept ? 2 : 1));
    }
}

TEST(SpreadsheetImportSheets, AFailedWriteLeavesNothingBehind) {
    const exchange::PreparedSpreadsheet import = prepared();
    bool stored = false;
    // Each round lets the store fail at a later write. The loop ends at the first n with which the
    // import completes, or after 99 rounds.
    for (int n = 1; n < 100 && !stored; ++n) {
        SCOPED_TRACE(n);
        TempStore ts;
        storeWorkingState(ts.prefs, usersState());
        // A dump of the whole store is taken so that any leftover row after a failure shows up as
        // a difference.
        const Json before = everything(*ts.db);
        const auto working = ts.prefs.value(PrefKey::CalcState);
        ts.db->failWriteAfter(n);
        try {
            exchange::applySpreadsheetImport(*ts.db, import);
            stored = true;
        } catch (const Error&) {
            // After any failed write both the store and the working-state pref must equal their
            // values before the import.
            EXPECT_EQ(everything(*ts.db), before);
            EXPECT_EQ(ts.prefs.value(PrefKey::CalcState), working);
        }
    }
    EXPECT_TRUE(stored) << "every write of the import was made to fail once";
}
