/*
 * Turns a workbook into a new session in two phases. prepareSpreadsheet and readSpreadsheetImport
 * build a PreparedSpreadsheet from the sheets without touching any store, and
 * applySpreadsheetImport writes it in one transaction over the tables in kTables. The first sheet
 * is always the recording; the waste, coaching, calculator and value stream sheets are optional
 * and found by name. The calculator working state and the audit entries are written after the
 * commit, outside the transaction.
 */
#include "exchange/spreadsheet_import.h"

#include "exchange/calculator_import.h"
#include "exchange/coaching_import.h"
#include "i18n/catalog.h"
#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"
#include "store/muda_tag_ops.h"
#include "store/new_records.h"
#include "store/preferences.h"
#include "store/record_codec.h"
#include "store/reflection_codec.h"
#include "store/workflow_codec.h"

#include <QDebug>
#include <QFileInfo>

namespace taktora::exchange {
namespace {

// Each table the transaction in applySpreadsheetImport inserts into.
const std::vector<std::string> kTables = {"sessions",      "steps",     "mudaTags",   "reflections",
                                          "calcSnapshots", "workflows", "flowBlocks", "flowEdges"};

// Tries the names in their order and, for each name, the sheets in workbook order, so an earlier
// name wins over an earlier sheet; null when no name matches.
const Sheet* findSheet(const SheetBook& book, const QStringList& names) {
    for (const QString& name : names)
        for (const Sheet& sheet : book.sheets)
            if (sheet.name == name)
                return &sheet;
    return nullptr;
}

// Shared by the calculator snapshot and the workflow: "Import " followed by the text utcDay gives
// for nowMs.
QString importName(std::int64_t nowMs) {
    return QStringLiteral("Import ") + utcDay(nowMs);
}

} // namespace

PreparedSpreadsheet prepareSpreadsheet(const SheetBook& book, const QString& fileName, std::int64_t nowMs,
                                       const ImportWords& words) {
    // An empty book fails here, before any sheet is read.
    if (book.sheets.empty())
        throw Error(i18n::tr(QStringLiteral("importErrors.noSheets")));
    // The front sheet is read as the recording whatever its name, even if that name also matches
    // one of the sheets looked up below.
    RecordingRows recording = readRecordingSheet(book.sheets.front(), fileName, nowMs, words);
    PreparedSpreadsheet out;
    out.fileName = fileName;
    out.nowMs = nowMs;
    out.session = std::move(recording.session);
    out.steps = std::move(recording.steps);
    // The waste sheet gets the steps because each tag names its step by its place in that list.
    if (const Sheet* sheet = findSheet(book, words.wasteSheetNames()))
        out.tags = readWasteSheet(*sheet, out.steps, words);
    if (const Sheet* sheet = findSheet(book, words.coachingSheetNames()))
        out.reflections = readCoachingSheet(*sheet, nowMs);
    if (const Sheet* sheet = findSheet(book, words.calculatorSheetNames())) {
        out.calcState = readCalculatorSheet(*sheet);
        // snapshotName is set only together with calcState.
        out.snapshotName = importName(nowMs);
    }
    if (const Sheet* sheet = findSheet(book, words.valueStreamSheetNames()))
        out.workflow = readValueStreamSheet(*sheet, importName(nowMs), nowMs, words);
    return out;
}

PreparedSpreadsheet prepareSpreadsheet(const SheetBook& book, const QString& fileName, std::int64_t nowMs) {
    return prepareSpreadsheet(book, fileName, nowMs, *ImportWords::current());
}

std::shared_ptr<PreparedSpreadsheet> readSpreadsheetImport(const QString& path, const SheetReader& reader) {
    const QFileInfo info(path);
    // Only an existing file is measured; a missing one reaches the reader, whose throw becomes
    // cannotReadExcel. The limit is shown in whole MB: 5 * 1024 * 1024 bytes gives 5.
    if (info.exists() && info.size() > kSpreadsheetMaxBytes)
        throw Error(i18n::tr(QStringLiteral("importErrors.fileTooLarge"),
                             {{QStringLiteral("maxMB"), kSpreadsheetMaxBytes / (1024 * 1024)}}));
    SheetBook book;
    try {
        book = reader(path);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Import] Spreadsheet not read:" << e.what();
        throw Error(i18n::tr(QStringLiteral("importErrors.cannotReadExcel")));
    }
    // nowMs() is taken once, so session, steps, reflections, snapshot name and workflow all share
    // one time.
    return std::make_shared<PreparedSpreadsheet>(prepareSpreadsheet(book, info.fileName(), nowMs()));
}

