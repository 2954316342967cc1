#include "recording/undo/step_edit_command.h"

#include "recording/undo/step_edit_history.h"
#include "store/database.h"

namespace taktora {

StepEditCommand::StepEditCommand(Database& db, EditKind kind) : m_db(db), m_kind(kind) {
    setText(QString::fromLatin1(editNameKey(kind)));
}

void StepEditCommand::redo() {
    run(true);
}

void StepEditCommand::undo() {
    run(false);
}

void StepEditCommand::run(bool forward) {
    const bool first = forward && m_runs == 0;
    std::optional<StepEditFailure> failure;
    try {
        // The edit and its audit entries commit together or not at all.
        m_db.transaction({"sessions", "steps", "mudaTags", "auditLog"}, [&] {
            if (forward)
                apply();
            else
                revert();
        });
        ++m_runs;
        return;
    } catch (const StaleEdit& e) {
        failure = StepEditFailure{m_kind, StepEditFailure::Run::First, true, QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        failure = StepEditFailure{m_kind, StepEditFailure::Run::First, false, QString::fromUtf8(e.what())};
    }
    // An edit that never happened has nothing to undo.
    if (first)
        setObsolete(true);
    if (m_history)
        m_history->noteFailure(*failure);
}

} // namespace taktora
