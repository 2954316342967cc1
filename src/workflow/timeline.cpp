/*
 * Adds up block figures per workflow and builds the timeline rows. Each row holds the block's
 * time, whether its type counts as processing, and a bar length relative to the longest block.
 * Processing and waiting totals give the lead time and the value-added share.
 */
#include "workflow/timeline.h"

#include "workflow/block_types.h"

#include <algorithm>

namespace taktora::workflow {
namespace {

void add(WorkflowSummary& s, const FlowBlock& b) {
    ++s.blockCount;
    // Figures that are not set count as 0.
    s.totalEstimatedSec += b.estimatedTimeSec.value_or(0);
    s.totalCycleSec += b.cycleTimeSec.value_or(0);
    s.totalCostEur += b.costEur.value_or(0);
    if (!b.mudaTypes.isEmpty())
        ++s.wasteBlockCount;
}

} // namespace

WorkflowSummary summarize(const std::vector<FlowBlock>& blocks) {
    WorkflowSummary s;
    for (const FlowBlock& b : blocks)
        add(s, b);
    return s;
}

std::map<Id, WorkflowSummary> summarizeByWorkflow(const std::vector<FlowBlock>& blocks) {
    std::map<Id, WorkflowSummary> out;
    for (const FlowBlock& b : blocks)
        add(out[b.workflowId], b);
    return out;
}

double timelineTime(const FlowBlock& block) {
    if (block.cycleTimeSec)
        return *block.cycleTimeSec;
    return block.estimatedTimeSec.value_or(0);
}

bool hasTimeline(const std::vector<FlowBlock>& blocks) {
    return blocks.size() >= 2;
}

Timeline computeTimeline(const std::vector<FlowBlock>& blocks) {
    Timeline t;
    // Starting at 1 means blocks that all take 0 s divide by 1 rather than 0.
    double longest = 1;
    t.rows.reserve(blocks.size());
    for (const FlowBlock& b : blocks) {
        TimelineRow row{b.id, b.name, b.type, timelineTime(b), isProcessing(b.type), 0};
        (row.processing ? t.processingSec : t.waitSec) += row.seconds;
        longest = std::max(longest, row.seconds);
        t.rows.push_back(std::move(row));
    }
    for (TimelineRow& row : t.rows)
        row.barPercent = std::max(row.seconds / longest * 100, 4.0);
    t.leadSec = t.processingSec + t.waitSec;
    // Example: 60 s of processing and 240 s of waiting give a lead time of 300 s and a ratio of
    // 20%.
    t.valueRatioPct = t.leadSec > 0 ? t.processingSec / t.leadSec * 100 : 0;
    return t;
}

} // namespace taktora::workflow
