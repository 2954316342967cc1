#include "workflow/workflow_document.h"

#include "store/error.h"
#include "store/queries.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"
#include "workflow/block_draft.h"
#include "workflow/measured_time.h"

namespace taktora::workflow {
namespace {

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
    return it == m_blockIndex.end() ? nullptr : &blocks()[it->second];
}

const std::vector<FlowEdge>& WorkflowDocument::edges() const {
    return m_edges->result();
}

std::vector<FlowLink> WorkflowDocument::links() const {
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
    if (sessionId == 0)
        return std::nullopt;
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
    if (m_form == BlockForm::Closed)
        return;
    m_form = BlockForm::Closed;
    m_formTarget = 0;
    Q_EMIT formsChanged();
}

void WorkflowDocument::setWorkflowFormOpen(bool open) {
    if (m_workflowForm == open)
        return;
    m_workflowForm = open;
    Q_EMIT formsChanged();
}

bool WorkflowDocument::write(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return false;
    }
}

bool WorkflowDocument::submitBlock(const BlockDraft& draft) {
    if (m_form == BlockForm::Closed || !draft.canSubmit())
        return false;
    const BlockForm form = m_form;
    const Id target = m_formTarget;
    const bool ok = write([&] {
        switch (form) {
        case BlockForm::Append:
            appendBlock(m_db, draft.build(m_id, 0));
            break;
        case BlockForm::Insert:
            insertBlockAfter(m_db, target, draft.build(m_id, 0));
            break;
        case BlockForm::Edit:
            if (!updateBlock(m_db, target, draft.build(m_id, 0)))
                throw Error("The block no longer exists");
            break;
        case BlockForm::Closed:
            break;
        }
    });
    if (ok)
        closeBlockForm();
    return ok;
}

bool WorkflowDocument::removeBlock(Id block) {
    const bool ok = write([&] { deleteBlock(m_db, block); });
    if (ok && m_formTarget == block)
        closeBlockForm();
    return ok;
}

bool WorkflowDocument::saveWorkflow(const WorkflowHeader& header) {
    const bool ok = write([&] { updateWorkflow(m_db, m_id, header); });
    if (ok)
        setWorkflowFormOpen(false);
    return ok;
}

bool WorkflowDocument::deleteWorkflow() {
    return write([&] { taktora::deleteWorkflow(m_db, m_id); });
}

bool WorkflowDocument::storePosition(Id block, const QPointF& fraction) {
    return write([&] { moveBlock(m_db, block, fraction.x(), fraction.y()); });
}

} // namespace taktora::workflow
