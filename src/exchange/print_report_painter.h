#pragma once
#include "exchange/print_report.h"

class QPagedPaintDevice;

namespace taktora::exchange {

// Turns `device` to landscape when the step table is wider than a portrait
// page; call before painting starts (a printer before its print dialog).
void fitPageToReport(const ReportModel& report, QPagedPaintDevice& device);

// Draws the report with one painter onto `device`, page after page: a PDF
// writer for files, a printer for paper. False when the device refuses a painter.
bool paintReport(const ReportModel& report, QPagedPaintDevice& device);

} // namespace taktora::exchange
