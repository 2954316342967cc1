/*
 * Turns address strings into Locations, matches paths against a fixed route table and keeps a
 * browser-like history of Locations with a current index. Every incoming target passes through
 * resolve, which parses it and applies redirectFor before it is compared or stored. navigate, back
 * and forward run their change inside leave, so a leave guard can delay or cancel it, while
 * replace skips the guard. Each change of the current entry emits locationChanged with the new
 * current location.
 */
#include "app/router.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

namespace taktora {

namespace {

// Empty pieces are dropped, so "/session//3/" gives ["session", "3"] and "/" gives an empty list,
// which among the patterns only "/" also yields.
QStringList segments(const QString& path) {
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Gives a path exactly one leading slash and no trailing slash, keeping a lone "/": "analysis/"
// becomes "/analysis", and both "" and "///" become "/".
QString normalisedPath(QString path) {
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

Location Location::parse(const QString& target) {
    // Split by hand: QUrl would read "//x" as a host name.
    Location loc;
    QString rest = target.trimmed();
    // The fragment is cut first, so a '?' that appears after '#' is never read as the start of a
    // query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString rawPath = question >= 0 ? rest.left(question) : rest;
    // Only the path is percent-decoded here, since QUrlQuery decodes the query itself:
    // "/a%20b?x=1" gives the path "/a b".
    loc.path = normalisedPath(QUrl::fromPercentEncoding(rawPath.toUtf8()));
    if (question >= 0) {
        const QUrlQuery query(rest.mid(question + 1));
        // QMap::insert overwrites, so a repeated key keeps its last value: "a=1&a=2" gives a =
        // "2".
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            loc.query.insert(item.first, item.second);
    }
    return loc;
}

QString Location::toString() const {
    if (query.isEmpty())
        return path;
    // Keys come out in QMap's sorted order, so "/x?b=1&a=2" is written back as "/x?a=2&b=1".
    QUrlQuery q;
    for (auto it = query.constBegin(); it != query.constEnd(); ++it)
        q.addQueryItem(it.key(), it.value());
    return path + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
}

// History starts with one resolved entry at index 0, and no call here removes it, so current()
// always has an entry to return.
Router::Router(const QString& initial, QObject* parent) : QObject(parent) {
    m_entries.push_back(resolve(initial));
}

const QStringList& Router::patterns() {
    static const QStringList list = {
        QStringLiteral("/"),           QStringLiteral("/session/:id"),
        QStringLiteral("/times"),      QStringLiteral("/stopwatch"),
        QStringLiteral("/calculator"), QStringLiteral("/coaching"),
        QStringLiteral("/analysis"),   QStringLiteral("/privacy"),
        QStringLiteral("/terms"),      QStringLiteral("/icon-preview"),
    };
    return list;
}

// A path matches when it has the same segment count as a pattern and every literal segment equals
// the path's segment ignoring case. "/Session/42" matches "/session/:id" with params {id: "42"},
// and no match returns an empty RouteMatch.
RouteMatch Router::match(const QString& path) {
    const QStringList parts = segments(normalisedPath(path));
    for (const QString& pattern : patterns()) {
        const QStringList want = segments(pattern);
        if (want.size() != parts.size())
            continue;
        // A fresh RouteMatch per pattern keeps parameters captured by a failed pattern out of the
        // result.
        RouteMatch m;
        bool ok = true;
        for (qsizetype i = 0; i < want.size() && ok; ++i) {
            if (want[i].startsWith(QLatin1Char(':')))
                m.params.insert(want[i].mid(1), parts[i]);
            else
                ok = want[i].compare(parts[i], Qt::CaseInsensitive) == 0;
        }
        if (ok) {
            m.pattern = pattern;
            return m;
        }
    }
    return {};
}

std::optional<QString> Router::redirectFor(const QString& path) {
    if (normalisedPath(path).compare(QLatin1String("/philosophy"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/coaching");
    return std::nullopt;
}

// The redirect target is parsed afresh, so its query replaces the original one: "/philosophy?x=1"
// resolves to "/coaching" with no query.
Location Router::resolve(const QString& target) {
    Location loc = Location::parse(target);
    // Redirects replace the address outright, so they never become a history entry.
    if (const auto to = redirectFor(loc.path))
        loc = Location::parse(*to);
    return loc;
}

// Without a guard the navigation runs at once. With one, go runs only when the guard calls
// proceed, and it never runs if the guard does not.
void Router::leave(std::function<void()> go) {
    if (!m_leaveGuard) {
        go();
        return;
    }
    // A copy: the guard may clear itself before it lets the navigation go on.
    const LeaveGuard guard = m_leaveGuard;
    // The QPointer turns a late proceed into a no-op once this Router has been destroyed.
    guard([self = QPointer<Router>(this), go = std::move(go)] {
        if (self)
            go();
    });
}

// Because the comparison follows resolve, navigating to "/philosophy" while on "/coaching" does
// nothing and consults no guard.
void Router::navigate(const QString& target) {
    const Location loc = resolve(target);
    if (loc == current())
        return;
    // loc is captured by value because the guard may run this lambda long after navigate has
    // returned.
    leave([this, loc] {
        // Forward entries are dropped before the push: with history [A, B, C] at index 0,
        // navigating to D leaves [A, D] at index 1.
        m_entries.resize(m_index + 1);
        m_entries.push_back(loc);
        ++m_index;
        Q_EMIT locationChanged(current());
    });
}

void Router::replace(const QString& target) {
    const Location loc = resolve(target);
    if (loc == current())
        return;
    // The history size and index stay unchanged, and no leave guard is asked.
    m_entries[m_index] = loc;
    Q_EMIT locationChanged(current());
}

void Router::back() {
    if (!canGoBack())
        return;
    leave([this] {
        // Checked again because a delayed proceed may run after the history has already moved.
        if (!canGoBack())
            return;
        --m_index;
        Q_EMIT locationChanged(current());
    });
}

void Router::forward() {
    if (!canGoForward())
        return;
    leave([this] {
        if (!canGoForward())
            return;
        ++m_index;
        Q_EMIT locationChanged(current());
    });
}

} // namespace taktora
