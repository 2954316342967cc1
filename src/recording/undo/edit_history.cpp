/*
 * Runs every push, undo and redo of a QUndoStack through runChecked. runChecked clears any earlier
 * failure, runs the step, and turns a failure recorded meanwhile through noteFailure into a false
 * result and a failed signal. A failed undo or redo also empties the stack, while a failed first
 * run only reports. The stack's index, can-undo and can-redo signals all feed one changed signal.
 */
#include "recording/undo/edit_history.h"

#include "recording/undo/edit_command.h"

namespace taktora {

EditHistory::EditHistory(QObject* parent) : QObject(parent) {
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditHistory::changed);
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &EditHistory::changed);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &EditHistory::changed);
}

EditHistory::~EditHistory() = default;

bool EditHistory::push(std::unique_ptr<EditCommand> command) {
    // Set before the push, because QUndoStack::push runs the command's redo at once.
    command->m_history = this;
    return runChecked(EditFailure::Run::First, [&] { m_stack.push(command.release()); });
}

bool EditHistory::undo() {
    if (!canUndo())
        return false;
    return runChecked(EditFailure::Run::Undo, [this] { m_stack.undo(); });
}

bool EditHistory::redo() {
    if (!canRedo())
        return false;
    return runChecked(EditFailure::Run::Redo, [this] { m_stack.redo(); });
}

void EditHistory::clear() {
    m_stack.clear();
}

void EditHistory::noteFailure(const EditFailure& failure) {
    m_failure = failure;
    // The run in progress replaces whatever run the failure carried.
    m_failure->run = m_run;
}

bool EditHistory::runChecked(EditFailure::Run run, const std::function<void()>& step) {
    m_failure.reset();
    m_run = run;
    step();
    if (!m_failure)
        return true;
    const EditFailure failure = *m_failure;
    m_failure.reset();
    // The stack's position already moved past an edit that did not happen:
    // redoing or undoing on top of it would write over other changes.
    if (run != EditFailure::Run::First)
        m_stack.clear();
    Q_EMIT failed(failure);
    return false;
}

std::optional<EditKind> EditHistory::kindAt(int index) const {
    if (index < 0 || index >= m_stack.count())
        return std::nullopt;
    if (const auto* command = dynamic_cast<const EditCommand*>(m_stack.command(index)))
        return command->kind();
    return std::nullopt;
}

std::optional<EditKind> EditHistory::undoKind() const {
    // At index 3, undo takes back command 2.
    return canUndo() ? kindAt(m_stack.index() - 1) : std::nullopt;
}

std::optional<EditKind> EditHistory::redoKind() const {
    return canRedo() ? kindAt(m_stack.index()) : std::nullopt;
}

} // namespace taktora
