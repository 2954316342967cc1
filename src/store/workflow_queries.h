#pragma once
#include "store/live_query.h"
#include "store/workflow_records.h"

#include <memory>
#include <optional>
#include <vector>

namespace taktora {

// All workflows, newest `createdAt` first (equal times: higher id first).
std::vector<Workflow> readWorkflows(Database& db);
std::optional<Workflow> readWorkflow(Database& db, Id id);
std::optional<FlowBlock> readBlock(Database& db, Id id);
// A workflow's blocks by ascending `sortOrder`, equal numbers by lower id.
std::vector<FlowBlock> readBlocks(Database& db, Id workflowId);
// Every block of every workflow, by workflow and then as readBlocks orders them.
std::vector<FlowBlock> readAllBlocks(Database& db);
// A workflow's stored edges, oldest first.
std::vector<FlowEdge> readEdges(Database& db, Id workflowId);

std::unique_ptr<LiveQuery<std::vector<Workflow>>> watchWorkflows(Database& db);
std::unique_ptr<LiveQuery<std::optional<Workflow>>> watchWorkflow(Database& db, Id id);
std::unique_ptr<LiveQuery<std::vector<FlowBlock>>> watchBlocks(Database& db, Id workflowId);
std::unique_ptr<LiveQuery<std::vector<FlowEdge>>> watchEdges(Database& db, Id workflowId);

} // namespace taktora
