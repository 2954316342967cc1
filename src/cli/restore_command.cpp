#include "cli/command.h"
#include "exchange/backup_restore.h"
#include "exchange/read_messages.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QLocale>

namespace taktora::cli {
namespace {

int restore(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    if (args.size() != 1) {
        err(i18n::tr(QStringLiteral("cli.usage"), {{QStringLiteral("command"), QStringLiteral("restore")},
                                                   {QStringLiteral("arguments"), QStringLiteral("FILE")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    try {
        auto db = openStore();
        // The same reader and transaction as the window.
        const exchange::ReadSummary counts = exchange::restoreBackupFile(*db, args.front());
        out(exchange::restoreSuccessText(counts) + QLatin1Char('\n'));
        return 0;
    } catch (const std::exception& e) {
        err(exchange::restoreFailedText(QString::fromUtf8(e.what())) + QLatin1Char('\n'));
        return 1;
    }
}

const Registration registration{
    {"restore", "FILE", "replace every record but the autosave targets with a backup file", restore}};

} // namespace
} // namespace taktora::cli
