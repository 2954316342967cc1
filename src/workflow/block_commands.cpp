/*
 * Undo and redo for a value stream map: each command's apply(forward) redoes when forward is true
 * and undoes otherwise, calls the store operations and throws Error when its block or workflow is
 * gone. Added and removed blocks come back through restoreBlock with their stored id, fields and
 * edges. Edits write back the before or after values, and a move also places the block on the
 * WorkflowDocument's canvas.
 */
#include "workflow/block_commands.h"

#include "store/database.h"
#include "store/error.h"
#include "store/workflow_ops.h"
#include "workflow/workflow_document.h"

namespace taktora::workflow {
namespace {

// Shared command id of every keyboard move, so the undo stack offers consecutive ones to
// mergeWith; drags return -1 and never merge.
constexpr int kKeyboardMove = 0x4d4f5645;

const char* const kGone = "The block no longer exists";

// Writes each recorded order plus offset, in the list's order. Example: shifted {(7, 3), (8, 4)}
// writes 4 and 5 with offset 1 on redo, and 3 and 4 with offset 0 on undo.
void setSortOrders(Database& db, const std::vector<std::pair<Id, int>>& orders, int offset) {
    for (const auto& [id, order] : orders)
        if (!setBlockSortOrder(db, id, order + offset))
            throw Error(kGone);
}

} // namespace

MoveBlockCommand::MoveBlockCommand(WorkflowDocument& doc, Id block, std::optional<QPointF> storedBefore,
                                   const QPointF& shownBefore, const QPointF& after, bool keyboard)
    : EditCommand(QStringLiteral("workflow:undo.moveBlock")), m_doc(doc), m_block(block),
      m_storedBefore(storedBefore), m_shownBefore(shownBefore), m_after(after), m_keyboard(keyboard) {}

int MoveBlockCommand::id() const {
    return m_keyboard ? kKeyboardMove : -1;
}

bool MoveBlockCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const MoveBlockCommand*>(other);
    if (!next || !next->m_keyboard || next->m_block != m_block)
        return false;
    // Keeps the first command's stored and shown positions, so one undo returns the block to where
    // the whole sequence began.
    m_after = next->m_after;
    return true;
}

void MoveBlockCommand::apply(bool forward) {
    Database& db = m_doc.database();
    const bool found = forward          ? moveBlock(db, m_block, m_after.x(), m_after.y())
                       : m_storedBefore ? moveBlock(db, m_block, m_storedBefore->x(), m_storedBefore->y())
                                        : clearBlockPosition(db, m_block);
    if (!found)
        throw Error(kGone);
    m_doc.canvas().place(m_block, forward ? m_after : m_shownBefore);
}

AddBlockCommand::AddBlockCommand(Database& db, FlowBlock added, bool inserted,
                                 std::vector<std::pair<Id, int>> shifted)
    : EditCommand(inserted ? QStringLiteral("workflow:undo.insertBlock")
                           : QStringLiteral("workflow:undo.addBlock")),
      m_db(db), m_added(std::move(added)), m_shifted(std::move(shifted)) {}

void AddBlockCommand::apply(bool forward) {
    m_db.transaction({"flowEdges", "flowBlocks", "auditLog"}, [&] {
        if (forward) {
            // Redo makes room before restoring, and restoreBlock needs the block to be absent, so
            // m_added must carry the id and sortOrder it got when first created.
            setSortOrders(m_db, m_shifted, 1);
            restoreBlock(m_db, m_added, {});
            return;
        }
        if (!deleteBlock(m_db, m_added.id))
            throw Error(kGone);
        setSortOrders(m_db, m_shifted, 0);
    });
}

RemoveBlockCommand::RemoveBlockCommand(Database& db, FlowBlock removed, std::vector<FlowEdge> edges)
    : EditCommand(QStringLiteral("workflow:undo.removeBlock")), m_db(db), m_removed(std::move(removed)),
      m_edges(std::move(edges)) {}

void RemoveBlockCommand::apply(bool forward) {
    if (!forward) {
        restoreBlock(m_db, m_removed, m_edges);
        return;
    }
    if (!deleteBlock(m_db, m_removed.id))
        throw Error(kGone);
}

EditBlockCommand::EditBlockCommand(Database& db, FlowBlock before, FlowBlock after)
    : EditCommand(QStringLiteral("workflow:undo.editBlock")), m_db(db), m_before(std::move(before)),
      m_after(std::move(after)) {}

void EditBlockCommand::apply(bool forward) {
    const FlowBlock& b = forward ? m_after : m_before;
    // updateBlock removes unset fields, so undo with m_before also clears any field the edit had
    // filled.
    if (!updateBlock(m_db, b.id, b))
        throw Error(kGone);
}

EditWorkflowCommand::EditWorkflowCommand(Database& db, Id workflowId, WorkflowHeader before,
                                         WorkflowHeader after)
    : EditCommand(QStringLiteral("workflow:undo.editWorkflow")), m_db(db), m_workflow(workflowId),
      m_before(std::move(before)), m_after(std::move(after)) {}

void EditWorkflowCommand::apply(bool forward) {
    if (!updateWorkflow(m_db, m_workflow, forward ? m_after : m_before))
        throw Error("The value stream no longer exists");
}

} // namespace taktora::workflow
