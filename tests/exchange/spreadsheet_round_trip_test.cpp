/*
 * Round-trip tests for recordings. A recording with a waste tag, a coaching round, a linked
 * calculator snapshot and a linked flow block is exported as an xlsx or csv file and imported
 * again with importSpreadsheetFile and the standard import reader. The copy is then compared with
 * the original. Each run uses a fresh temporary store and a temporary folder and repeats under de
 * and en. The xlsx file must bring every linked part back; the csv file brings back only the
 * session fields and the steps.
 */
#include "calculator/calc_snapshots.h"
#include "exchange/csv_export.h"
#include "exchange/export_sheets.h"
#include "exchange/spreadsheet_import.h"
#include "exchange/spreadsheet_import_reader.h"
#include "exchange/xlsx_export.h"
#include "exchange_fixture.h"
#include "sheet_book_fixture.h"
#include "store/muda_tag_ops.h"
#include "store/new_records.h"
#include "store/reflection_ops.h"
#include "store/reflection_queries.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"

using namespace taktora;
using namespace taktora::test;

namespace {

// The delta is end minus start, for example timed(1234, 47234.5) gives 46000.5 ms.
Measurement timed(double start, double end) {
    return {start, end, end - start};
}

// A recording-view session (steps from 0, an empty slot) with a waste tag, a
// coaching round, a linked scenario and a linked value stream block.
Id recordEverything(Database& db) {
    Session s;
    s.prozess = QStringLiteral("Montage Ventil");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    s.mitarbeiter = QStringLiteral("Anna");
    s.targetTaktTimeSec = 60;
    const Id session = db.insert("sessions", newSessionRecord(s));
    // Inserts one step of the session with its number, name, measurement slots and value category,
    // and returns the new step's id.
    const auto add = [&](int nr, const char* name, MeasurementList times, std::optional<QString> category) {
        Step step;
        step.sessionId = session;
        step.nr = nr;
        step.name = QString::fromUtf8(name);
        step.measurements = std::move(times);
        step.valueCategory = std::move(category);
        return db.insert("steps", newStepRecord(step));
    };
    // The first step carries the waste tag, and its middle slot is empty, so the import must keep
    // gaps in place.
    const Id first =
        add(0, "Greifen", {timed(0, 1234), std::nullopt, timed(5000, 6001)}, QStringLiteral("value"));
    // The semicolon and double quotes in the name test field quoting in the csv file; the delta of
    // 46000.5 ms tests rounding to whole milliseconds.
    add(1, "Fügen; \"dicht\" prüfen", {timed(1234, 47234.5), std::nullopt, std::nullopt},
        QStringLiteral("necessary"));
    addMudaTag(db, session, first, QStringLiteral("motion"), QStringLiteral("langer Weg"));

    Reflection round;
    round.sessionId = session;
    round.date = QStringLiteral("2026-03-02");
    round.targetState = QStringLiteral("Takt 60 s");
    round.customKpis = std::vector<CustomKpiValue>{{QStringLiteral("Rüstzeit"), 3.5, QStringLiteral("h")}};
    saveReflection(db, round);

    // The snapshot starts from the calculator's empty state and is linked to the session, so the
    // copy has one only if the import rebuilds the link.
    calc::CalcState state = calc::emptyState();
    state.linkedSessionId = session;
    state.ist.mitarbeiterProSchicht = 4;
    state.zielBeschreibung = QStringLiteral("Eine Person weniger");
    calc::insertSnapshot(db, QStringLiteral("Ist"), state);

    const Id workflow = createWorkflow(db, {QStringLiteral("Fluss"), {}});
    FlowBlock block;
    block.workflowId = workflow;
    block.type = QStringLiteral("storage");
    block.name = QStringLiteral("Lager");
    block.linkedSessionId = session;
    block.mudaTypes = {QStringLiteral("inventory")};
    createBlock(db, block);
    return session;
}

QString exportTo(const QTemporaryDir& dir, const exchange::WrittenFile& file) {
    return writeFile(dir, file.fileName, file.bytes);
}

// Steps are compared pairwise in the order exportSteps returns them; an empty slot must stay
// empty, and a filled one must keep its delta within 0.5 ms.
void expectSameSteps(Database& db, Id original, Id copy) {
    const std::vector<Step> before = exchange::exportSteps(db, original);
    const std::vector<Step> after = exchange::exportSteps(db, copy);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].nr, before[i].nr);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].valueCategory, before[i].valueCategory);
        ASSERT_EQ(after[i].measurements.size(), before[i].measurements.size()) << i;
        // For 46000.5 ms, seconds with three decimals give 46.000 or 46.001, and both lie within
        // 0.5 ms of the original.
        for (std::size_t c = 0; c < after[i].measurements.size(); ++c) {
            ASSERT_EQ(bool(after[i].measurements[c]), bool(before[i].measurements[c])) << i << "/" << c;
            if (before[i].measurements[c]) // whole milliseconds survive, as seconds with three decimals
                EXPECT_NEAR(after[i].measurements[c]->deltaMs, before[i].measurements[c]->deltaMs, 0.5);
        }
    }
}

} // namespace

