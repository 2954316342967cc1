#pragma once
#include "app/router.h"

#include <functional>
#include <QHash>
#include <QString>

class QWidget;

namespace taktora {

class ShellServices;

// What a page is given when it is built.
struct PageContext {
    ShellServices& services;
    QString path;                  // "/session/7"
    QString pattern;               // "/session/:id"
    QMap<QString, QString> params; // {"id": "7"}
    QueryMap query;                // {"sessionId": "3"}
};

// Builds a page widget with the given parent. May throw: the shell then shows its error screen.
using PageFactory = std::function<QWidget*(const PageContext& context, QWidget* parent)>;

struct PageOptions {
    // The whole window shows a spinner while the page is prepared the first time.
    bool spinnerWhilePreparing = false;
};

// One factory per route pattern; routes without one show an empty main area.
class PageRegistry {
public:
    struct Entry {
        PageFactory factory;
        PageOptions options;
    };

    // The registry the running program uses.
    static PageRegistry& instance();

    // `pattern` is one of Router::patterns(), e.g. "/session/:id". A second call replaces the first.
    void registerPage(const QString& pattern, PageFactory factory, PageOptions options = {});
    void unregisterPage(const QString& pattern);
    const Entry* find(const QString& pattern) const;

private:
    QHash<QString, Entry> m_entries;
};

} // namespace taktora
