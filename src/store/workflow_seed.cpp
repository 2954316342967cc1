/*
 * Stores a workflow and its blocks in one transaction and returns the workflow's new id, writing
 * no audit entries.
 */
#include "store/workflow_seed.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/workflow_codec.h"

namespace taktora {

Id insertWorkflowUnlogged(Database& db, const WorkflowHeader& header, const std::vector<FlowBlock>& blocks) {
    // One timestamp for the workflow and every block, so all rows carry equal createdAt and
    // updatedAt.
    const auto now = nowMs();
    Id workflowId = 0;
    db.transaction({"workflows", "flowBlocks"}, [&] {
        Json record = workflowHeaderJson(header);
        record["createdAt"] = now;
        record["updatedAt"] = now;
        workflowId = db.insert("workflows", record);
        // Each block is a copy, so setting its owner leaves the caller's vector untouched.
        for (FlowBlock block : blocks) {
            block.workflowId = workflowId;
            Json b = newBlockJson(block);
            b["createdAt"] = now;
            b["updatedAt"] = now;
            db.insert("flowBlocks", b);
        }
    });
    return workflowId;
}

} // namespace taktora
