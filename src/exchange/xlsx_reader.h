#pragma once
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_reader.h"

#include <QByteArray>

namespace taktora::exchange {

// Reads an Office Open XML workbook (.xlsx, .xlsm): the sheets in workbook
// order with their names, and each worksheet's numbers, texts (shared, inline
// and formula results) and truth values within `limits`. Error cells are
// missing cells. Throws SpreadsheetReadError.
SheetBook readXlsx(const QByteArray& bytes, const SheetLimits& limits = {});

} // namespace taktora::exchange
