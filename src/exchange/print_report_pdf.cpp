#include "exchange/print_report_pdf.h"

#include "exchange/csv_export.h"
#include "exchange/export_sheets.h"
#include "exchange/print_report_painter.h"
#include "i18n/catalog.h"
#include "store/error.h"
#include "store/queries.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

namespace taktora::exchange {

QByteArray reportPdf(const ReportModel& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Taktora"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        fitPageToReport(report, writer);
        paintReport(report, writer);
    } // the writer finishes the document when it goes
    return bytes;
}

WrittenFile writeReportFile(Database& db, Id sessionId) {
    const std::optional<Session> session = readSession(db, sessionId);
    if (!session)
        throw Error(i18n::tr(QStringLiteral("export.sessionNotFound"),
                             {{QStringLiteral("id"), qlonglong(sessionId)}}));
    const std::vector<Step> steps = exportSteps(db, sessionId);
    WrittenFile file;
    file.fileName = exportFileName(*session, QStringLiteral(".pdf"));
    file.bytes = reportPdf(buildReport(*session, steps, reportToday()));
    file.sessionId = sessionId;
    file.stepCount = int(steps.size());
    return file;
}

} // namespace taktora::exchange
