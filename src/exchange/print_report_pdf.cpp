/*
 * Paints a report into an in-memory A4 PDF and plugs that into the session export, so one stored
 * session becomes one PDF file.
 */
#include "exchange/print_report_pdf.h"

#include "exchange/csv_export.h"
#include "exchange/export_sheets.h"
#include "exchange/print_report_painter.h"
#include "store/error.h"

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
        // The orientation must be chosen before paintReport opens its painter on the writer.
        fitPageToReport(report, writer);
        paintReport(report, writer);
    } // the writer finishes the document when it goes
    return bytes;
}

WrittenFile writeReportFile(Database& db, Id sessionId) {
    return writeSessionExport(db, sessionId, QStringLiteral(".pdf"),
                              [](const Session& s, const std::vector<Step>& steps) {
                                  // The footer date is read each time the export runs.
                                  return reportPdf(buildReport(s, steps, reportToday()));
                              });
}

} // namespace taktora::exchange
