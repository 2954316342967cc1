#pragma once
#include "store/workflow_records.h"

#include <optional>
#include <QObject>

namespace taktora {
class Database;
}

namespace taktora::workflow {

class WorkflowListModel;
struct WorkflowTemplate;

// What the workflow section shows: the list (with at most one of the create
// form and the template gallery open) or one open workflow. The first time
// the list holds a workflow after the section is shown, the newest opens by
// itself; once the user went back to the list, it stays there.
class WorkflowSectionState : public QObject {
    Q_OBJECT
public:
    enum class ListPanel { None, CreateForm, Gallery };

    WorkflowSectionState(Database& db, WorkflowListModel& list, QObject* parent = nullptr);

    ListPanel listPanel() const { return m_panel; }
    void toggleGallery();
    void toggleCreateForm();
    void closeListPanel();
    // No workflow and neither form nor gallery open.
    bool showsEmptyState() const;

    std::optional<Id> openWorkflowId() const { return m_open; }
    void openWorkflow(Id id);
    void backToList();
    // The section became visible again: the newest workflow may open by itself once more.
    void sectionShown();

    // Each opens the new workflow on success; errors arrive as failed().
    bool createWorkflow(const WorkflowHeader& header);
    bool createFromTemplate(const WorkflowTemplate& t, const QString& languageCode);

Q_SIGNALS:
    void changed();
    void failed(const QString& message);

private:
    void onList();

    Database& m_db;
    WorkflowListModel& m_list;
    ListPanel m_panel = ListPanel::None;
    std::optional<Id> m_open;
    bool m_autoOpen = true;
};

} // namespace taktora::workflow
