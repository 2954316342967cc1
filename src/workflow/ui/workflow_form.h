#pragma once
#include "store/workflow_records.h"

#include <optional>
#include <QFrame>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace taktora {
class ShellServices;
}

namespace taktora::workflow {

// Creates or edits a workflow's name and description, inline.
class WorkflowForm : public QFrame {
    Q_OBJECT
public:
    // `editing` fills the form and makes its button "Save".
    WorkflowForm(const ShellServices& services, std::optional<WorkflowHeader> editing,
                 QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QPlainTextEdit* descriptionEdit() const { return m_description; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* errorLabel() const { return m_error; }
    // Refuses a blank name with a message under the field.
    void submit();
    void retranslate();
    // Its controls in the order the keyboard visits them.
    QList<QWidget*> tabChain() const;

Q_SIGNALS:
    void submitted(const taktora::WorkflowHeader& header);
    void cancelled();

private:
    void updateButton();

    const ShellServices& m_services;
    bool m_editing;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_submit = nullptr;
};

} // namespace taktora::workflow
