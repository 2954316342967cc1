#pragma once
#include "store/edit_history.h"
#include "store/live_query.h"
#include "store/workflow_records.h"
#include "workflow/canvas_state.h"
#include "workflow/flow_links.h"

#include <map>
#include <memory>
#include <optional>
#include <QObject>
#include <set>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::workflow {

class BlockDraft;

// A session that a block links to, as the editor shows it.
struct LinkedSession {
    QString prozess;
    std::optional<double> measuredSec;
    bool operator==(const LinkedSession&) const = default;
};

// One open workflow: its records as the store holds them, the canvas
// positions, which inline form is open, and the edits with their history for
// undo. Errors of a write arrive as failed(); the records follow the store by
// themselves.
class WorkflowDocument : public QObject {
    Q_OBJECT
public:
    WorkflowDocument(Database& db, Id workflowId, QObject* parent = nullptr);
    ~WorkflowDocument() override;

    Id id() const { return m_id; }
    Database& database() const { return m_db; }
    // Nothing once the workflow was deleted.
    const std::optional<Workflow>& workflow() const;
    // By ascending sort order.
    const std::vector<FlowBlock>& blocks() const;
    const FlowBlock* block(Id id) const;
    const std::vector<FlowEdge>& edges() const;
    std::vector<FlowLink> links() const;
    // The linked session when it exists.
    std::optional<LinkedSession> linkedSession(Id sessionId) const;
    // Read now, for a session just chosen in the form.
    std::optional<double> measuredTimeOf(Id sessionId) const;

    CanvasState& canvas() { return m_canvas; }
    const CanvasState& canvas() const { return m_canvas; }

    enum class BlockForm { Closed, Append, Insert, Edit };
    BlockForm blockForm() const { return m_form; }
    // The block after which to insert, or the block being edited.
    Id blockFormTarget() const { return m_formTarget; }
    void openAppendForm();
    void openInsertForm(Id afterBlock);
    void openEditForm(Id block);
    void closeBlockForm();
    bool workflowFormOpen() const { return m_workflowForm; }
    void setWorkflowFormOpen(bool open);

    // Adds (appends or inserts) or saves the block of the open form and closes it.
    bool submitBlock(const BlockDraft& draft);
    bool removeBlock(Id block);
    bool saveWorkflow(const WorkflowHeader& header);
    // Not undoable: the document closes with its workflow.
    bool deleteWorkflow();
    // The end of a drag (one edit) or a keyboard move (consecutive ones of a
    // block are one edit). `from` is where the canvas showed the block before.
    enum class Move { Drag, Keyboard };
    bool storePosition(Id block, const QPointF& from, const QPointF& to, Move kind);

    // Every edit above but deleting the workflow, for undo and redo.
    EditHistory& history() { return m_history; }

Q_SIGNALS:
    void workflowChanged();
    void blocksChanged();
    void edgesChanged();
    void linkedSessionsChanged();
    void formsChanged();
    void failed(const QString& message);

private:
    bool write(const std::function<void()>& work);
    void onBlocks();

    Database& m_db;
    Id m_id;
    std::unique_ptr<LiveQuery<std::optional<Workflow>>> m_workflow;
    std::unique_ptr<LiveQuery<std::vector<FlowBlock>>> m_blocks;
    std::unique_ptr<LiveQuery<std::vector<FlowEdge>>> m_edges;
    std::shared_ptr<std::set<Id>> m_linkedIds;
    std::unique_ptr<LiveQuery<std::map<Id, LinkedSession>>> m_linked;
    std::map<Id, size_t> m_blockIndex;
    CanvasState m_canvas;
    BlockForm m_form = BlockForm::Closed;
    Id m_formTarget = 0;
    bool m_workflowForm = false;
    EditHistory m_history;
};

} // namespace taktora::workflow