Id applySpreadsheetImport(Database& db, const PreparedSpreadsheet& p) {
    // Set inside the lambda and read after the transaction for the audit entries and the working
    // state.
    Id sessionId = 0;
    std::optional<KeptScenario> kept;
    std::optional<calc::CalcState> imported;
    db.transaction(kTables, [&] {
        sessionId = db.insert("sessions", newSessionRecord(p.session));
        std::vector<Id> stepIds;
        stepIds.reserve(p.steps.size());
        // A copy of each step, so the new sessionId is set without changing the prepared data;
        // stepIds keeps the sheet order.
        for (Step step : p.steps) {
            step.sessionId = sessionId;
            stepIds.push_back(db.insert("steps", newStepRecord(step)));
        }
        for (const ImportedTag& tag : p.tags)
            db.insert("mudaTags", mudaTagToJson({0, sessionId, stepIds.at(tag.step), tag.type, tag.note}));
        for (Reflection reflection : p.reflections) {
            reflection.sessionId = sessionId;
            db.insert("reflections", reflectionToJson(reflection));
        }
        if (p.calcState) {
            // Before the imported snapshot is stored, the current working state is kept as a
            // scenario; kept holds its id and name for the audit entry after the commit.
            kept = keepWorkingStateAsScenario(db, db.preferences(), p.nowMs);
            imported = *p.calcState;
            // The copy, not p.calcState, is linked to the new session; it is both stored as the
            // snapshot and later made the working state.
            imported->linkedSessionId = sessionId;
            db.insert("calcSnapshots", newSnapshotRecord(p.snapshotName, calc::toJson(*imported), p.nowMs));
        }
        if (p.workflow) {
            const Id workflowId = db.insert("workflows", newWorkflowRecord(p.workflow->workflow));
            // 0 stands for no block yet. Each block after the first gets an edge from the block
            // before, so the blocks form one chain in sheet order: three blocks give the edges 1
            // to 2 and 2 to 3.
            Id previous = 0;
            for (FlowBlock block : p.workflow->blocks) {
                block.workflowId = workflowId;
                Json record = newBlockJson(block);
                // The times are set from the block after newBlockJson, so the record carries the
                // times the import gave the block.
                record["createdAt"] = block.createdAt;
                record["updatedAt"] = block.updatedAt;
                const Id blockId = db.insert("flowBlocks", record);
                if (previous)
                    db.insert("flowEdges", newEdgeJson({0, workflowId, previous, blockId, {}, p.nowMs}));
                previous = blockId;
            }
        }
    });

    // Outside the transaction: without preferences nothing is set, and a failure to save is only
    // logged, so the stored session stays either way.
    if (imported) {
        // The calculator opens with the imported state; the store already holds it as a snapshot.
        if (Preferences* prefs = db.preferences()) {
            try {
                prefs->setValue(PrefKey::CalcState, toQString(calc::toJson(*imported).dump()));
            } catch (const std::exception& e) {
                qWarning().noquote() << "[Import] Calculator state not kept:" << e.what();
            }
        }
    }
    // The scenario's audit entry is written before the session's.
    if (kept)
        logChange(db, "snapshot", kept->id, "create", nullptr, Json{{"name", toStd(kept->name)}});
    logChange(db, "session", sessionId, "create", nullptr,
              Json{{"operation", "excel-import"},
                   {"fileName", toStd(p.fileName)},
                   {"stepsImported", int(p.steps.size())}});
    return sessionId;
}

Id importSpreadsheetFile(Database& db, const QString& path, const SheetReader& reader) {
    const auto prepared = readSpreadsheetImport(path, reader);
    return applySpreadsheetImport(db, *prepared);
}

} // namespace taktora::exchange
