#pragma once
#include "calculator/calc_state.h"
#include "exchange/recording_import.h"
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_import_words.h"
#include "exchange/value_stream_import.h"
#include "exchange/waste_import.h"
#include "store/reflection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::exchange {

inline constexpr qint64 kSpreadsheetMaxBytes = 5 * 1024 * 1024;

// Reads a workbook or CSV file into its sheets; throws on a file it cannot read.
using SheetReader = std::function<SheetBook(const QString& path)>;

// A spreadsheet read and checked completely, ready to become a new session.
struct PreparedSpreadsheet {
    QString fileName;
    Session session;
    std::vector<Step> steps; // sheet order; a tag names its step by place
    std::vector<ImportedTag> tags;
    std::vector<Reflection> reflections;
    std::optional<calc::CalcState> calcState; // linked to the new session when stored
    QString snapshotName;
    std::optional<ImportedWorkflow> workflow;
    std::int64_t nowMs = 0;
};

// Builds the import of `book` without touching any store: the first sheet is
// the recording; the waste, coaching, calculator and value stream sheets are
// found by name in any catalog language. Throws Error with the catalog's
// message (`importErrors.noSheets`, `importErrors.tooFewRows`).
PreparedSpreadsheet prepareSpreadsheet(const SheetBook& book, const QString& fileName, std::int64_t nowMs,
                                       const ImportWords& words);
PreparedSpreadsheet prepareSpreadsheet(const SheetBook& book, const QString& fileName, std::int64_t nowMs);

// Checks the size (`importErrors.fileTooLarge` above 5 MB) before `reader`
// reads the file; anything the reader throws becomes `importErrors.cannotReadExcel`.
// Touches no store, so it may run on a worker thread.
std::shared_ptr<PreparedSpreadsheet> readSpreadsheetImport(const QString& path, const SheetReader& reader);

// Adds the new session with its steps, waste tags, reflections, calculator
// snapshot and workflow in one transaction, so a failure leaves nothing. A
// calculator working state that the import replaces is first kept as a
// scenario. After the commit the imported state becomes the working state
// and the audit entries are written. Returns the new session's id.
Id applySpreadsheetImport(Database& db, const PreparedSpreadsheet& prepared);

// Both steps at once, for the command line and tests.
Id importSpreadsheetFile(Database& db, const QString& path, const SheetReader& reader);

} // namespace taktora::exchange
