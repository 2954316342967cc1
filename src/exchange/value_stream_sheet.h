#pragma once
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"
#include "store/workflow_records.h"

#include <vector>

namespace taktora::exchange {

// The value stream sheet: every block of the workflows that hold a block
// linked to `sessionId`, sorted by their order (stable, so the blocks of
// several workflows interleave). Nothing when no block is linked.
std::optional<ExportSheet> valueStreamSheet(const std::vector<FlowBlock>& allBlocks, Id sessionId,
                                            const ExportLabels& labels);

} // namespace taktora::exchange
