#pragma once
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"
#include "store/reflection.h"

#include <vector>

namespace taktora::exchange {

// The coaching sheet: sixteen fixed columns, then one per custom metric name
// (in order of first appearance over the rounds as they were created), and
// one row per round sorted by date.
ExportSheet coachingSheet(const std::vector<Reflection>& reflections, const ExportLabels& labels);

} // namespace taktora::exchange
