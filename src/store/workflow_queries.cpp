/*
 * Reads workflows, blocks and edges from the store and wraps those reads in live queries.
 * Whole-record reads go through Database helpers and the codec's fromJson functions, while block
 * lists run their own SQL through blocksOf. Each watch function gives LiveQuery one table name and
 * a callback that ignores the ChangeSet and does the complete read again.
 */
#include "store/workflow_queries.h"

#include "store/workflow_codec.h"

namespace taktora {
namespace {

// Binds parameter 1 only when a workflow id is given; readAllBlocks passes none because its SQL
// has no placeholder. The statement is reset after the last row so a later call can bind and step
// it again.
std::vector<FlowBlock> blocksOf(Database& db, const std::string& sqlText, std::optional<Id> workflowId) {
    auto& st = db.statement(sqlText);
    if (workflowId)
        st.bind(1, *workflowId);
    std::vector<FlowBlock> out;
    while (st.step())
        out.push_back(flowBlockFromJson(Database::compose("id", st.int64(0), st.text(1))));
    st.reset();
    return out;
}

} // namespace

std::vector<Workflow> readWorkflows(Database& db) {
    std::vector<Workflow> out;
    for (const Json& r : db.orderedBy("workflows", "createdAt", true))
        out.push_back(workflowFromJson(r));
    return out;
}

std::optional<Workflow> readWorkflow(Database& db, Id id) {
    // Id 0 is the default of an unsaved Workflow and is answered without a lookup.
    if (id == 0)
        return std::nullopt;
    const auto r = db.get("workflows", id);
    if (!r)
        return std::nullopt;
    return workflowFromJson(*r);
}

std::optional<FlowBlock> readBlock(Database& db, Id id) {
    const auto r = db.get("flowBlocks", id);
    if (!r)
        return std::nullopt;
    return flowBlockFromJson(*r);
}

std::vector<FlowBlock> readBlocks(Database& db, Id workflowId) {
    return blocksOf(
        db, "SELECT \"id\", doc FROM \"flowBlocks\" WHERE \"workflowId\" = ?1 ORDER BY \"sortOrder\", \"id\"",
        workflowId);
}

std::vector<FlowBlock> readAllBlocks(Database& db) {
    return blocksOf(db,
                    "SELECT \"id\", doc FROM \"flowBlocks\" ORDER BY \"workflowId\", \"sortOrder\", \"id\"",
                    std::nullopt);
}

std::vector<FlowEdge> readEdges(Database& db, Id workflowId) {
    std::vector<FlowEdge> out;
    for (const Json& r : db.where("flowEdges", "workflowId", workflowId))
        out.push_back(flowEdgeFromJson(r));
    return out;
}

std::unique_ptr<LiveQuery<std::vector<Workflow>>> watchWorkflows(Database& db) {
    return std::make_unique<LiveQuery<std::vector<Workflow>>>(
        db, std::set<std::string>{"workflows"},
        [](Database& d, const ChangeSet&) { return readWorkflows(d); });
}

std::unique_ptr<LiveQuery<std::optional<Workflow>>> watchWorkflow(Database& db, Id id) {
    return std::make_unique<LiveQuery<std::optional<Workflow>>>(
        db, std::set<std::string>{"workflows"},
        [id](Database& d, const ChangeSet&) { return readWorkflow(d, id); });
}

// Listens to the whole flowBlocks table, so a change in any workflow rereads this one; only the
// callback filters by workflowId.
std::unique_ptr<LiveQuery<std::vector<FlowBlock>>> watchBlocks(Database& db, Id workflowId) {
    return std::make_unique<LiveQuery<std::vector<FlowBlock>>>(
        db, std::set<std::string>{"flowBlocks"},
        [workflowId](Database& d, const ChangeSet&) { return readBlocks(d, workflowId); });
}

std::unique_ptr<LiveQuery<std::vector<FlowEdge>>> watchEdges(Database& db, Id workflowId) {
    return std::make_unique<LiveQuery<std::vector<FlowEdge>>>(
        db, std::set<std::string>{"flowEdges"},
        [workflowId](Database& d, const ChangeSet&) { return readEdges(d, workflowId); });
}

} // namespace taktora
