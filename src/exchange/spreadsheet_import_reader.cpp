/*
 * Binds readSpreadsheet as the SheetReader that readSpreadsheetImport calls with the path.
 */
#include "exchange/spreadsheet_import_reader.h"

#include "exchange/spreadsheet_reader.h"

namespace taktora::exchange {

SheetReader spreadsheetImportReader() {
    return [](const QString& path) { return readSpreadsheet(path); };
}

} // namespace taktora::exchange