// The files the program writes come back through its own readers as a new
// recording, in the language they were written in.
TEST(SpreadsheetRoundTrip, WorkbookFilesReadBackWithEverySheet) {
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        const SpokenLanguage spoken(language);
        TempStore ts;
        Database& db = *ts.db;
        QTemporaryDir dir;
        const Id original = recordEverything(db);
        // The exported file name and bytes are written into the temporary folder, and the path
        // returned is the one imported.
        const QString path = exportTo(dir, exchange::writeXlsxFile(db, original));

        const Id copy = exchange::importSpreadsheetFile(db, path, exchange::spreadsheetImportReader());

        expectSameSteps(db, original, copy);
        const MudaTagList tags = readMudaTags(db, copy);
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].type, QStringLiteral("motion"));
        const ReflectionList rounds = readReflections(db, copy);
        ASSERT_EQ(rounds.size(), 1u);
        EXPECT_EQ(rounds[0]->targetState, QStringLiteral("Takt 60 s"));
        ASSERT_TRUE(rounds[0]->customKpis);
        EXPECT_EQ(*rounds[0]->customKpis,
                  (std::vector<CustomKpiValue>{{QStringLiteral("Rüstzeit"), 3.5, QStringLiteral("h")}}));
        const std::vector<Json> scenarios = calc::snapshotsLinkedTo(db, copy);
        ASSERT_EQ(scenarios.size(), 1u);
        EXPECT_EQ(scenarios[0]["state"]["zielBeschreibung"], "Eine Person weniger");
        EXPECT_EQ(scenarios[0]["state"]["ist"]["mitarbeiterProSchicht"], 4);
        const std::vector<Workflow> workflows = readWorkflows(db);
        // The import adds a second workflow; the last one read is taken as the copy that holds the
        // imported block.
        ASSERT_EQ(workflows.size(), 2u);
        const std::vector<FlowBlock> blocks = readBlocks(db, workflows.back().id);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].type, QStringLiteral("storage"));
        EXPECT_EQ(blocks[0].mudaTypes, QStringList{QStringLiteral("inventory")});
    }
}

TEST(SpreadsheetRoundTrip, CsvFilesReadBackAsTheRecording) {
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        const SpokenLanguage spoken(language);
        TempStore ts;
        Database& db = *ts.db;
        QTemporaryDir dir;
        const Id original = recordEverything(db);
        const QString path = exportTo(dir, exchange::writeCsvFile(db, original));

        const Id copy = exchange::importSpreadsheetFile(db, path, exchange::spreadsheetImportReader());

        expectSameSteps(db, original, copy);
        // The copy's raw record is read as JSON: the csv round trip keeps the process name and the
        // takt time and creates no annualSalary field.
        const Json session = *db.get("sessions", copy);
        EXPECT_EQ(session["prozess"], "Montage Ventil");
        EXPECT_EQ(session["targetTaktTimeSec"], 60);
        EXPECT_FALSE(session.contains("annualSalary"));
        // The csv file carries no waste tags, so the copy has none.
        EXPECT_TRUE(readMudaTags(db, copy).empty());
    }
}
