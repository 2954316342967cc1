/*
 * Implements "export-json": takes a numeric session id and a target path, has SessionFileFormat
 * write that session into a file, saves it and lets the format note the hand-over.
 */
#include "cli/command.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QFileInfo>
#include <QLocale>

namespace taktora::cli {
namespace {

int exportJson(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    bool isNumber = false;
    // With any count other than two isNumber stays false, and toLongLong leaves it false for a
    // non-number, so both "export-json 12" and "export-json abc out.json" print the usage line and
    // return 2.
    const Id sessionId = args.size() == 2 ? args.front().toLongLong(&isNumber) : 0;
    if (!isNumber) {
        err(i18n::tr(QStringLiteral("cli.usage"),
                     {{QStringLiteral("command"), QStringLiteral("export-json")},
                      {QStringLiteral("arguments"), QStringLiteral("SESSION_ID FILE")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    auto db = openStore();
    const exchange::SessionFileFormat format;
    const exchange::WrittenFile file = format.write(*db, sessionId);
    // A folder gets the file under its proposed name.
    QString path = args.back();
    if (QFileInfo(path).isDir())
        path = QFileInfo(path).absoluteFilePath() + QLatin1Char('/') + file.fileName;
    exchange::saveFile(path, file.bytes);
    format.noteHandedOver(*db, file);
    out(i18n::tr(QStringLiteral("cli.sessionExported"), {{QStringLiteral("file"), path}}) +
        QLatin1Char('\n'));
    return 0;
}

const Registration registration{{"export-json", "SESSION_ID FILE",
                                 "write one recording with everything that belongs to it as a session file",
                                 exportJson}};

} // namespace
} // namespace taktora::cli
