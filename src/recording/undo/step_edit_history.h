#pragma once
#include "recording/undo/edit_kind.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QString>
#include <QUndoStack>

namespace taktora {

class StepEditCommand;

// Why an edit, an undo or a redo did not happen.
struct StepEditFailure {
    enum class Run { First, Undo, Redo };
    EditKind kind;
    Run run = Run::First;
    bool stale = false; // the target vanished or changed elsewhere
    QString message;
};

// The undo history of one open session page: a QUndoStack of StepEditCommands.
// An undo or redo that fails clears the history, so nothing half-undone can
// be redone over it; a first run that fails is not kept.
class StepEditHistory : public QObject {
    Q_OBJECT
public:
    explicit StepEditHistory(QObject* parent = nullptr);
    ~StepEditHistory() override;

    // Runs the edit and keeps it for undo; false (after failed) where it did not happen.
    bool push(std::unique_ptr<StepEditCommand> command);
    bool undo();
    bool redo();
    // Forgets every edit, for changes that cannot be taken back in part.
    void clear();

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    std::optional<EditKind> undoKind() const;
    std::optional<EditKind> redoKind() const;
    int count() const { return m_stack.count(); }
    const QUndoStack& stack() const { return m_stack; }

Q_SIGNALS:
    // What can be undone or redone changed.
    void changed();
    void failed(const taktora::StepEditFailure& failure);

private:
    friend class StepEditCommand;
    void noteFailure(const StepEditFailure& failure);
    bool runChecked(StepEditFailure::Run run, const std::function<void()>& step);
    std::optional<EditKind> kindAt(int index) const;

    QUndoStack m_stack;
    std::optional<StepEditFailure> m_failure;
    StepEditFailure::Run m_run = StepEditFailure::Run::First;
};

} // namespace taktora
