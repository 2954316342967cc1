#include "exchange/value_stream_sheet.h"

#include <algorithm>

namespace taktora::exchange {
namespace {

constexpr SheetColumn kColumns[] = {
    {"vsmNr", "Nr", 5},
    {"vsmType", "Typ", 14},
    {"vsmName", "Name", 25},
    {"vsmNotes", "Notizen", 40},
    {"vsmCycleTime", "Zykluszeit (s)", 14},
    {"vsmChangeoverTime", "Rüstzeit (s)", 12},
    {"vsmAvailability", "Verfügbarkeit (%)", 16},
    {"vsmBatchSize", "Losgröße", 10},
    {"vsmOperators", "Mitarbeiter", 12},
    {"vsmMuda", "Verschwendung", 30},
};

ExportCell optionalNumber(const std::optional<double>& value) {
    return value ? ExportCell::of(*value) : ExportCell::empty();
}

// Workflows in the order their first linked block (by id) is found, then all
// their blocks workflow by workflow, each by id.
std::vector<FlowBlock> gatheredBlocks(const std::vector<FlowBlock>& allBlocks, Id sessionId) {
    std::vector<const FlowBlock*> byId;
    byId.reserve(allBlocks.size());
    for (const FlowBlock& block : allBlocks)
        byId.push_back(&block);
    std::stable_sort(byId.begin(), byId.end(),
                     [](const FlowBlock* a, const FlowBlock* b) { return a->id < b->id; });
    std::vector<Id> workflows;
    for (const FlowBlock* block : byId)
        if (block->linkedSessionId == sessionId &&
            std::find(workflows.begin(), workflows.end(), block->workflowId) == workflows.end())
            workflows.push_back(block->workflowId);
    std::vector<FlowBlock> gathered;
    for (Id workflow : workflows)
        for (const FlowBlock* block : byId)
            if (block->workflowId == workflow)
                gathered.push_back(*block);
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const FlowBlock& a, const FlowBlock& b) { return a.sortOrder < b.sortOrder; });
    return gathered;
}

} // namespace

std::optional<ExportSheet> valueStreamSheet(const std::vector<FlowBlock>& allBlocks, Id sessionId,
                                            const ExportLabels& l) {
    const std::vector<FlowBlock> blocks = gatheredBlocks(allBlocks, sessionId);
    if (blocks.empty())
        return std::nullopt;
    ExportSheet sheet;
    sheet.name = l.text("sheetValueStream", "Wertstrom");
    addHeader(sheet, kColumns, l);
    int nr = 0;
    for (const FlowBlock& block : blocks) {
        QStringList waste;
        for (const QString& type : block.mudaTypes)
            waste.push_back(l.textOr(QStringLiteral("mudaType_") + type, type));
        sheet.rows.push_back({ExportCell::of(++nr),
                              ExportCell::of(l.textOr(QStringLiteral("vsmType_") + block.type, block.type)),
                              ExportCell::of(block.name), ExportCell::of(block.notes),
                              optionalNumber(block.cycleTimeSec), optionalNumber(block.changeoverTimeSec),
                              optionalNumber(block.availabilityPct), optionalNumber(block.batchSize),
                              optionalNumber(block.operators),
                              ExportCell::of(waste.join(QStringLiteral(", ")))});
    }
    return sheet;
}

} // namespace taktora::exchange
