#pragma once
#include "store/records.h"

#include <memory>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace taktora {
class Database;
class ShellServices;
} // namespace taktora

namespace taktora::workflow {

class WorkflowListModel;
class WorkflowListPage;
class WorkflowPage;
class WorkflowSectionState;

// The value stream map section of the analysis page: the list of workflows or
// one open workflow. It does not depend on the recording the page shows, grows
// to the height of its content and leaves scrolling to its host.
class WorkflowSection : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowSection(ShellServices& services, QWidget* parent = nullptr);
    WorkflowSection(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~WorkflowSection() override;

    WorkflowSectionState& state() const { return *m_state; }
    WorkflowListModel& listModel() const { return *m_model; }
    WorkflowListPage* listPage() const { return m_list; }
    // Null while the list is shown.
    WorkflowPage* workflowPage() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();

    ShellServices& m_services;
    Database& m_db;
    std::unique_ptr<WorkflowListModel> m_model;
    std::unique_ptr<WorkflowSectionState> m_state;
    QVBoxLayout* m_layout = nullptr;
    WorkflowListPage* m_list = nullptr;
    QPointer<WorkflowPage> m_page;
    bool m_hidden = false;
};

} // namespace taktora::workflow
