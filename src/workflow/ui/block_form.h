#pragma once
#include "workflow/block_draft.h"

#include <array>
#include <QFrame>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace taktora {
class ShellServices;
}

namespace taktora::workflow {

class SessionChoiceModel;
class WorkflowDocument;

// The inline form that adds a block or edits one: type, names, the six
// figures with their checks, the session link with its measured time, the
// waste types and the notes. Children carry object names for tests.
class BlockForm : public QFrame {
    Q_OBJECT
public:
    BlockForm(const ShellServices& services, WorkflowDocument& document, BlockDraft draft,
              QWidget* parent = nullptr);
    ~BlockForm() override;

    const BlockDraft& draft() const { return m_draft; }
    QLineEdit* numberEdit(BlockNumber field) const { return m_numbers[size_t(field)]; }
    void submit();
    void retranslate();
    // Its controls in the order the keyboard visits them.
    QList<QWidget*> tabChain() const;

Q_SIGNALS:
    void submitted(const taktora::workflow::BlockDraft& draft);
    void cancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTypes();
    QWidget* buildNumbers();
    QWidget* buildSession();
    QWidget* buildWaste();
    void arrangeTypes();
    void chooseType(const QString& type);
    void chooseSession(int row);
    void showDraftNumbers();
    void checkNumbers();
    void updateActualTime();
    void updateSubmit();

    const ShellServices& m_services;
    WorkflowDocument& m_doc;
    BlockDraft m_draft;
    SessionChoiceModel* m_sessions = nullptr;
    std::optional<double> m_measured;

    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_typeLabel = nullptr;
    QGridLayout* m_typeGrid = nullptr;
    std::vector<QPushButton*> m_typeButtons;
    int m_typeColumns = 0;
    QLabel* m_customLabel = nullptr;
    QLineEdit* m_custom = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    std::array<QLabel*, kBlockNumberCount> m_numberLabels{};
    std::array<QLineEdit*, kBlockNumberCount> m_numbers{};
    QLabel* m_sessionLabel = nullptr;
    QComboBox* m_session = nullptr;
    QLabel* m_actual = nullptr;
    QPushButton* m_apply = nullptr;
    QLabel* m_wasteLabel = nullptr;
    std::vector<QPushButton*> m_chips;
    QLabel* m_notesLabel = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_submit = nullptr;
};

} // namespace taktora::workflow
