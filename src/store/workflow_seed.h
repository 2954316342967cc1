#pragma once
#include "store/workflow_records.h"

#include <vector>

namespace taktora {

class Database;

// Stores a workflow with its blocks in one transaction, stamped now and
// without audit entries: sample content is no user's change. The blocks'
// owner is set to the new workflow. Returns the workflow's id.
Id insertWorkflowUnlogged(Database& db, const WorkflowHeader& header, const std::vector<FlowBlock>& blocks);

} // namespace taktora
