#pragma once
#include "exchange/exchange_format.h"
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"
#include "store/records.h"

#include <functional>
#include <QByteArray>
#include <vector>

namespace taktora::exchange {

// The recording's measured times as a semicolon-separated UTF-8 text with a
// byte order mark, lines joined by LF and no line break after the last line:
// the recording sheet's rows without the empty row and the totals.
QByteArray csvBytes(const Session& session, const std::vector<Step>& steps, const ExportLabels& labels);

// One field: numbers in their shortest form with "." as decimal point, texts
// quoted when they hold ";", a double quote or a line feed.
QString csvField(const ExportCell& cell);

// "Taktora_" + process (white space runs as "_") + "_" + date + `extension`, made safe.
QString exportFileName(const Session& session, const QString& extension);

// The file of one stored session: its steps in `nr` order go to `build`, the
// name is proposed from the session. Throws Error when there is no such session.
using SessionFileBuild = std::function<QByteArray(const Session& session, const std::vector<Step>& steps)>;
WrittenFile writeSessionExport(Database& db, Id sessionId, const QString& extension,
                               const SessionFileBuild& build);

// The text file of one session, read from the store, in the current language.
WrittenFile writeCsvFile(Database& db, Id sessionId, const ExportLabels& labels = {});

// The audit marker of a workbook or text-file export ("export-xlsx", "export-csv").
void noteSpreadsheetExported(Database& db, Id sessionId, const char* operation, int stepCount);

} // namespace taktora::exchange
