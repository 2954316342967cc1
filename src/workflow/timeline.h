#pragma once
#include "store/workflow_records.h"

#include <map>
#include <vector>

namespace taktora::workflow {

// Figures of a workflow over all its blocks.
struct WorkflowSummary {
    int blockCount = 0;
    double totalEstimatedSec = 0;
    double totalCycleSec = 0;
    double totalCostEur = 0;
    int wasteBlockCount = 0; // blocks with at least one waste type
    bool operator==(const WorkflowSummary&) const = default;
};

WorkflowSummary summarize(const std::vector<FlowBlock>& blocks);
// Summaries of every workflow that has blocks, from blocks of many workflows.
std::map<Id, WorkflowSummary> summarizeByWorkflow(const std::vector<FlowBlock>& blocks);

// A block's time on the timeline: its cycle time when set (also 0), else its
// estimated time, else 0.
double timelineTime(const FlowBlock& block);

struct TimelineRow {
    Id blockId = 0;
    QString name;
    QString type;
    double seconds = 0;
    bool processing = false;
    double barPercent = 0; // of the track, at least 4
};

struct Timeline {
    std::vector<TimelineRow> rows;
    double processingSec = 0;
    double waitSec = 0;
    double leadSec = 0;
    double valueRatioPct = 0; // processing share of the lead time; 0 without lead time
};

// Only a chain of two or more blocks has a timeline.
bool hasTimeline(const std::vector<FlowBlock>& blocks);
// Rows in the order given (ascending `sortOrder`).
Timeline computeTimeline(const std::vector<FlowBlock>& blocks);

} // namespace taktora::workflow
