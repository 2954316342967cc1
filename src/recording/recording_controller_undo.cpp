// The recording view's undo history: every user edit is one command.
#include "recording/recording_controller.h"
#include "recording/undo/step_edit_command.h"

#include <algorithm>

namespace taktora {

namespace {

// Edits that change the list of steps, which a running recorder counts on.
bool changesStepList(EditKind kind) {
    return kind == EditKind::AddStep || kind == EditKind::DeleteStep || kind == EditKind::ReorderSteps;
}

} // namespace

bool RecordingController::push(std::unique_ptr<StepEditCommand> command) {
    return m_history->push(std::move(command));
}

bool RecordingController::mayRun(std::optional<EditKind> kind) const {
    return kind && (canChangeSteps() || !changesStepList(*kind));
}

bool RecordingController::canUndo() const {
    return mayRun(m_history->undoKind());
}

bool RecordingController::canRedo() const {
    return mayRun(m_history->redoKind());
}

bool RecordingController::undo() {
    const std::optional<EditKind> kind = m_history->undoKind();
    if (!mayRun(kind))
        return false;
    const bool done = m_history->undo();
    afterHistoryRun(kind);
    return done;
}

bool RecordingController::redo() {
    const std::optional<EditKind> kind = m_history->redoKind();
    if (!mayRun(kind))
        return false;
    const bool done = m_history->redo();
    afterHistoryRun(kind);
    return done;
}

void RecordingController::afterHistoryRun(std::optional<EditKind> kind) {
    if (!kind || !changesStepList(*kind) || m_runStepIds.empty())
        return;
    // A step of the last run may be gone now; the recorder's totals would still count it.
    m_stepsQuery->refresh();
    const bool allThere =
        std::all_of(m_runStepIds.begin(), m_runStepIds.end(), [this](Id id) { return step(id); });
    if (!allThere)
        Q_EMIT runStepDeleted();
}

} // namespace taktora
