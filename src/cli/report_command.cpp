#include "cli/command.h"
#include "exchange/print_report_pdf.h"
#include "exchange/save_file.h"
#include "i18n/catalog.h"
#include "store/database.h"

#include <QFileInfo>

namespace taktora::cli {
namespace {

// SESSION_ID FILE.pdf [--lang CODE]: the same pages the print dialog prints.
int writeReport(QStringList args) {
    const bool usable = takeLanguage(args);
    bool isNumber = false;
    const Id sessionId = args.size() == 2 ? args.front().toLongLong(&isNumber) : 0;
    if (!usable || !isNumber) {
        err(i18n::tr(QStringLiteral("cli.usage"),
                     {{QStringLiteral("command"), QStringLiteral("report")},
                      {QStringLiteral("arguments"), QStringLiteral("SESSION_ID FILE.pdf [--lang CODE]")}}) +
            QLatin1Char('\n'));
        return 2;
    }
    auto db = openStore();
    const exchange::WrittenFile file = exchange::writeReportFile(*db, sessionId);
    // A folder gets the file under its proposed name.
    QString path = args.back();
    if (QFileInfo(path).isDir())
        path = QFileInfo(path).absoluteFilePath() + QLatin1Char('/') + file.fileName;
    exchange::saveFile(path, file.bytes);
    out(i18n::tr(QStringLiteral("cli.sessionExported"), {{QStringLiteral("file"), path}}) +
        QLatin1Char('\n'));
    return 0;
}

const Registration report{{"report", "SESSION_ID FILE.pdf [--lang CODE]",
                           "write one recording's printed report as a PDF file", &writeReport, true}};

} // namespace
} // namespace taktora::cli
