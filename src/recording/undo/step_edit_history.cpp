/*
 * Keeps the session page's StepEditCommands on a QUndoStack and runs each push, undo and redo
 * through runChecked. A command whose run fails reports to noteFailure during that run; runChecked
 * then returns false, emits failed, and after a failed undo or redo empties the stack. A failed
 * first run leaves the stack alone, since the command marks itself obsolete. The stack's three
 * signals feed one changed signal.
 */
#include "recording/undo/step_edit_history.h"

#include "recording/undo/step_edit_command.h"

namespace taktora {

StepEditHistory::StepEditHistory(QObject* parent) : QObject(parent) {
    connect(&m_stack, &QUndoStack::indexChanged, this, &StepEditHistory::changed);
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &StepEditHistory::changed);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &StepEditHistory::changed);
}

StepEditHistory::~StepEditHistory() = default;

bool StepEditHistory::push(std::unique_ptr<StepEditCommand> command) {
    // Set before the push, since QUndoStack::push calls redo at once and the command reports a
    // failed first run through this pointer.
    command->m_history = this;
    return runChecked(StepEditFailure::Run::First, [&] { m_stack.push(command.release()); });
}

bool StepEditHistory::undo() {
    if (!canUndo())
        return false;
    return runChecked(StepEditFailure::Run::Undo, [this] { m_stack.undo(); });
}

bool StepEditHistory::redo() {
    if (!canRedo())
        return false;
    return runChecked(StepEditFailure::Run::Redo, [this] { m_stack.redo(); });
}

void StepEditHistory::clear() {
    m_stack.clear();
}

void StepEditHistory::noteFailure(const StepEditFailure& failure) {
    m_failure = failure;
    // Commands always report Run::First; the run in progress is filled in here.
    m_failure->run = m_run;
}

bool StepEditHistory::runChecked(StepEditFailure::Run run, const std::function<void()>& step) {
    m_failure.reset();
    m_run = run;
    step();
    if (!m_failure)
        return true;
    const StepEditFailure failure = *m_failure;
    m_failure.reset();
    // The stack's position already moved past an edit that did not happen:
    // redoing or undoing on top of it would write over other changes.
    if (run != StepEditFailure::Run::First)
        m_stack.clear();
    Q_EMIT failed(failure);
    return false;
}

std::optional<EditKind> StepEditHistory::kindAt(int index) const {
    if (index < 0 || index >= m_stack.count())
        return std::nullopt;
    if (const auto* command = dynamic_cast<const StepEditCommand*>(m_stack.command(index)))
        return command->kind();
    return std::nullopt;
}

std::optional<EditKind> StepEditHistory::undoKind() const {
    // At index 3, undo takes back command 2 and redoKind reads command 3.
    return canUndo() ? kindAt(m_stack.index() - 1) : std::nullopt;
}

std::optional<EditKind> StepEditHistory::redoKind() const {
    return canRedo() ? kindAt(m_stack.index()) : std::nullopt;
}

} // namespace taktora
