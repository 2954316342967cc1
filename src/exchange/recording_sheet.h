#pragma once
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"
#include "store/records.h"

#include <vector>

namespace taktora::exchange {

// Cycle groups of an export: the longest measurement list, at least 1.
int exportCycleCount(const std::vector<Step>& steps);

// The recording sheet: title, two header rows, the column header, one row per
// step (steps in `nr` order), an empty row and the totals row.
ExportSheet recordingSheet(const Session& session, const std::vector<Step>& steps,
                           const ExportLabels& labels);

// How many rows come before the first step row (title, two header rows, column header).
inline constexpr int kRecordingHeadRows = 4;

} // namespace taktora::exchange
