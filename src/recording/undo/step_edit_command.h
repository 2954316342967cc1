#pragma once
#include "recording/undo/edit_kind.h"

#include <optional>
#include <QString>
#include <QUndoCommand>
#include <stdexcept>

namespace taktora {

class Database;
class StepEditHistory;

// The target of an edit is gone or no longer as the edit left it (deleted
// elsewhere, a restored backup): undoing or redoing it would write over
// someone else's change.
class StaleEdit : public std::runtime_error {
public:
    explicit StaleEdit(const char* what) : std::runtime_error(what) {}
};

// One undoable edit over the typed store operations. Every run (the first
// one, each undo, each redo) is one transaction together with its audit
// entries; a run that fails leaves the store as it was and tells its history.
class StepEditCommand : public QUndoCommand {
public:
    StepEditCommand(Database& db, EditKind kind);

    EditKind kind() const { return m_kind; }
    Database& database() const { return m_db; }

    void redo() final;
    void undo() final;

protected:
    // Writes the edit (forward) or takes it back. Throw StaleEdit where the
    // target is not as expected, Error where the store refuses.
    virtual void apply() = 0;
    virtual void revert() = 0;
    // Whether the edit ran once already: the first run may read what it replaces.
    bool hasRun() const { return m_runs > 0; }

private:
    friend class StepEditHistory;
    void run(bool forward);

    Database& m_db;
    EditKind m_kind;
    StepEditHistory* m_history = nullptr;
    int m_runs = 0;
};

} // namespace taktora
