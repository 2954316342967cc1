#pragma once
#include "store/records.h"

#include <QString>
#include <vector>

namespace taktora {

// A session's texts folded once, so that a keystroke does not fold them again.
struct SessionSearchKey {
    QString process;
    QString employee;
    QString coach;
    QString date; // as stored: the date matches as typed
};

// The home screen's search. A blank text passes everything; otherwise the
// folded text (untrimmed) must occur in the folded process, employee or
// coach, or the text as typed in the date. Folding drops accents (canonical
// decomposition without its combining marks), folds case and writes "ß" as "ss".
class SessionSearch {
public:
    explicit SessionSearch(const QString& text = {});

    bool isBlank() const { return m_blank; }
    const QString& text() const { return m_text; }
    bool matches(const SessionSearchKey& key) const;
    bool matches(const Session& session) const { return matches(keyOf(session)); }

    static QString fold(const QString& text);
    static SessionSearchKey keyOf(const Session& session);

private:
    QString m_text;
    QString m_folded;
    bool m_blank = true;
};

// The sessions that pass `search`, in the given order.
std::vector<Session> filterSessions(const std::vector<Session>& sessions, const QString& search);

// The search field appears from this many sessions on.
inline constexpr int kSearchFromSessions = 4;

} // namespace taktora
