/*
 * Folds texts so that search ignores accents and case, and matches sessions against a search text.
 * A `SessionSearch` folds its text once when it is built. `keyOf` folds a session's fields, and
 * `matches` looks for the folded text inside them. `filterSessions` applies one search to a list
 * and keeps the order.
 */
#include "session/session_search.h"

namespace taktora {

namespace {

bool isCombiningMark(QChar c) {
    const QChar::Category cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

} // namespace

SessionSearch::SessionSearch(const QString& text)
    : m_text(text), m_folded(fold(text)), m_blank(text.trimmed().isEmpty()) {}

QString SessionSearch::fold(const QString& text) {
    // Decomposition splits "é" into "e" plus a combining accent; the loop drops the accent, so
    // "Café" becomes "Cafe" before case folding.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (!isCombiningMark(c))
            out.append(c);
    }
    out = out.toCaseFolded();
    // Simple case folding keeps "ß"; a German user types "strasse" as often as "straße".
    out.replace(QChar(0x00DF), QLatin1String("ss"));
    // The capital sharp s is replaced as well, so both forms end as "ss".
    out.replace(QChar(0x1E9E), QLatin1String("ss"));
    return out;
}

SessionSearchKey SessionSearch::keyOf(const Session& session) {
    return {fold(session.prozess), fold(session.mitarbeiter), fold(session.coach), session.aufnahmedatum};
}

bool SessionSearch::matches(const SessionSearchKey& key) const {
    // Blankness was judged on the trimmed text, so a text of only spaces also passes everything.
    if (m_blank)
        return true;
    // The date is compared with the raw text against the unfolded stored date. The other fields
    // use the untrimmed folded text, so a trailing space in the search must also appear in the
    // field.
    return key.process.contains(m_folded) || key.employee.contains(m_folded) ||
           key.coach.contains(m_folded) || key.date.contains(m_text);
}

std::vector<Session> filterSessions(const std::vector<Session>& sessions, const QString& search) {
    // The search text is folded once here, but each session's fields are folded anew on every call
    // through `matches(Session)`.
    const SessionSearch s(search);
    std::vector<Session> out;
    out.reserve(sessions.size());
    for (const Session& session : sessions) {
        if (s.matches(session))
            out.push_back(session);
    }
    return out;
}

} // namespace taktora
