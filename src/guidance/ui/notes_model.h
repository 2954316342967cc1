#pragma once
#include "store/session_notes.h"

#include <QAbstractListModel>
#include <vector>

namespace taktora {

// The notes of one session, newest first, for the notes card's list.
class NotesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NoteIdRole = Qt::UserRole + 1, PageRole, CardRole, TimeRole, TextRole };

    explicit NotesModel(QObject* parent = nullptr);

    void setNotes(std::vector<SessionNote> notes);
    const std::vector<SessionNote>& notes() const { return m_notes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<SessionNote> m_notes;
};

// "Card 2" for a note written on that coaching card; empty otherwise.
QString noteCardBadge(const SessionNote& note);

} // namespace taktora
