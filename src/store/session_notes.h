#pragma once
#include "store/live_query.h"
#include "store/records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <QString>
#include <vector>

namespace taktora {

inline constexpr int kNoteLimit = 1000;

// A note written beside a session's page (table `sessionNotes`). Notes are
// created and deleted, never edited; they go with their session.
struct SessionNote {
    Id id = 0;
    Id sessionId = 0;
    QString page;                    // the page's label in the language of the moment
    std::optional<int> coachingCard; // 1 to 5 on the coaching page
    QString text;
    std::int64_t createdAt = 0;
    bool operator==(const SessionNote&) const = default;
};

// The field takes no more than 1000 characters; the note is stored trimmed.
// Tags stay: a note is shown as plain text.
QString cleanNoteText(const QString& text);

// Stores a note with the current time; a card outside 1 to 5 is left out. Returns its id.
Id addSessionNote(Database& db, Id sessionId, const QString& page, std::optional<int> coachingCard,
                  const QString& text);
void deleteSessionNote(Database& db, Id id);

// The notes of one session, newest first (equal times: highest id first).
std::vector<SessionNote> readSessionNotes(Database& db, Id sessionId);
std::unique_ptr<LiveQuery<std::vector<SessionNote>>> watchSessionNotes(Database& db, Id sessionId);

} // namespace taktora
