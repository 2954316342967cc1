#pragma once
#include "store/live_query.h"
#include "store/session_notes.h"

#include <functional>
#include <memory>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace taktora {

class Database;
class NotesCard;
class ShellServices;

// What the shell shows at the bottom left beside the page: on the home page
// a round help button; on a page that concerns a session a round notes
// button that opens the notes card; elsewhere nothing.
//
// The coaching page tells the question card on screen through its property
// "coachingCard"; a note written there records it.
class NotesOverlay : public QWidget {
    Q_OBJECT
public:
    // `database` is asked for only once notes are shown.
    NotesOverlay(ShellServices& services, std::function<Database&()> database, QWidget* parent = nullptr);
    ~NotesOverlay() override;

    // The current route. A new route clears the unsaved note.
    void setLocation(const QString& path, const QMap<QString, QString>& query);
    // The page on screen, whose "coachingCard" is followed.
    void setPage(QWidget* page);
    // Puts the overlay's bottom left corner at `bottomLeft` of its parent.
    void placeAt(const QPoint& bottomLeft);
    void retranslate();

    void openCard();
    void closeCard();
    // Stores the field's text as a note of the session; true when stored.
    bool saveNote();

    Id sessionId() const { return m_sessionId; }
    // The page label shown on the card ("Coaching — Card 2").
    QString shownLabel() const;
    QToolButton* helpButton() const { return m_help; }
    QToolButton* notesButton() const { return m_open; }
    NotesCard* card() const { return m_card; }

Q_SIGNALS:
    void helpRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showParts();
    void watchNotes();
    int coachingCard() const;

    ShellServices& m_services;
    std::function<Database&()> m_database;
    QString m_path;
    Id m_sessionId = 0;
    bool m_cardOpen = false;
    QPointer<QWidget> m_page;
    QPoint m_bottomLeft;
    std::unique_ptr<LiveQuery<std::vector<SessionNote>>> m_notes;
    QToolButton* m_help = nullptr;
    QToolButton* m_open = nullptr;
    NotesCard* m_card = nullptr;
};

} // namespace taktora
