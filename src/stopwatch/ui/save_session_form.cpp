/*
 * A form that collects a process name and one name per step. open() rebuilds the name fields for a
 * given count, clears the process field and shows the form. Save is enabled only when the process
 * name is not blank and no save is running. The owner answers saveRequested by calling
 * storeAndOpen() with a store function, which on success navigates to "/session/<id>" and on an
 * exception shows an error toast and keeps the form. Cancel hides the form and emits cancelled.
 */
#include "stopwatch/ui/save_session_form.h"

#include "app/services.h"
#include "recording/ui/session_style.h"

#include <exception>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

SaveSessionForm::SaveSessionForm(ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("saveSessionForm"));
    m_title = textLabel(this, "sectionTitle", false);
    m_processLabel = textLabel(this, "strong", false);
    m_process = new QLineEdit(this);
    m_process->setObjectName(QStringLiteral("processField"));
    // Makes the label's shortcut move focus into the process field.
    m_processLabel->setBuddy(m_process);
    m_namesLabel = textLabel(this, "strong", false);
    m_names = new QWidget(this);
    m_nameRows = new QVBoxLayout(m_names);
    m_nameRows->setContentsMargins(0, 0, 0, 0);
    m_save = new QPushButton(this);
    m_save->setProperty("primary", true);
    m_cancel = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_processLabel);
    layout->addWidget(m_process);
    layout->addWidget(m_namesLabel);
    layout->addWidget(m_names);
    layout->addLayout(buttons);
    connect(m_process, &QLineEdit::textChanged, this, &SaveSessionForm::refreshSave);
    // Checks isEnabled() again before emitting saveRequested.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_save->isEnabled())
            Q_EMIT saveRequested();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT cancelled();
    });
    retranslate();
}

void SaveSessionForm::open(int stepCount, const char* namesKey) {
    // The key is kept so retranslate() can use it again for the names heading.
    m_namesKey = namesKey;
    const Texts tr(m_services, QStringLiteral("recording"));
    // Fresh fields each time: the number of steps may have changed.
    delete m_names;
    // The old fields died with m_names, so their pointers are dropped.
    m_fields.clear();
    m_names = new QWidget(this);
    m_nameRows = new QVBoxLayout(m_names);
    m_nameRows->setContentsMargins(0, 0, 0, 0);
    // Index 4 follows the title, process label, process field and names label: the spot the
    // deleted names widget held.
    static_cast<QVBoxLayout*>(layout())->insertWidget(4, m_names);
    QWidget* previous = m_process;
    // Example: a count of 3 gives rows "1.", "2." and "3.", each prefilled with that step's
    // default name.
    for (int i = 0; i < stepCount; ++i) {
        const int nr = i + 1;
        auto* field = new QLineEdit(m_names);
        field->setText(tr("times.stepDefault", {{QStringLiteral("nr"), nr}}));
        field->setAccessibleName(tr("times.stepNameAria", {{QStringLiteral("nr"), nr}}));
        QLabel* number = textLabel(m_names, "muted", false);
        number->setText(QStringLiteral("%1.").arg(nr));
        number->setMinimumWidth(24);
        auto* row = new QHBoxLayout;
        row->addWidget(number);
        row->addWidget(field, 1);
        m_nameRows->addLayout(row);
        setTabOrder(previous, field);
        previous = field;
        m_fields.push_back(field);
    }
    // Tab order: process field, each name field, Cancel, then Save.
    setTabOrder(previous, m_cancel);
    setTabOrder(m_cancel, m_save);
    m_process->clear();
    // Clears any busy state; retranslate() then disables Save, since the cleared name is empty.
    m_busy = false;
    retranslate();
    show();
    m_process->setFocus();
}

void SaveSessionForm::setBusy(bool busy) {
    m_busy = busy;
    refreshSave();
}

bool SaveSessionForm::storeAndOpen(
    const std::function<Id(const std::function<QString(int nr)>& defaultName)>& store) {
    // While a store is running, further calls return false without storing anything.
    if (m_busy)
        return false;
    setBusy(true);
    const Texts tr(m_services, QStringLiteral("recording"));
    try {
        // The store gets a function that builds the translated default name for a step number. The
        // returned id becomes part of the navigation path.
        const Id id = store([&tr](int nr) { return tr("times.stepDefault", {{QStringLiteral("nr"), nr}}); });
        setBusy(false);
        m_services.navigate(QStringLiteral("/session/%1").arg(id));
        return true;
    } catch (const std::exception& e) {
        setBusy(false);
        m_services.toast(tr("times.saveFailed", {{QStringLiteral("message"), QString::fromUtf8(e.what())}}),
                         ToastKind::Error);
        return false;
    }
}

QString SaveSessionForm::processName() const {
    return m_process->text();
}

QStringList SaveSessionForm::stepNames() const {
    QStringList out;
    for (QLineEdit* f : m_fields)
        out.append(f->text());
    return out;
}

void SaveSessionForm::refreshSave() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_save->setText(tr(m_busy ? "times.saving" : "times.save"));
    m_save->setAccessibleName(m_save->text());
    // Example: a name of "  " trims to empty, so Save stays disabled.
    m_save->setEnabled(!m_busy && !m_process->text().trimmed().isEmpty());
}

void SaveSessionForm::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_title->setText(tr("times.createSession"));
    m_processLabel->setText(tr("times.processName"));
    m_process->setPlaceholderText(tr("times.processPlaceholder"));
    m_process->setAccessibleName(tr("times.processName"));
    m_namesLabel->setText(tr(m_namesKey));
    m_cancel->setText(tr("times.cancel"));
    m_cancel->setAccessibleName(m_cancel->text());
    refreshSave();
}

} // namespace taktora
