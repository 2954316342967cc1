#pragma once
#include "store/records.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace taktora {

class Database;
class ShellServices;

// One session in the list: name, date, employee and coach. Clicking opens
// it; the pencil renames it in place; the bin asks the host to delete it.
class SessionCard : public QFrame {
    Q_OBJECT
public:
    SessionCard(ShellServices& services, Database& db, const Session& session, QWidget* parent = nullptr);

    Id sessionId() const { return m_session.id; }
    // Shows new stored values; a rename in progress keeps its text.
    void setSession(const Session& session);

    void startRename();
    bool isRenaming() const;

    QLabel* titleLabel() const { return m_title; }
    QLineEdit* renameEdit() const { return m_rename; }
    QToolButton* renameButton() const { return m_renameButton; }
    QToolButton* deleteButton() const { return m_deleteButton; }
    QLabel* detailsLabel() const { return m_details; }

Q_SIGNALS:
    void openRequested(taktora::Id id);
    void deleteRequested(taktora::Id id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finishRename(bool commit);
    void showTexts();
    void applyIcons();

    ShellServices& m_services;
    Database& m_db;
    Session m_session;
    QLabel* m_title = nullptr;
    QLineEdit* m_rename = nullptr;
    QLabel* m_details = nullptr;
    QToolButton* m_renameButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    bool m_finishing = false;
};

} // namespace taktora
