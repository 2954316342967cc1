#include "cli/command.h"
#include "i18n/catalog.h"
#include "recording/stats_report.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/queries.h"

#include <QLocale>

namespace taktora::cli {
namespace {

int stats(const QStringList& args) {
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(Preferences::instance().language(), QLocale::system().uiLanguages()));
    bool isNumber = false;
    const Id sessionId = args.size() == 1 ? args.front().toLongLong(&isNumber) : 0;
    if (!isNumber) {
        err(i18n::tr(QStringLiteral("cli.usage"),
                     {{QStringLiteral("command"), QStringLiteral("stats")},
                      {QStringLiteral("arguments"), QStringLiteral("SESSION_ID")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    auto db = openStore();
    const std::optional<Session> session = readSession(*db, sessionId);
    if (!session) {
        err(i18n::tr(QStringLiteral("export.sessionNotFound"),
                     {{QStringLiteral("id"), qlonglong(sessionId)}}) +
            QLatin1Char('\n'));
        return 1;
    }
    std::vector<Step> steps;
    for (const StepPtr& step : readSteps(*db, sessionId))
        steps.push_back(*step);
    out(toQString(statsReport(*session, steps).dump(2)) + QLatin1Char('\n'));
    return 0;
}

const Registration registration{
    {"stats", "SESSION_ID", "the figures of a recording's summary table as JSON", stats}};

} // namespace
} // namespace taktora::cli
