#include "exchange/spreadsheet_import_reader.h"

#include "store/error.h"

namespace taktora::exchange {

SheetReader spreadsheetImportReader() {
    // No file reader is built in yet: every spreadsheet counts as unreadable.
    return [](const QString& path) -> SheetBook {
        throw Error(QStringLiteral("No spreadsheet reader for %1").arg(path));
    };
}

} // namespace taktora::exchange
