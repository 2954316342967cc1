/*
 * Holds one session's notes in a list model for the notes card and maps each note to roles: id,
 * page, card badge, time of day, text, and a combined accessible text. setNotes() replaces the
 * whole list with a model reset.
 */
#include "guidance/ui/notes_model.h"

#include "i18n/catalog.h"

#include <QDateTime>

namespace taktora {

QString noteCardBadge(const SessionNote& note) {
    if (!note.coachingCard)
        return {};
    return i18n::tr(QStringLiteral("notes.card"), {{QStringLiteral("nr"), *note.coachingCard}});
}

NotesModel::NotesModel(QObject* parent) : QAbstractListModel(parent) {}

void NotesModel::setNotes(std::vector<SessionNote> notes) {
    // Equal lists skip the reset, so the view keeps its current row and scroll position.
    if (notes == m_notes)
        return;
    beginResetModel();
    m_notes = std::move(notes);
    endResetModel();
}

int NotesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_notes.size());
}

QVariant NotesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SessionNote& n = m_notes[size_t(index.row())];
    // createdAt is read as milliseconds since the epoch and shown as local hours and minutes.
    const QString time = QDateTime::fromMSecsSinceEpoch(n.createdAt).toString(QStringLiteral("HH:mm"));
    switch (role) {
    case NoteIdRole:
        return QVariant::fromValue<qint64>(n.id);
    case PageRole:
        return n.page;
    case CardRole:
        return noteCardBadge(n);
    case TimeRole:
        return time;
    case Qt::DisplayRole:
    case TextRole:
        return n.text;
    case Qt::AccessibleTextRole: {
        // Reads as page, then the badge when present, then time and text, joined by commas.
        QStringList parts{n.page};
        if (n.coachingCard)
            parts << noteCardBadge(n);
        parts << time << n.text;
        return parts.join(QStringLiteral(", "));
    }
    case Qt::AccessibleDescriptionRole:
        return i18n::tr(QStringLiteral("notes.listHint"));
    default:
        return {};
    }
}

} // namespace taktora
