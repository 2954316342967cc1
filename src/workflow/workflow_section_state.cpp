/*
 * Tracks what the workflow section shows by reacting to the list model: each listChanged runs
 * onList again. onList drops an open workflow that has vanished from the list and, while auto-open
 * is armed, opens the newest one. The panel toggles, openWorkflow and backToList update the state
 * and then emit changed. The creation calls go through the store and open the new id, turning
 * exceptions into failed. sectionShown re-arms auto-open only when no workflow is open.
 */
#include "workflow/workflow_section_state.h"

#include "store/workflow_ops.h"
#include "workflow/workflow_list_model.h"
#include "workflow/workflow_templates.h"

namespace taktora::workflow {

WorkflowSectionState::WorkflowSectionState(Database& db, WorkflowListModel& list, QObject* parent)
    : QObject(parent), m_db(db), m_list(list) {
    connect(&m_list, &WorkflowListModel::listChanged, this, &WorkflowSectionState::onList);
    // Runs once at construction, so a list that already has rows opens its newest workflow without
    // waiting for the next signal.
    onList();
}

void WorkflowSectionState::onList() {
    const auto& workflows = m_list.workflows();
    if (m_open) {
        // Deleted here or elsewhere: back to the list, which then stays.
        const bool exists = std::any_of(workflows.begin(), workflows.end(),
                                        [this](const Workflow& w) { return w.id == *m_open; });
        if (!exists) {
            m_open.reset();
            // Clearing auto-open here keeps the user on the list even when later deliveries bring
            // workflows back.
            m_autoOpen = false;
        }
    } else if (m_autoOpen && !workflows.empty()) {
        m_autoOpen = false;
        // front() is the newest, because the list model orders newest first.
        m_open = workflows.front().id;
        m_panel = ListPanel::None;
    }
    Q_EMIT changed();
}

void WorkflowSectionState::toggleGallery() {
    m_panel = m_panel == ListPanel::Gallery ? ListPanel::None : ListPanel::Gallery;
    Q_EMIT changed();
}

void WorkflowSectionState::toggleCreateForm() {
    m_panel = m_panel == ListPanel::CreateForm ? ListPanel::None : ListPanel::CreateForm;
    Q_EMIT changed();
}

void WorkflowSectionState::closeListPanel() {
    if (m_panel == ListPanel::None)
        return;
    m_panel = ListPanel::None;
    Q_EMIT changed();
}

bool WorkflowSectionState::showsEmptyState() const {
    return m_list.workflows().empty() && m_panel == ListPanel::None;
}

void WorkflowSectionState::openWorkflow(Id id) {
    m_open = id;
    m_autoOpen = false;
    m_panel = ListPanel::None;
    Q_EMIT changed();
}

void WorkflowSectionState::backToList() {
    m_open.reset();
    m_autoOpen = false;
    Q_EMIT changed();
}

void WorkflowSectionState::sectionShown() {
    if (m_open)
        return;
    m_autoOpen = true;
    onList();
}

bool WorkflowSectionState::createWorkflow(const WorkflowHeader& header) {
    // On a throw nothing is opened and the state stays as it was, so a false return leaves any
    // open form in place.
    try {
        const Id id = taktora::createWorkflow(m_db, header);
        openWorkflow(id);
        return true;
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return false;
    }
}

bool WorkflowSectionState::createFromTemplate(const WorkflowTemplate& t, const QString& languageCode) {
    try {
        const Id id = workflow::createFromTemplate(m_db, t, languageCode);
        openWorkflow(id);
        return true;
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace taktora::workflow
