#pragma once
#include "exchange/exchange_format.h"
#include "exchange/print_report.h"

#include <QByteArray>

namespace taktora {
class Database;
}

namespace taktora::exchange {

// The report as a PDF document on A4 pages.
QByteArray reportPdf(const ReportModel& report);

// The report of one session, read from the store, in the catalog's current
// language and dated today. Throws Error when there is no such session.
WrittenFile writeReportFile(Database& db, Id sessionId);

} // namespace taktora::exchange
