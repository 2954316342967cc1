/*
 * Implements the "backup" sub-command: sets the catalog language, checks for exactly one FILE
 * argument, has BackupFormat write the store into a file, saves it, and then lets the format note
 * the hand-over in the database. The file-scope Registration adds the command to the registry
 * before main runs.
 */
#include "cli/command.h"
#include "exchange/backup_format.h"
#include "exchange/save_file.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QFileInfo>
#include <QLocale>

namespace taktora::cli {
namespace {

int backup(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    // A wrong argument count prints the translated usage line and returns 2, the code main's own
    // usage() returns.
    if (args.size() != 1) {
        err(i18n::tr(QStringLiteral("cli.usage"), {{QStringLiteral("command"), QStringLiteral("backup")},
                                                   {QStringLiteral("arguments"), QStringLiteral("FILE")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    auto db = openStore();
    const exchange::BackupFormat format;
    const exchange::WrittenFile file = format.write(*db);
    // A folder gets the file under its proposed name.
    QString path = args.front();
    if (QFileInfo(path).isDir())
        path = QFileInfo(path).absoluteFilePath() + QLatin1Char('/') + file.fileName;
    exchange::saveFile(path, file.bytes);
    // Runs only after saveFile has returned, so a save that throws leaves no hand-over note.
    format.noteHandedOver(*db, file);
    out(i18n::tr(QStringLiteral("cli.backupWritten"), {{QStringLiteral("file"), path}}) + QLatin1Char('\n'));
    return 0;
}

const Registration registration{
    {"backup", "FILE", "write every record but the autosave targets to a backup file", backup}};

} // namespace
} // namespace taktora::cli
