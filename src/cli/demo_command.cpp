/*
 * Implements "demo": takes no arguments and seeds the sample data only into a store that holds no
 * sessions, printing how many records were loaded. It exits with 2 on wrong usage, 1 when refused
 * and 0 on success.
 */
#include "cli/command.h"
#include "exchange/demo_data.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QLocale>

namespace taktora::cli {
namespace {

int demo(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    if (!args.isEmpty()) {
        err(i18n::tr(QStringLiteral("cli.usage"), {{QStringLiteral("command"), QStringLiteral("demo")},
                                                   {QStringLiteral("arguments"), QString()}}) +
            QLatin1Char('\n'));
        return 2;
    }
    auto db = openStore();
    // The window seeds only an empty store; so does this, and says why it does not.
    const auto existing = db->count("sessions");
    // A single existing session is enough to refuse; the message states how many there are.
    if (existing > 0) {
        err(i18n::tr(QStringLiteral("cli.demoRefused"), {{QStringLiteral("count"), qlonglong(existing)}}) +
            QLatin1Char('\n'));
        return 1;
    }
    const int loaded = exchange::seedDemoData(*db);
    out(i18n::tr(QStringLiteral("cli.demoLoaded"), {{QStringLiteral("count"), loaded}}) + QLatin1Char('\n'));
    return 0;
}

const Registration registration{
    {"demo", "", "load the sample recordings and value stream into an empty store", demo}};

} // namespace
} // namespace taktora::cli
