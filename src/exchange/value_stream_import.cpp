#include "exchange/value_stream_import.h"

#include "exchange/spreadsheet_import_cells.h"
#include "store/workflow_ops.h"

#include <climits>

namespace taktora::exchange {

std::optional<ImportedWorkflow> readValueStreamSheet(const Sheet& sheet, const QString& name,
                                                     std::int64_t nowMs, const ImportWords& words) {
    if (sheet.rows.size() < 2)
        return std::nullopt;
    ImportedWorkflow out;
    out.workflow.name = name;
    out.workflow.createdAt = nowMs;
    out.workflow.updatedAt = nowMs;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const auto cell = [&sheet, r](std::size_t column) -> const std::optional<SheetValue>& {
            return sheet.cell(r, column);
        };
        FlowBlock block;
        block.name = cells::text(cell(2), kBlockNameLimit);
        if (block.name.isEmpty())
            continue;
        // Any other word, as "Lagerung", is a process step.
        block.type = words.blockType(cells::text(cell(1))).value_or(QStringLiteral("process"));
        block.notes = cells::text(cell(3), kBlockNotesLimit);
        block.cycleTimeSec = cells::number(cell(4));
        block.changeoverTimeSec = cells::number(cell(5));
        block.availabilityPct = cells::number(cell(6), 0, 100);
        block.batchSize = cells::number(cell(7));
        block.operators = cells::number(cell(8));
        for (const QString& piece : cells::text(cell(9), INT_MAX).split(QLatin1Char(',')))
            if (const auto type = words.wasteType(piece); type && !block.mudaTypes.contains(*type))
                block.mudaTypes.push_back(*type);
        block.sortOrder = int(r) - 1;
        block.createdAt = nowMs;
        block.updatedAt = nowMs;
        out.blocks.push_back(std::move(block));
    }
    return out;
}

} // namespace taktora::exchange
