/*
 * Keeps one workflow's records live through four LiveQuery objects (workflow, blocks, edges,
 * linked sessions) and re-emits their updates as signals. Each block update rebuilds an
 * id-to-index map, syncs the canvas state, refreshes the linked-session query if the set of linked
 * session ids changed, and closes a block form whose target is gone. Edits go through write(),
 * which turns a thrown std::exception into failed() and a false return. Each store change that
 * succeeds records an undo command in m_history, except deleteWorkflow. Form state is a mode plus
 * a target id, and formsChanged is emitted when either changes.
 */
#include "workflow/workflow_document.h"

#include "store/error.h"
#include "store/queries.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"
#include "workflow/block_commands.h"
#include "workflow/block_draft.h"
#include "workflow/measured_time.h"

namespace taktora::workflow {
namespace {

// A session that readSession cannot find is left out, so linkedSession() returns nullopt for it.
std::map<Id, LinkedSession> readLinked(Database& db, const std::set<Id>& ids) {
    std::map<Id, LinkedSession> out;
    for (Id id : ids) {
        const auto session = readSession(db, id);
        if (!session)
            continue;
        out[id] = LinkedSession{session->prozess, measuredTimeSec(readSteps(db, id))};
    }
    return out;
}

} // namespace

WorkflowDocument::WorkflowDocument(Database& db, Id workflowId, QObject* parent)
    : QObject(parent), m_db(db), m_id(workflowId), m_linkedIds(std::make_shared<std::set<Id>>()) {
    m_workflow = watchWorkflow(db, workflowId);
    m_blocks = watchBlocks(db, workflowId);
    m_edges = watchEdges(db, workflowId);
    // Reruns on changes to "sessions" or "steps". Changes to the block list reach it through
    // onBlocks calling refresh().
    m_linked = std::make_unique<LiveQuery<std::map<Id, LinkedSession>>>(
        db, std::set<std::string>{"sessions", "steps"},
        [ids = m_linkedIds](Database& d, const ChangeSet&) { return readLinked(d, *ids); });
    connect(m_workflow.get(), &LiveQueryBase::updated, this, &WorkflowDocument::workflowChanged);
    connect(m_blocks.get(), &LiveQueryBase::updated, this, &WorkflowDocument::onBlocks);
    connect(m_edges.get(), &LiveQueryBase::updated, this, &WorkflowDocument::edgesChanged);
    connect(m_linked.get(), &LiveQueryBase::updated, this, &WorkflowDocument::linkedSessionsChanged);
    for (LiveQueryBase* q : std::initializer_list<LiveQueryBase*>{m_workflow.get(), m_blocks.get(),
                                                                  m_edges.get(), m_linked.get()})
        connect(q, &LiveQueryBase::failed, this, &WorkflowDocument::failed);
    // Builds the index, the canvas state and the linked-id set from the initial block result, so
    // they exist before any updated signal arrives.
    onBlocks();
}

WorkflowDocument::~WorkflowDocument() = default;

const std::optional<Workflow>& WorkflowDocument::workflow() const {
    return m_workflow->result();
}

const std::vector<FlowBlock>& WorkflowDocument::blocks() const {
    return m_blocks->result();
}

const FlowBlock* WorkflowDocument::block(Id id) const {
    const auto it = m_blockIndex.find(id);
    // Uses the position stored by onBlocks and returns null for an unknown id.
    return it == m_blockIndex.end() ? nullptr : &blocks()[it->second];
}

const std::vector<FlowEdge>& WorkflowDocument::edges() const {
    return m_edges->result();
}

std::vector<FlowLink> WorkflowDocument::links() const {
    // Computed again from blocks and edges on every call.
    return effectiveLinks(blocks(), edges());
}

std::optional<LinkedSession> WorkflowDocument::linkedSession(Id sessionId) const {
    const auto& linked = m_linked->result();
    const auto it = linked.find(sessionId);
    if (it == linked.end())
        return std::nullopt;
    return it->second;
}

std::optional<double> WorkflowDocument::measuredTimeOf(Id sessionId) const {
    // An id of 0 means no session, so nothing is read.
    if (sessionId == 0)
        return std::nullopt;
    // Read straight from the store rather than from m_linked, so this also works for a session
    // that no block links to yet.
    return measuredTimeSec(readSteps(m_db, sessionId));
}

void WorkflowDocument::onBlocks() {
    m_blockIndex.clear();
    std::set<Id> linked;
    const auto& list = blocks();
    for (size_t i = 0; i < list.size(); ++i) {
        m_blockIndex[list[i].id] = i;
        if (list[i].linkedSessionId)
            linked.insert(*list[i].linkedSessionId);
    }
    m_canvas.sync(list);
    // The query reruns only when the set differs. For example, renaming a block while the linked
    // ids stay {4, 7} does not refresh it.
    if (linked != *m_linkedIds) {
        *m_linkedIds = std::move(linked);
        m_linked->refresh();
    }
    // A block deleted elsewhere takes its open form with it.
    if ((m_form == BlockForm::Edit || m_form == BlockForm::Insert) && !block(m_formTarget))
        closeBlockForm();
    Q_EMIT blocksChanged();
}

void WorkflowDocument::openAppendForm() {
    m_form = BlockForm::Append;
    m_formTarget = 0;
    Q_EMIT formsChanged();
}

void WorkflowDocument::openInsertForm(Id afterBlock) {
    m_form = BlockForm::Insert;
    m_formTarget = afterBlock;
    Q_EMIT formsChanged();
}

void WorkflowDocument::openEditForm(Id block) {
    m_form = BlockForm::Edit;
    m_formTarget = block;
    Q_EMIT formsChanged();
}

void WorkflowDocument::closeBlockForm() {
    // Returns without a signal when already closed, so onBlocks and removeBlock can call it
    // freely.
    if (m_form == BlockForm::Closed)
        return;
    m_form = BlockForm::Closed;
    m_formTarget = 0;
    Q_EMIT formsChanged();
}

void WorkflowDocument::setWorkflowFormOpen(bool open) {
    // No signal when the value is unchanged.
    if (m_workflowForm == open)
        return;
    m_workflowForm = open;
    Q_EMIT formsChanged();
}

bool WorkflowDocument::write(const std::function<void()>& work) {
    // Only std::exception is caught. The message becomes failed() and the caller gets false.
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {

const char* const kBlockGone = "The block no longer exists";

// Throws Error when the block is missing, which write() turns into failed().
FlowBlock stored(Database& db, Id block) {
    auto b = readBlock(db, block);
    if (!b)
        throw Error(kBlockGone);
    return *b;
}

} // namespace

bool WorkflowDocument::submitBlock(const BlockDraft& draft) {
    // Returns false without failed() when no form is open or the draft cannot be submitted.
    if (m_form == BlockForm::Closed || !draft.canSubmit())
        return false;
    // Taken before the write, so the switch below works on the form as it was when submitted.
    const BlockForm form = m_form;
    const Id target = m_formTarget;
    const bool ok = write([&] {
        switch (form) {
        case BlockForm::Append: {
            const Id id = appendBlock(m_db, draft.build(m_id, 0));
            // An append shifts no other blocks, so it records false and an empty list.
            m_history.record(std::make_unique<AddBlockCommand>(m_db, stored(m_db, id), false,
                                                               std::vector<std::pair<Id, int>>{}));
            break;
        }
        case BlockForm::Insert: {
            // Snapshot taken before the insert. If the insert moves later blocks, say sort orders
            // 1 and 2 to 2 and 3, shifted holds their ids with the old 1 and 2 for the command.
            const std::vector<FlowBlock> before = readBlocks(m_db, m_id);
            const Id id = insertBlockAfter(m_db, target, draft.build(m_id, 0));
            std::vector<std::pair<Id, int>> shifted;
            for (const FlowBlock& b : before)
                if (const auto now = readBlock(m_db, b.id); now && now->sortOrder != b.sortOrder)
                    shifted.emplace_back(b.id, b.sortOrder);
            m_history.record(std::make_unique<AddBlockCommand>(m_db, stored(m_db, id), true, shifted));
            break;
        }
        case BlockForm::Edit: {
            // Read first, so a block that is already gone throws before the update.
            const FlowBlock before = stored(m_db, target);
            // A false result from updateBlock is reported as the block being gone.
            if (!updateBlock(m_db, target, draft.build(m_id, 0)))
                throw Error(kBlockGone);
            m_history.record(std::make_unique<EditBlockCommand>(m_db, before, stored(m_db, target)));
            break;
        }
        // Not reached, because a closed form returns before write().
        case BlockForm::Closed:
            break;
        }
    });
    // On failure the form stays open with its input.
    if (ok)
        closeBlockForm();
    return ok;
}

bool WorkflowDocument::removeBlock(Id block) {
    const bool ok = write([&] {
        // A block that is already gone counts as success, but no history entry is made.
        const auto before = readBlock(m_db, block);
        if (!before)
            return;
        // Read before deleteBlock, so the command gets the edges as they were.
        std::vector<FlowEdge> edges = edgesOfBlock(m_db, block);
        if (deleteBlock(m_db, block))
            m_history.record(std::make_unique<RemoveBlockCommand>(m_db, *before, std::move(edges)));
    });
    if (ok && m_formTarget == block)
        closeBlockForm();
    return ok;
}

bool WorkflowDocument::saveWorkflow(const WorkflowHeader& header) {
    const bool ok = write([&] {
        const auto before = readWorkflow(m_db, m_id);
        // Records history only when the update reports a change and the earlier state could be
        // read.
        if (!updateWorkflow(m_db, m_id, header) || !before)
            return;
        const auto after = readWorkflow(m_db, m_id);
        m_history.record(std::make_unique<EditWorkflowCommand>(
            m_db, m_id, WorkflowHeader{before->name, before->description},
            WorkflowHeader{after->name, after->description}));
    });
    if (ok)
        setWorkflowFormOpen(false);
    return ok;
}

bool WorkflowDocument::deleteWorkflow() {
    // Qualified so that it calls the store's free function rather than this member.
    return write([&] { taktora::deleteWorkflow(m_db, m_id); });
}

bool WorkflowDocument::storePosition(Id block, const QPointF& from, const QPointF& to, Move kind) {
    return write([&] {
        // A block deleted elsewhere during the drag simply stays gone.
        const auto before = readBlock(m_db, block);
        // A missing block or a failed move leaves no history entry.
        if (!before || !moveBlock(m_db, block, to.x(), to.y()))
            return;
        // Set only when both stored coordinates exist. `from`, by contrast, is where the canvas
        // drew the block.
        const auto storedBefore = before->posX && before->posY
                                      ? std::optional<QPointF>(QPointF(*before->posX, *before->posY))
                                      : std::nullopt;
        m_history.record(
            std::make_unique<MoveBlockCommand>(*this, block, storedBefore, from, to, kind == Move::Keyboard));
    });
}

} // namespace taktora::workflow
