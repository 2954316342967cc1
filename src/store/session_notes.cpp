/*
 * Stores notes beside session pages in `sessionNotes`, without audit entries. addSessionNote
 * builds the record, cleaning the text and leaving out a card outside 1 to 5. readSessionNotes
 * loads one session's notes with db.where, decodes each with the lenient noteFromJson and sorts
 * them. watchSessionNotes ignores the ChangeSet and reruns the full read on every change to the
 * table.
 */
#include "store/session_notes.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/json.h"

#include <algorithm>

namespace taktora {
namespace {

SessionNote noteFromJson(const Json& r) {
    // A missing or non-string field reads as an empty QString.
    const auto text = [&r](const char* name) {
        const auto it = r.find(name);
        return (it != r.end() && it->is_string()) ? toQString(it->get_ref<const std::string&>()) : QString();
    };
    // Non-integer numbers are truncated toward zero (3.9 gives 3); a missing field or a value that
    // is not a number gives nullopt.
    const auto integer = [&r](const char* name) -> std::optional<std::int64_t> {
        const auto it = r.find(name);
        if (it == r.end() || !it->is_number())
            return std::nullopt;
        return it->is_number_integer() ? it->get<std::int64_t>() : std::int64_t(it->get<double>());
    };
    SessionNote n;
    n.id = integer("id").value_or(0);
    n.sessionId = integer("sessionId").value_or(0);
    n.page = text("page");
    // The same 1-to-5 rule as addSessionNote, so a bad stored card reads as no card.
    if (const auto card = integer("coachingCard"); card && *card >= 1 && *card <= 5)
        n.coachingCard = int(*card);
    n.text = text("text");
    n.createdAt = integer("createdAt").value_or(0);
    return n;
}

} // namespace

QString cleanNoteText(const QString& text) {
    QString cut = text.left(kNoteLimit);
    // If the cut splits a surrogate pair at unit 1000, the lone first half is dropped and 999
    // units remain. Trimming comes after the cut, so the result can be shorter still.
    if (cut.size() == kNoteLimit && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut.trimmed();
}

Id addSessionNote(Database& db, Id sessionId, const QString& page, std::optional<int> coachingCard,
                  const QString& text) {
    Json record = Json::object();
    record["sessionId"] = sessionId;
    record["page"] = toStd(page);
    if (coachingCard && *coachingCard >= 1 && *coachingCard <= 5)
        record["coachingCard"] = *coachingCard;
    record["text"] = toStd(cleanNoteText(text));
    record["createdAt"] = nowMs();
    return db.insert("sessionNotes", record);
}

void deleteSessionNote(Database& db, Id id) {
    db.remove("sessionNotes", id);
}

std::vector<SessionNote> readSessionNotes(Database& db, Id sessionId) {
    std::vector<SessionNote> out;
    // Id 0 returns an empty list without querying.
    if (sessionId == 0)
        return out;
    for (const Json& r : db.where("sessionNotes", "sessionId", sessionId))
        out.push_back(noteFromJson(r));
    std::sort(out.begin(), out.end(), [](const SessionNote& a, const SessionNote& b) {
        // Newest `createdAt` first; on equal times the higher id comes first.
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
    });
    return out;
}

std::unique_ptr<LiveQuery<std::vector<SessionNote>>> watchSessionNotes(Database& db, Id sessionId) {
    return std::make_unique<LiveQuery<std::vector<SessionNote>>>(
        db, std::set<std::string>{"sessionNotes"},
        [sessionId](Database& d, const ChangeSet&) { return readSessionNotes(d, sessionId); });
}

} // namespace taktora
