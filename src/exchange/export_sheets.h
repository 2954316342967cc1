#pragma once
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"
#include "store/records.h"

#include <QStringList>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::exchange {

// A session's steps in `nr` order, as the exports carry them.
std::vector<Step> exportSteps(Database& db, Id sessionId);

// The waste-tag sheet: a header row, then one row per tag in creation order.
ExportSheet mudaSheet(const std::vector<MudaTag>& tags, const std::vector<Step>& steps,
                      const ExportLabels& labels);

// The sheets of a session's workbook in their order, each only when it has content.
std::vector<ExportSheet> workbookSheets(Database& db, const Session& session, const std::vector<Step>& steps,
                                        const ExportLabels& labels);

// Sheet names as the workbook format takes them: the characters : \ / ? * [ ]
// replaced, at most 31 characters, never empty, and no two alike (case ignored).
QStringList workbookSheetNames(const QStringList& wanted);

} // namespace taktora::exchange
