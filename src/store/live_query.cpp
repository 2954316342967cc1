/*
 * Gathers the writes to watched tables from Database::changed into m_pending, then runs the query
 * once per event-loop turn through a queued call. refresh skips the queue and runs at once, with
 * every watched table marked as wholly changed.
 */
#include "store/live_query.h"

#include <QDebug>

namespace taktora {

LiveQueryBase::LiveQueryBase(Database& db, std::set<std::string> tables)
    : m_db(db), m_tables(std::move(tables)) {
    connect(&db, &Database::changed, this, &LiveQueryBase::onChanged);
}

void LiveQueryBase::refresh() {
    m_pending.clear();
    for (const auto& t : m_tables)
        m_pending[t].all = true;
    m_scheduled = false;
    runPending();
}

void LiveQueryBase::onChanged(const ChangeSet& changes) {
    bool relevant = false;
    for (const auto& [table, change] : changes) {
        if (!m_tables.count(table))
            continue;
        relevant = true;
        TableChange& mine = m_pending[table];
        mine.all = mine.all || change.all;
        if (!mine.all)
            mine.ids.insert(change.ids.begin(), change.ids.end());
    }
    // Only the first relevant change of a turn queues a call; later ones are merged into m_pending
    // and wait for that call.
    if (!relevant || m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // refresh and runPending clear m_scheduled, so a queued call that a refresh has
            // already served does nothing.
            if (m_scheduled)
                runPending();
        },
        Qt::QueuedConnection);
}

void LiveQueryBase::runPending() {
    m_scheduled = false;
    ChangeSet changes;
    // Swapping empties m_pending before the run, so changes reported during the run are kept for
    // the next one.
    changes.swap(m_pending);
    try {
        run(changes);
        m_error.clear();
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        qWarning().noquote() << "[LiveQuery]" << m_error;
        Q_EMIT failed(m_error);
        return;
    }
    Q_EMIT updated();
}

} // namespace taktora
