#pragma once
#include "store/json.h"
#include "store/workflow_records.h"

#include <string>
#include <vector>

namespace taktora {

// Workflows, flow blocks and flow edges are read from and written to their
// stored documents here only. Readers treat an absent field, a null and a
// value of the wrong type alike.

Workflow workflowFromJson(const Json& record);
FlowBlock flowBlockFromJson(const Json& record);
FlowEdge flowEdgeFromJson(const Json& record);

Json workflowHeaderJson(const WorkflowHeader& header);

// The fields a user edits, split into those to write and those to remove
// (an unset figure, link or custom type name leaves the record).
struct BlockWrite {
    Json set = Json::object();
    std::vector<std::string> removed;
};
BlockWrite blockContentWrite(const FlowBlock& block);
// A new block's record: the owner, the edited fields and a position when it has one.
Json newBlockJson(const FlowBlock& block);

// A whole block or edge as stored, key and stamps included (to put one back).
Json storedBlockJson(const FlowBlock& block);
Json storedEdgeJson(const FlowEdge& edge);

Json blockSortOrderChange(int sortOrder);
Json blockPositionChange(double x, double y);
// The fields of a canvas position, for removing it.
std::vector<std::string> blockPositionFields();
Json newEdgeJson(const FlowEdge& edge);

} // namespace taktora
