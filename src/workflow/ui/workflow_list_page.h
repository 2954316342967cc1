#pragma once
#include <QPointer>
#include <QWidget>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace taktora {
class ShellServices;
}

namespace taktora::workflow {

class TemplateCard;
class WorkflowForm;
class WorkflowListModel;
class WorkflowSectionState;

// The list of workflows: the header with the gallery and create buttons, the
// template gallery, the create form, one card per workflow, or the empty state.
class WorkflowListPage : public QWidget {
    Q_OBJECT
public:
    WorkflowListPage(ShellServices& services, WorkflowListModel& model, WorkflowSectionState& state,
                     QWidget* parent = nullptr);

    QListView* listView() const { return m_list; }
    WorkflowForm* createForm() const;
    const std::vector<TemplateCard*>& templateCards() const { return m_cards; }
    // Shows what the section state asks for.
    void sync();
    void retranslate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void arrange();
    void fitList();

    ShellServices& m_services;
    WorkflowListModel& m_model;
    WorkflowSectionState& m_state;
    QBoxLayout* m_header = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_galleryButton = nullptr;
    QPushButton* m_createButton = nullptr;
    QWidget* m_gallery = nullptr;
    QLabel* m_gallerySubtitle = nullptr;
    QGridLayout* m_galleryGrid = nullptr;
    std::vector<TemplateCard*> m_cards;
    QVBoxLayout* m_formSlot = nullptr;
    QPointer<WorkflowForm> m_form;
    QListView* m_list = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptySubtitle = nullptr;
    QPushButton* m_emptyGallery = nullptr;
    QPushButton* m_emptyCreate = nullptr;
    int m_narrow = -1;
};

} // namespace taktora::workflow
