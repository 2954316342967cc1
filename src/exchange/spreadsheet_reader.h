#pragma once
#include "exchange/sheet_book.h"
#include "store/error.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>
#include <QString>

namespace taktora::exchange {

// How much of a spreadsheet file is read. Rows and columns beyond the sheet
// limits are never parsed (a sheet's XML is left once past its last row);
// going beyond one of the byte, text or cell limits makes the file unreadable.
struct SheetLimits {
    // The recording sheet: up to its last step row, and A, B, 100 cycles of
    // three columns, the average and the category column, with a spare one.
    std::size_t firstSheetRows = 154;
    std::size_t firstSheetColumns = 2 + 3 * 100 + 3;
    std::size_t otherSheetRows = 10'000;
    std::size_t otherSheetColumns = 64;

    qint64 maxFileBytes = 50LL * 1024 * 1024;             // a file read from disk
    std::uint64_t maxInflatedBytes = 50ULL * 1024 * 1024; // all workbook parts read, uncompressed
    std::size_t maxTextRuns = 150;                        // rich-text pieces of one text
    std::size_t maxSharedTexts = 1'000'000;
    // Rows plus cells held in all delivered sheets together: a sparse file
    // cannot make a few bytes into millions of empty cells.
    std::size_t maxCellSlots = 2'000'000;

    std::size_t rowsOf(std::size_t sheetIndex) const {
        return sheetIndex == 0 ? firstSheetRows : otherSheetRows;
    }
    std::size_t columnsOf(std::size_t sheetIndex) const {
        return sheetIndex == 0 ? firstSheetColumns : otherSheetColumns;
    }
};

// A file that cannot be read as a spreadsheet: broken, hostile or beyond the
// limits. The message names the reason for the diagnostic log; the import
// shows its own text instead.
class SpreadsheetReadError : public Error {
public:
    using Error::Error;
};

enum class SpreadsheetKind { Workbook, LegacyWorkbook, Csv };

// By the file name's extension (.xlsx/.xlsm, .xls, .csv), else by the first
// bytes: a zip is a workbook, an OLE2 compound file a legacy workbook,
// anything else CSV.
SpreadsheetKind spreadsheetKind(const QString& fileName, const QByteArray& head);

// Reads the sheets of a file held in memory; `fileName` chooses the reader and
// names a CSV file's one sheet. Throws SpreadsheetReadError.
SheetBook readSpreadsheet(const QByteArray& bytes, const QString& fileName, const SheetLimits& limits = {});

// Reads the file at `path`; a file beyond `limits.maxFileBytes` is refused
// unread. Throws SpreadsheetReadError.
SheetBook readSpreadsheet(const QString& path, const SheetLimits& limits = {});

} // namespace taktora::exchange
