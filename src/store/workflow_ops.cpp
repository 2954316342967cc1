/*
 * Edits value streams (workflows), their flow blocks and the edges between blocks. Input is
 * cleaned and checked first, and then written in a Database transaction together with its audit
 * entry. Blocks are ordered within a workflow by sortOrder: appendBlock takes the next free
 * number, while insertBlockAfter moves later blocks up by one. Deleting a workflow takes its
 * blocks and edges with it, and deleting a block takes the edges at either end. restoreBlock puts
 * a deleted block and its edges back under their old ids.
 */
#include "store/workflow_ops.h"

#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"
#include "store/text_clean.h"
#include "store/workflow_codec.h"
#include "store/workflow_queries.h"

#include <algorithm>
#include <cmath>

namespace taktora {
namespace {

WorkflowHeader cleaned(const WorkflowHeader& h) {
    return {cleanText(h.name, kWorkflowNameLimit), cleanText(h.description, kWorkflowDescriptionLimit)};
}

void checkFigure(const std::optional<double>& value, const char* what, double maximum = INFINITY) {
    // Example: an availability of 120 throws "... from 0 to 100"; a figure with no maximum says
    // "any size". NaN and negative values are refused too.
    if (value && (!std::isfinite(*value) || *value < 0 || *value > maximum))
        throw Error(std::string("The ") + what + " of a block must be a number from 0 to " +
                    (std::isinf(maximum) ? std::string("any size") : std::to_string(int(maximum))));
}

// The block as it will be stored: texts cleaned, waste types once each, figures checked.
FlowBlock cleanedBlock(FlowBlock b) {
    b.name = cleanText(b.name, kBlockNameLimit);
    b.notes = cleanText(b.notes, kBlockNotesLimit);
    if (b.customTypeName) {
        const QString custom = cleanText(*b.customTypeName, kCustomTypeNameLimit);
        // A custom type name that is blank after cleaning becomes unset, so blockContentWrite
        // removes the field.
        b.customTypeName = custom.isEmpty() ? std::nullopt : std::optional<QString>(custom);
    }
    // Each waste type is kept once, at its first position.
    b.mudaTypes.removeDuplicates();
    checkFigure(b.cycleTimeSec, "cycle time");
    checkFigure(b.changeoverTimeSec, "changeover time");
    checkFigure(b.availabilityPct, "availability", 100);
    checkFigure(b.batchSize, "batch size");
    checkFigure(b.operators, "number of operators");
    checkFigure(b.estimatedTimeSec, "estimated time");
    checkFigure(b.costEur, "cost");
    return b;
}

// One logged update of a block: `set` written, `removed` taken out, `updatedAt` stamped.
bool updateBlockFields(Database& db, Id id, Json set, const std::vector<std::string>& removed = {}) {
    const auto before = db.get("flowBlocks", id);
    if (!before)
        return false;
    // The stamp is added to set, so the audit entry records it as well.
    set["updatedAt"] = nowMs();
    db.update("flowBlocks", id, set, removed);
    Json after = set;
    // A removed field appears in the audit entry as null.
    for (const auto& name : removed)
        after[name] = nullptr;
    logChange(db, "flowBlock", id, "update", *before, after);
    return true;
}

} // namespace

Id createWorkflow(Database& db, const WorkflowHeader& header, std::optional<Id> parentWorkflowId) {
    const WorkflowHeader clean = cleaned(header);
    // The name is checked after cleaning, so a name made only of tags or spaces is refused.
    if (clean.name.isEmpty())
        throw Error("A value stream needs a name");
    Json record = workflowHeaderJson(clean);
    if (parentWorkflowId)
        record["parentWorkflowId"] = *parentWorkflowId;
    // One reading of the clock serves both stamps, so a new workflow has createdAt equal to
    // updatedAt.
    const auto now = nowMs();
    record["createdAt"] = now;
    record["updatedAt"] = now;
    Id id = 0;
    db.transaction({"workflows", "auditLog"}, [&] {
        id = db.insert("workflows", record);
        logChange(db, "workflow", id, "create", nullptr, record);
    });
    return id;
}

bool updateWorkflow(Database& db, Id id, const WorkflowHeader& header) {
    // A missing workflow answers false before any transaction is opened.
    const auto before = db.get("workflows", id);
    if (!before)
        return false;
    Json changes = workflowHeaderJson(cleaned(header));
    changes["updatedAt"] = nowMs();
    db.transaction({"workflows", "auditLog"}, [&] {
        db.update("workflows", id, changes);
        logChange(db, "workflow", id, "update", *before, changes);
    });
    return true;
}

void deleteWorkflow(Database& db, Id id) {
    const auto before = db.get("workflows", id);
    if (!before)
        return;
    // Edges, blocks and the workflow itself are removed in one transaction, with the audit entry
    // inside it.
    db.transaction({"flowEdges", "flowBlocks", "workflows", "auditLog"}, [&] {
        db.removeWhere("flowEdges", "workflowId", id);
        db.removeWhere("flowBlocks", "workflowId", id);
        db.remove("workflows", id);
        logChange(db, "workflow", id, "delete", *before);
    });
}

Id createBlock(Database& db, const FlowBlock& block) {
    // cleanedBlock may throw, and it does so before anything is written.
    Json record = newBlockJson(cleanedBlock(block));
    const auto now = nowMs();
    record["createdAt"] = now;
    record["updatedAt"] = now;
    Id id = 0;
    db.transaction({"flowBlocks", "auditLog"}, [&] {
        id = db.insert("flowBlocks", record);
        logChange(db, "flowBlock", id, "create", nullptr, record);
    });
    return id;
}

Id appendBlock(Database& db, FlowBlock block) {
    // One past the last block; without gaps in the numbering that is the number of blocks.
    int next = 0;
    // Example: blocks numbered 0, 1 and 4 give 5; a workflow with no blocks gives 0.
    for (const FlowBlock& b : readBlocks(db, block.workflowId))
        next = std::max(next, b.sortOrder + 1);
    block.sortOrder = next;
    return createBlock(db, block);
}

Id insertBlockAfter(Database& db, Id afterBlockId, FlowBlock block) {
    const auto after = db.get("flowBlocks", afterBlockId);
    if (!after)
        throw Error("The block to insert after no longer exists");
    const FlowBlock anchor = flowBlockFromJson(*after);
    block.workflowId = anchor.workflowId;
    // Counted from the anchor's own number, so that a gap left by a deleted
    // block never puts the new one in front of the anchor.
    const int n = anchor.sortOrder + 1;
    Id id = 0;
    db.transaction({"flowBlocks", "auditLog"}, [&] {
        const std::vector<FlowBlock> blocks = readBlocks(db, anchor.workflowId);
        // Each shift is its own logged update through setBlockSortOrder, inside the outer
        // transaction.
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            if (it->sortOrder >= n)
                setBlockSortOrder(db, it->id, it->sortOrder + 1);
        block.sortOrder = n;
        id = createBlock(db, block);
    });
    return id;
}

bool updateBlock(Database& db, Id id, const FlowBlock& edited) {
    // Cleaning and checks run before the transaction, so a refused figure writes nothing.
    BlockWrite write = blockContentWrite(cleanedBlock(edited));
    bool found = false;
    db.transaction({"flowBlocks", "auditLog"},
                   [&] { found = updateBlockFields(db, id, std::move(write.set), write.removed); });
    return found;
}

bool setBlockSortOrder(Database& db, Id id, int sortOrder) {
    bool found = false;
    db.transaction({"flowBlocks", "auditLog"},
                   [&] { found = updateBlockFields(db, id, blockSortOrderChange(sortOrder)); });
    return found;
}

bool deleteBlock(Database& db, Id id) {
    const auto before = db.get("flowBlocks", id);
    if (!before)
        return false;
    db.transaction({"flowEdges", "flowBlocks", "auditLog"}, [&] {
        // Edges leaving the block and edges arriving at it are both removed.
        db.removeWhere("flowEdges", "sourceBlockId", id);
        db.removeWhere("flowEdges", "targetBlockId", id);
        db.remove("flowBlocks", id);
        logChange(db, "flowBlock", id, "delete", *before);
    });
    return true;
}

bool moveBlock(Database& db, Id id, double x, double y) {
    // Infinite and NaN coordinates are refused before any write.
    if (!std::isfinite(x) || !std::isfinite(y))
        throw Error("A block position must be a finite number");
    Json change = blockPositionChange(x, y);
    change["updatedAt"] = nowMs();
    // Moving a block writes no audit entry; the result is that of db.update.
    return db.update("flowBlocks", id, change);
}

bool clearBlockPosition(Database& db, Id id) {
    // Both coordinates are removed and updatedAt is stamped in one write.
    return db.update("flowBlocks", id, Json{{"updatedAt", nowMs()}}, blockPositionFields());
}

void restoreBlock(Database& db, const FlowBlock& block, const std::vector<FlowEdge>& edges) {
    db.transaction({"flowEdges", "flowBlocks", "auditLog"}, [&] {
        if (!db.get("workflows", block.workflowId))
            throw Error("The value stream of this block no longer exists");
        if (db.get("flowBlocks", block.id))
            throw Error("The block exists already");
        const Json record = storedBlockJson(block);
        db.insert("flowBlocks", record);
        for (const FlowEdge& e : edges) {
            // For a loop on the block itself, the other end is the block just inserted, so the
            // check passes.
            const Id other = e.sourceBlockId == block.id ? e.targetBlockId : e.sourceBlockId;
            if (!db.get("flowBlocks", other))
                throw Error("A block joined to this one no longer exists");
            db.insert("flowEdges", storedEdgeJson(e));
        }
        Json after = record;
        // The created entry leaves out the key, as createBlock's does.
        after.erase("id");
        logChange(db, "flowBlock", block.id, "create", nullptr, after);
    });
}

std::vector<FlowEdge> edgesOfBlock(Database& db, Id blockId) {
    std::vector<FlowEdge> out;
    for (const char* end : {"sourceBlockId", "targetBlockId"})
        for (const Json& r : db.where("flowEdges", end, blockId)) {
            FlowEdge e = flowEdgeFromJson(r);
            // A loop from the block to itself is found from both ends.
            if (std::none_of(out.begin(), out.end(), [&](const FlowEdge& x) { return x.id == e.id; }))
                out.push_back(std::move(e));
        }
    // The list is returned in id order.
    std::sort(out.begin(), out.end(), [](const FlowEdge& a, const FlowEdge& b) { return a.id < b.id; });
    return out;
}

Id createEdge(Database& db, const FlowEdge& edge) {
    FlowEdge stamped = edge;
    // A createdAt of 0 counts as unset and is stamped with the current time.
    if (stamped.createdAt == 0)
        stamped.createdAt = nowMs();
    // An edge is inserted without an audit entry.
    return db.insert("flowEdges", newEdgeJson(stamped));
}

} // namespace taktora
