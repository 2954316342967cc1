#pragma once
#include <functional>
#include <optional>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

using QueryMap = QMap<QString, QString>;

// One address inside the window: a path and its query parameters.
struct Location {
    QString path = QStringLiteral("/");
    QueryMap query;

    // "/analysis?sessionId=3" -> path "/analysis", query {sessionId: "3"}.
    static Location parse(const QString& target);
    QString toString() const;
    bool operator==(const Location& other) const { return path == other.path && query == other.query; }
};

struct RouteMatch {
    QString pattern;               // empty when no route matched
    QMap<QString, QString> params; // ":id" segments
    bool matched() const { return !pattern.isEmpty(); }
};

// Routes, redirects and the browsing history. No widgets: the shell listens
// to locationChanged and shows the page.
class Router : public QObject {
    Q_OBJECT
public:
    // Asked before a navigation leaves the current page: it calls `proceed`
    // (at once or later, after a question) to let it happen, or never to keep
    // the page. A page sets one while leaving would lose something and clears it.
    using LeaveGuard = std::function<void(std::function<void()> proceed)>;

    explicit Router(const QString& initial = QStringLiteral("/"), QObject* parent = nullptr);

    static const QStringList& patterns();
    static RouteMatch match(const QString& path);
    // A path that is no page but sends on to another one ("/philosophy").
    static std::optional<QString> redirectFor(const QString& path);

    const Location& current() const { return m_entries[m_index]; }
    // Adds a history entry (none when the target is the current location).
    void navigate(const QString& target);
    // Replaces the current history entry.
    void replace(const QString& target);
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index + 1 < int(m_entries.size()); }
    void back();
    void forward();

    int historySize() const { return int(m_entries.size()); }
    int historyIndex() const { return m_index; }
    const std::vector<Location>& history() const { return m_entries; }

    // navigate, back and forward consult the guard; an empty one clears it.
    void setLeaveGuard(LeaveGuard guard) { m_leaveGuard = std::move(guard); }
    bool hasLeaveGuard() const { return bool(m_leaveGuard); }

Q_SIGNALS:
    void locationChanged(const taktora::Location& location);

private:
    static Location resolve(const QString& target);
    void leave(std::function<void()> go);

    std::vector<Location> m_entries;
    int m_index = 0;
    LeaveGuard m_leaveGuard;
};

} // namespace taktora
