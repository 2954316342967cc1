#pragma once
#include "exchange/exchange_format.h"
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"

#include <QByteArray>
#include <vector>

namespace taktora::exchange {

// An Office Open XML workbook of plain number and text cells with the given
// column widths: no formulas, styles or number formats. Sheet names are
// fitted to the format (see workbookSheetNames). Throws Error when the
// workbook cannot be written.
QByteArray xlsxBytes(const std::vector<ExportSheet>& sheets);

// The workbook of one session, read from the store, in the current language.
WrittenFile writeXlsxFile(Database& db, Id sessionId, const ExportLabels& labels = {});

} // namespace taktora::exchange
