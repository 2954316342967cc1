#pragma once
#include <memory>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

namespace taktora {

class EditHistory;

// One user edit of stored records that can be taken back. `text` is the
// catalog key ("ns:key") that names the edit; the buttons translate it when
// shown, so a language switch reaches old edits too.
class EditCommand : public QUndoCommand {
public:
    explicit EditCommand(const QString& textKey);
    void undo() final;
    void redo() final;

protected:
    friend class EditHistory;
    // Writes the state after the edit (forward) or before it, one transaction
    // with its audit entries. Throws Error when a record it needs is gone or
    // was changed elsewhere; the transaction then leaves everything as it was.
    virtual void apply(bool forward) = 0;

private:
    void run(bool forward);

    QPointer<EditHistory> m_history;
    bool m_skipRedo = false;
};

// The undo stack of one open page or document. A command
// that can no longer apply (its record was deleted elsewhere, a backup was
// restored) leaves the store untouched; the history then forgets every edit,
// since the ones around it may build on it, and reports the reason.
class EditHistory : public QObject {
    Q_OBJECT
public:
    explicit EditHistory(QObject* parent = nullptr);
    ~EditHistory() override;

    // Keeps an edit that has just been written, for undo. A command that
    // merges with the one on top (consecutive key presses) joins it.
    void record(std::unique_ptr<EditCommand> command);
    // False when there was nothing to do or the command failed.
    bool undo();
    bool redo();
    void clear();

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // Catalog keys of the edits next in line; empty when there is none.
    QString undoTextKey() const { return m_stack.undoText(); }
    QString redoTextKey() const { return m_stack.redoText(); }
    int count() const { return m_stack.count(); }
    const QUndoStack& stack() const { return m_stack; }

Q_SIGNALS:
    // What can be undone or redone changed.
    void changed();
    // A command could not be applied; the history is empty now.
    void failed(const QString& message);

private:
    friend class EditCommand;
    bool step(bool back);
    void commandFailed(const QString& message);

    QUndoStack m_stack;
    bool m_stepping = false;
    std::optional<QString> m_failure;
};

} // namespace taktora
