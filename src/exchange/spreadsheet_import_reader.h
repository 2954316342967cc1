#pragma once
#include "exchange/spreadsheet_import.h"

namespace taktora::exchange {

// The reader behind the window's and the command line's spreadsheet import:
// workbooks (.xlsx, .xlsm, .xls) and CSV files. The one place where the
// import meets the file readers.
SheetReader spreadsheetImportReader();

} // namespace taktora::exchange
