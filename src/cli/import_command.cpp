#include "i18n/catalog.h"
#include "cli/command.h"
#include "exchange/session_file.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QLocale>

namespace taktora::cli {
namespace {

int importFile(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    if (args.size() != 1) {
        err(i18n::tr(QStringLiteral("cli.usage"),
                     {{QStringLiteral("command"), QStringLiteral("import")}, {QStringLiteral("arguments"), QStringLiteral("FILE")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    try {
        auto db = openStore();
        const exchange::ReadSummary added = exchange::importSessionFile(*db, args.front());
        out(i18n::tr(QStringLiteral("import.success"), {{QStringLiteral("count"), added.sessions}}) + QLatin1Char('\n'));
        return 0;
    } catch (const std::exception& e) {
        err(i18n::tr(QStringLiteral("import.failed")) + QLatin1Char(' ') + QString::fromUtf8(e.what()) +
            QLatin1Char('\n'));
        return 1;
    }
}

const Registration registration{{"import", "FILE", "add the recordings of a session file or backup beside the existing ones", importFile}};

} // namespace
} // namespace taktora::cli
