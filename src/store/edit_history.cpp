#include "store/edit_history.h"

#include <exception>

namespace taktora {
namespace {
constexpr int kUndoLimit = 200;
} // namespace

EditCommand::EditCommand(const QString& textKey) {
    setText(textKey);
}

void EditCommand::undo() {
    run(false);
}

void EditCommand::redo() {
    // QUndoStack::push redoes what the caller has just written.
    if (m_skipRedo) {
        m_skipRedo = false;
        return;
    }
    run(true);
}

void EditCommand::run(bool forward) {
    try {
        apply(forward);
    } catch (const std::exception& e) {
        if (m_history)
            m_history->commandFailed(QString::fromUtf8(e.what()));
    }
}

EditHistory::EditHistory(QObject* parent) : QObject(parent) {
    // Enough for a working session; older edits drop off the bottom.
    m_stack.setUndoLimit(kUndoLimit);
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&m_stack, signal, this, &EditHistory::changed);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&m_stack, signal, this, &EditHistory::changed);
}

EditHistory::~EditHistory() = default;

void EditHistory::record(std::unique_ptr<EditCommand> command) {
    command->m_history = this;
    command->m_skipRedo = true;
    m_stack.push(command.release());
}

bool EditHistory::undo() {
    return step(true);
}

bool EditHistory::redo() {
    return step(false);
}

void EditHistory::clear() {
    m_stack.clear();
    Q_EMIT changed();
}

bool EditHistory::step(bool back) {
    if (back ? !m_stack.canUndo() : !m_stack.canRedo())
        return false;
    m_failure.reset();
    m_stepping = true;
    if (back)
        m_stack.undo();
    else
        m_stack.redo();
    m_stepping = false;
    if (!m_failure)
        return true;
    const QString message = *m_failure;
    m_failure.reset();
    clear();
    Q_EMIT failed(message);
    return false;
}

void EditHistory::commandFailed(const QString& message) {
    if (m_stepping) {
        m_failure = message;
        return;
    }
    // Called from the stack directly: the stack is still busy with the command.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            clear();
            Q_EMIT failed(message);
        },
        Qt::QueuedConnection);
}

} // namespace taktora
