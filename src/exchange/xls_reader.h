#pragma once
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_reader.h"

#include <QString>

namespace taktora::exchange {

// Reads a legacy Excel workbook (.xls, BIFF) at `path`: sheet names in order,
// numbers, texts, and dates, times and truth values as the numbers the file
// holds (the library gives no separate truth values). Throws
// SpreadsheetReadError, also when the sheets' declared ranges are larger
// than the reader takes.
SheetBook readXls(const QString& path, const SheetLimits& limits = {});

} // namespace taktora::exchange
