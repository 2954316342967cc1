#pragma once
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QToolButton;

namespace taktora {

class EditHistory;
class ShellServices;

// Undo and redo of one edit history: two buttons whose tooltip names the
// edit next in line and which are disabled when there is none, and the keys
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, which the page forwards from its
// keyPressEvent. The buttons take focus only by Tab, so that the pedal's
// Space, Enter and arrow keys never press them.
class UndoButtons : public QWidget {
    Q_OBJECT
public:
    // The texts "undo", "redo", "undoEdit" and "redoEdit" live under `path`
    // (such as "undo.") in the catalog namespace `ns`.
    UndoButtons(ShellServices& services, QString ns, QString path, QWidget* parent = nullptr);

    void setHistory(EditHistory* history);
    QToolButton* undoButton() const { return m_undo; }
    QToolButton* redoButton() const { return m_redo; }

    // Undoes or redoes on the undo keys, except in a text field, which keeps
    // its own undo. Returns whether the key was taken.
    bool handleKey(QKeyEvent* event);
    void retranslate();

private:
    void applyIcons();

    ShellServices& m_services;
    QString m_ns;
    QString m_path;
    QPointer<EditHistory> m_history;
    QMetaObject::Connection m_watch;
    QToolButton* m_undo;
    QToolButton* m_redo;
};

} // namespace taktora
