/*
 * Declares the widget for one open workflow: a header with back, undo, redo, export, edit and
 * delete buttons, the flow canvas, the "Add block" button, slots for the two inline forms, and the
 * timeline. The page owns its WorkflowDocument through m_doc, and the other members are child
 * widgets it reaches by raw pointer. The two inline forms are held through QPointer, which reads
 * null once that widget is destroyed.
 */
#pragma once
#include "store/records.h"

#include <memory>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace taktora {
class Database;
class ShellServices;
class UndoButtons;
} // namespace taktora

namespace taktora::workflow {

class BlockForm;
class FlowCanvas;
class TimelineView;
class WorkflowDocument;
class WorkflowForm;

// One open workflow: the header with back, undo and redo, export, edit and
// delete; the canvas; "Add block"; the inline forms; the timeline.
class WorkflowPage : public QWidget {
    Q_OBJECT
public:
    WorkflowPage(ShellServices& services, Database& db, Id workflowId, QWidget* parent = nullptr);
    ~WorkflowPage() override;

    // Dereferences m_doc without a check, so this needs the document to exist.
    WorkflowDocument& document() const { return *m_doc; }
    FlowCanvas* canvas() const { return m_canvas; }
    TimelineView* timeline() const { return m_timeline; }
    BlockForm* blockForm() const;
    WorkflowForm* workflowForm() const;
    Id workflowId() const;
    QPushButton* addBlockButton() const { return m_add; }
    UndoButtons* undoButtons() const { return m_undo; }

    // Each asks first.
    void askDeleteWorkflow();
    void askRemoveBlock(Id block);
    // Offers a file and writes the map there.
    void exportMap(bool svg);

Q_SIGNALS:
    // WorkflowSection connects this to WorkflowSectionState::backToList.
    void backRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void retranslate();
    void refreshHeader();
    void refreshBlocks();
    void syncForms();
    void applyIcons();

    ShellServices& m_services;
    std::unique_ptr<WorkflowDocument> m_doc;
    QToolButton* m_back = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_description = nullptr;
    UndoButtons* m_undo = nullptr;
    QToolButton* m_png = nullptr;
    QToolButton* m_svg = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_delete = nullptr;
    // Layouts that the inline workflow and block forms are placed into.
    QVBoxLayout* m_workflowFormSlot = nullptr;
    QPointer<WorkflowForm> m_workflowForm;
    FlowCanvas* m_canvas = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_add = nullptr;
    QVBoxLayout* m_blockFormSlot = nullptr;
    QPointer<BlockForm> m_blockForm;
    int m_blockFormMode = 0;
    Id m_blockFormTarget = 0;
    QLabel* m_timelineTitle = nullptr;
    TimelineView* m_timeline = nullptr;
};

} // namespace taktora::workflow
