/*
 * Keeps the program-wide table that maps a route pattern to its page factory and options. A
 * pattern unknown to the router only draws a warning and is stored anyway. find() returns a
 * pointer into the table, or nullptr.
 */
#include "app/page_registry.h"

#include <QDebug>

namespace taktora {

PageRegistry& PageRegistry::instance() {
    static PageRegistry registry;
    return registry;
}

void PageRegistry::registerPage(const QString& pattern, PageFactory factory, PageOptions options) {
    if (!Router::patterns().contains(pattern))
        qWarning().noquote() << "[Router] Page registered for an unknown route:" << pattern;
    m_entries.insert(pattern, Entry{std::move(factory), options});
}

void PageRegistry::unregisterPage(const QString& pattern) {
    m_entries.remove(pattern);
}

const PageRegistry::Entry* PageRegistry::find(const QString& pattern) const {
    const auto it = m_entries.constFind(pattern);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

} // namespace taktora
