/*
 * Shows either the workflow list or one WorkflowPage, switching between them whenever
 * WorkflowSectionState emits changed. The constructor builds the list model, then the state over
 * that model, then the list page, and runs sync() once so a workflow that is already open is shown
 * at once. State failures become error toasts. Show and hide events tell the state when the
 * section appears again after a hide that came from the application.
 */
#include "workflow/ui/workflow_section.h"

#include "app/services.h"
#include "workflow/ui/workflow_list_page.h"
#include "workflow/ui/workflow_page.h"
#include "workflow/workflow_list_model.h"
#include "workflow/workflow_section_state.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace taktora::workflow {

WorkflowSection::WorkflowSection(ShellServices& services, QWidget* parent)
    : WorkflowSection(services, services.database(), parent) {}

WorkflowSection::WorkflowSection(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db) {
    setObjectName(QStringLiteral("workflowSection"));
    // The translator resolves every key in the "workflow" context through the shell services the
    // section holds.
    m_model = std::make_unique<WorkflowListModel>(db, [this](const QString& key, const QVariantMap& values) {
        return m_services.tr(key, values, QStringLiteral("workflow"));
    });
    // Built after the model because it takes the model by reference.
    m_state = std::make_unique<WorkflowSectionState>(db, *m_model);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_list = new WorkflowListPage(services, *m_model, *m_state, this);
    m_layout->addWidget(m_list);
    connect(m_state.get(), &WorkflowSectionState::changed, this, &WorkflowSection::sync);
    connect(m_state.get(), &WorkflowSectionState::failed, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    sync();
}

WorkflowSection::~WorkflowSection() {
    // Views go before the model and the state they show.
    delete m_page;
    // Members such as m_model and m_state are destroyed before QWidget's destructor deletes the
    // children, so the views must be deleted by hand here. m_page is a QPointer, so this is a
    // no-op once it is null.
    delete m_list;
}

WorkflowPage* WorkflowSection::workflowPage() const {
    return m_page;
}

// Shown again after it was hidden (the page left and entered, the section
// expanded): the newest workflow may open by itself once more.
void WorkflowSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a window is minimized, so
    // only a hide caused by the application counts.
    if (m_hidden && !event->spontaneous())
        m_state->sectionShown();
    m_hidden = false;
}

void WorkflowSection::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_hidden = true;
}

void WorkflowSection::sync() {
    const auto open = m_state->openWorkflowId();
    // The page is dropped when no workflow is open or when a different one is open.
    if (m_page && (!open || m_page->workflowId() != *open)) {
        // Later: its own back button may have asked for the list.
        m_page->hide();
        // Hidden first so it leaves the layout at once, even though deletion waits for the event
        // loop.
        m_page->deleteLater();
        m_page = nullptr;
    }
    // For example, going from workflow 3 to 5 removes page 3 above and creates page 5 here.
    if (open && !m_page) {
        m_page = new WorkflowPage(m_services, m_db, *open, this);
        connect(m_page, &WorkflowPage::backRequested, m_state.get(), &WorkflowSectionState::backToList);
        m_layout->addWidget(m_page);
    }
    m_list->setVisible(!open);
    // The list is synced even while hidden, so it is up to date when it is shown again.
    m_list->sync();
}

} // namespace taktora::workflow
