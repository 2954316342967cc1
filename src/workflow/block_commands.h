#pragma once
#include "store/edit_history.h"
#include "store/workflow_records.h"

#include <optional>
#include <QPointF>
#include <utility>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::workflow {

class WorkflowDocument;

// The undoable edits of one value stream map. Each undo and redo is one
// transaction with its audit entry; a move has none, as moves never do.

// A block dragged to a new place or moved by the keyboard. Undo puts back the
// stored position (or none) and where the canvas showed the block.
// Consecutive keyboard moves of one block are one edit.
class MoveBlockCommand : public EditCommand {
public:
    MoveBlockCommand(WorkflowDocument& doc, Id block, std::optional<QPointF> storedBefore,
                     const QPointF& shownBefore, const QPointF& after, bool keyboard);
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void apply(bool forward) override;

private:
    WorkflowDocument& m_doc;
    Id m_block;
    std::optional<QPointF> m_storedBefore;
    QPointF m_shownBefore;
    QPointF m_after;
    bool m_keyboard;
};

// A block added at the end or inserted after another. `shifted` names the
// blocks that moved up by one to make room, with their sort order before.
class AddBlockCommand : public EditCommand {
public:
    AddBlockCommand(Database& db, FlowBlock added, bool inserted, std::vector<std::pair<Id, int>> shifted);

protected:
    void apply(bool forward) override;

private:
    Database& m_db;
    FlowBlock m_added;
    std::vector<std::pair<Id, int>> m_shifted;
};

// A deleted block; undo brings it back with its id, fields and edges.
class RemoveBlockCommand : public EditCommand {
public:
    RemoveBlockCommand(Database& db, FlowBlock removed, std::vector<FlowEdge> edges);

protected:
    void apply(bool forward) override;

private:
    Database& m_db;
    FlowBlock m_removed;
    std::vector<FlowEdge> m_edges;
};

// The fields of a block saved from its form.
class EditBlockCommand : public EditCommand {
public:
    EditBlockCommand(Database& db, FlowBlock before, FlowBlock after);

protected:
    void apply(bool forward) override;

private:
    Database& m_db;
    FlowBlock m_before;
    FlowBlock m_after;
};

// The name and description of the workflow.
class EditWorkflowCommand : public EditCommand {
public:
    EditWorkflowCommand(Database& db, Id workflowId, WorkflowHeader before, WorkflowHeader after);

protected:
    void apply(bool forward) override;

private:
    Database& m_db;
    Id m_workflow;
    WorkflowHeader m_before;
    WorkflowHeader m_after;
};

} // namespace taktora::workflow
