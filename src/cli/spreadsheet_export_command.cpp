#include "cli/command.h"
#include "exchange/csv_export.h"
#include "exchange/save_file.h"
#include "exchange/xlsx_export.h"
#include "i18n/catalog.h"
#include "store/database.h"

#include <QFileInfo>

namespace taktora::cli {
namespace {

using Writer = exchange::WrittenFile (*)(Database&, Id, const exchange::ExportLabels&);

// SESSION_ID FILE [--lang CODE]: the labels follow CODE, else the stored language.
int exportSpreadsheet(QStringList args, const char* command, const char* operation, Writer write) {
    const bool usable = takeLanguage(args);
    bool isNumber = false;
    const Id sessionId = args.size() == 2 ? args.front().toLongLong(&isNumber) : 0;
    if (!usable || !isNumber) {
        err(i18n::tr(QStringLiteral("cli.usage"),
                     {{QStringLiteral("command"), QString::fromLatin1(command)},
                      {QStringLiteral("arguments"), QStringLiteral("SESSION_ID FILE [--lang CODE]")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    auto db = openStore();
    const exchange::WrittenFile file = write(*db, sessionId, exchange::ExportLabels{});
    // A folder gets the file under its proposed name.
    QString path = args.back();
    if (QFileInfo(path).isDir())
        path = QFileInfo(path).absoluteFilePath() + QLatin1Char('/') + file.fileName;
    exchange::saveFile(path, file.bytes);
    exchange::noteSpreadsheetExported(*db, sessionId, operation, file.stepCount);
    out(i18n::tr(QStringLiteral("cli.sessionExported"), {{QStringLiteral("file"), path}}) +
        QLatin1Char('\n'));
    return 0;
}

const Registration xlsx{
    {"export-xlsx", "SESSION_ID FILE [--lang CODE]",
     "write one recording with its tags, coaching, calculator and value stream as a workbook",
     [](const QStringList& args) {
         return exportSpreadsheet(args, "export-xlsx", "export-xlsx", &exchange::writeXlsxFile);
     }}};
const Registration csv{
    {"export-csv", "SESSION_ID FILE [--lang CODE]",
     "write one recording's measured times as a semicolon-separated text file", [](const QStringList& args) {
         return exportSpreadsheet(args, "export-csv", "export-csv", &exchange::writeCsvFile);
     }}};

} // namespace
} // namespace taktora::cli
