#include "session/session_search.h"

namespace taktora {

bool sessionMatchesSearch(const Session& session, const QString& search) {
    if (search.trimmed().isEmpty())
        return true;
    const QString needle = search.toLower();
    return session.prozess.toLower().contains(needle) || session.mitarbeiter.toLower().contains(needle) ||
           session.coach.toLower().contains(needle) || session.aufnahmedatum.contains(search);
}

std::vector<Session> filterSessions(const std::vector<Session>& sessions, const QString& search) {
    std::vector<Session> out;
    out.reserve(sessions.size());
    for (const Session& s : sessions) {
        if (sessionMatchesSearch(s, search))
            out.push_back(s);
    }
    return out;
}

} // namespace taktora
