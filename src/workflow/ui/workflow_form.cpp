/*
 * An inline frame for entering a workflow's name and description. It creates a workflow when no
 * header is given, and edits one when a header is passed in. The constructor builds the widgets,
 * fills them from the header, wires the signals, and then runs retranslate and updateButton to set
 * the texts and the enabled state. Typing in the name hides any error and re-checks the submit
 * button. submit trims both fields and either shows the error or emits submitted. Cancel and close
 * both emit cancelled, and the owner decides what follows.
 */
#include "workflow/ui/workflow_form.h"

#include "app/services.h"
#include "recording/ui/session_style.h"
#include "store/workflow_ops.h"
#include "workflow/ui/form_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace taktora::workflow {

WorkflowForm::WorkflowForm(const ShellServices& services, std::optional<WorkflowHeader> editing,
                           QWidget* parent)
    : QFrame(parent), m_services(services), m_editing(editing.has_value()) {
    setObjectName(QStringLiteral("workflowPanel"));
    m_title = textLabel(this, "heading", false);
    m_close = form::closeButton(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("workflowName"));
    // The name's length is capped by the field itself, so submit never sees a longer name.
    m_name->setMaxLength(kWorkflowNameLimit);
    m_nameLabel = form::fieldLabel(this, m_name);
    m_error = textLabel(this, "error");
    m_error->hide();
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("workflowDescription"));
    form::limitLines(m_description, 2, kWorkflowDescriptionLimit);
    m_descriptionLabel = form::fieldLabel(this, m_description);
    m_cancel = new QPushButton(this);
    m_submit = new QPushButton(this);
    m_submit->setProperty("primary", true);

    auto* head = new QHBoxLayout();
    head->addWidget(m_title, 1);
    head->addWidget(m_close);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);
    layout->addLayout(head);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(m_error);
    layout->addSpacing(4);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_description);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Filled before the textChanged connection, so loading the header does not run the change
    // handler; the updateButton call below sets the initial state instead.
    if (editing) {
        m_name->setText(editing->name);
        m_description->setPlainText(editing->description);
    }
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        m_error->hide();
        setStyleFlag(m_name, "invalid", false);
        updateButton();
    });
    // Return in the name field also submits, even while the button is disabled; submit checks the
    // name again for that reason.
    connect(m_name, &QLineEdit::returnPressed, this, &WorkflowForm::submit);
    connect(m_submit, &QPushButton::clicked, this, &WorkflowForm::submit);
    connect(m_cancel, &QPushButton::clicked, this, &WorkflowForm::cancelled);
    connect(m_close, &QToolButton::clicked, this, &WorkflowForm::cancelled);
    form::placeInTabOrder(nullptr, tabChain(), nullptr);
    // Texts are set before updateButton, and the accessible names in retranslate depend on them.
    retranslate();
    updateButton();
    // Focused on opening, once the form is in its window.
    QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(Qt::OtherFocusReason); });
}

void WorkflowForm::retranslate() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    const Texts common(m_services, QStringLiteral("common"));
    // Edit mode shows the edit title, and create mode shows the create title.
    m_title->setText(tr(m_editing ? "editWorkflow" : "createWorkflow"));
    form::setCloseLabel(m_close, common("actions.cancel"));
    m_nameLabel->setText(tr("name"));
    m_name->setAccessibleName(tr("name"));
    m_error->setText(tr("nameRequired"));
    m_descriptionLabel->setText(tr("description"));
    m_description->setAccessibleName(tr("description"));
    m_cancel->setText(common("actions.cancel"));
    // Edit mode's button reads Save, and create mode's repeats the create label.
    m_submit->setText(m_editing ? common("actions.save") : tr("createWorkflow"));
    // Copies the button texts just set, so this must stay after the setText calls.
    for (QPushButton* b : {m_cancel, m_submit})
        b->setAccessibleName(b->text());
}

QList<QWidget*> WorkflowForm::tabChain() const {
    return {m_name, m_description, m_cancel, m_submit, m_close};
}

void WorkflowForm::updateButton() {
    // A whitespace-only name such as "  " trims to empty and disables submit.
    m_submit->setEnabled(!m_name->text().trimmed().isEmpty());
}

void WorkflowForm::submit() {
    // The name is trimmed again here because Return can reach submit without the button being
    // enabled.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_error->show();
        setStyleFlag(m_name, "invalid", true);
        // The error text becomes the field's accessible description, so assistive tools announce
        // why it was refused.
        m_name->setAccessibleDescription(m_error->text());
        return;
    }
    // Cleared on success so a stale error is not announced later.
    m_name->setAccessibleDescription({});
    // The description is trimmed as well; empty descriptions pass.
    Q_EMIT submitted({name, m_description->toPlainText().trimmed()});
}

} // namespace taktora::workflow
