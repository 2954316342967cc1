#pragma once
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_import_words.h"
#include "store/workflow_records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace taktora::exchange {

// A workflow of the value stream sheet with its blocks in sheet order; ids
// and links are left to the store. The blocks are joined in that order.
struct ImportedWorkflow {
    Workflow workflow;
    std::vector<FlowBlock> blocks;
};

// From row 2, one block per row with a name in C; `sortOrder` is the row
// number − 2. The workflow is named `name`. None below two rows.
std::optional<ImportedWorkflow> readValueStreamSheet(const Sheet& sheet, const QString& name,
                                                     std::int64_t nowMs, const ImportWords& words);

} // namespace taktora::exchange
