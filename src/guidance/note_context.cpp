/*
 * Maps a page route to what a note records about it: the session id from a "/session/<n>" path or
 * else the query's sessionId, a translated page label, and a coaching card number limited to 1 to
 * 5. Text that does not parse, or parses to 0 or below, gives the id 0, meaning no session.
 */
#include "guidance/note_context.h"

#include "i18n/catalog.h"

namespace taktora::guidance {

namespace {
const QString kSessionPrefix = QStringLiteral("/session/");

Id positiveId(const QString& text) {
    bool ok = false;
    const Id id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}
} // namespace

Id sessionOfLocation(const QString& path, const QMap<QString, QString>& query) {
    // Example: "/session/42/edit" leaves "42/edit" after the prefix and section keeps "42"; for
    // "/session/abc" the path gives 0, so the query is tried next.
    if (path.startsWith(kSessionPrefix))
        if (const Id id = positiveId(path.mid(kSessionPrefix.size()).section(QLatin1Char('/'), 0, 0)))
            return id;
    return positiveId(query.value(QStringLiteral("sessionId")));
}

QString pageLabel(const QString& path) {
    if (path.startsWith(kSessionPrefix))
        return i18n::tr(QStringLiteral("notes.pageSession"));
    if (path == QLatin1String("/times"))
        return i18n::tr(QStringLiteral("notes.pageTimes"));
    if (path == QLatin1String("/calculator"))
        return i18n::tr(QStringLiteral("notes.pageCalculator"));
    if (isCoachingPage(path))
        return i18n::tr(QStringLiteral("notes.pageCoaching"));
    return path;
}

bool isCoachingPage(const QString& path) {
    return path == QLatin1String("/coaching");
}

std::optional<int> coachingCard(int number) {
    if (number < 1 || number > 5)
        return std::nullopt;
    return number;
}

} // namespace taktora::guidance
