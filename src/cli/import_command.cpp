/*
 * Implements "import": a name ending in ".json" is read as a session file and applied, printing a
 * summary of what was added; any other file goes through the spreadsheet reader, and the number
 * applySpreadsheetImport returns is printed. Exceptions from opening the store, reading or
 * applying are caught here and reported with the translated failure text and exit code 1, so they
 * never reach main's generic handler.
 */
#include "cli/command.h"
#include "exchange/read_messages.h"
#include "exchange/session_file.h"
#include "exchange/spreadsheet_import_reader.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QLocale>

namespace taktora::cli {
namespace {

int importFile(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    if (args.size() != 1) {
        err(i18n::tr(QStringLiteral("cli.usage"), {{QStringLiteral("command"), QStringLiteral("import")},
                                                   {QStringLiteral("arguments"), QStringLiteral("FILE")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    try {
        auto db = openStore();
        // The same two steps as the window: read and check the whole file, then one transaction.
        if (!args.front().endsWith(QStringLiteral(".json"))) {
            const auto sheets =
                exchange::readSpreadsheetImport(args.front(), exchange::spreadsheetImportReader());
            out(QString::number(exchange::applySpreadsheetImport(*db, *sheets)) + QLatin1Char('\n'));
            return 0;
        }
        const auto prepared = exchange::readSessionFile(args.front());
        const exchange::ReadSummary added = exchange::applyImport(*db, *prepared);
        out(exchange::importSuccessText(added) + QLatin1Char('\n'));
        return 0;
    } catch (const std::exception& e) {
        err(exchange::importFailedText(QString::fromUtf8(e.what())) + QLatin1Char('\n'));
        return 1;
    }
}

const Registration registration{
    {"import", "FILE",
     "add the recordings of a session file or backup beside the existing ones; a workbook or CSV file "
     "becomes a new recording whose id is printed",
     importFile}};

} // namespace
} // namespace taktora::cli
