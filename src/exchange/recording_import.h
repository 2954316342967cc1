#pragma once
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_import_words.h"
#include "store/records.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace taktora::exchange {

inline constexpr int kFewestRecordingRows = 5;
inline constexpr int kMostImportedCycles = 100;

// The recording sheet read back: the session's fields and its steps in sheet
// order (ids and `sessionId` 0).
struct RecordingRows {
    Session session;
    std::vector<Step> steps;
};

// Reads the first sheet of an import: header rows 2 and 3, then the step rows
// 5 to 154 whose A is a number of at least 0 and whose B names the step. The
// process falls back to `fileName` without its extension, the date to the UTC
// day of `nowMs`. Throws Error (`importErrors.tooFewRows`) below five rows.
RecordingRows readRecordingSheet(const Sheet& sheet, const QString& fileName, std::int64_t nowMs,
                                 const ImportWords& words);

// "2026-02-18": the UTC day of an instant.
QString utcDay(std::int64_t ms);

} // namespace taktora::exchange
