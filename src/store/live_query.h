#pragma once
#include "store/database.h"

#include <functional>
#include <QObject>
#include <set>
#include <string>

namespace taktora {

// A query whose result is delivered again after every committed write to one
// of its tables. Re-runs are coalesced to once per event-loop turn.
// A live query has no QObject parent: the objects that read it own it through
// a smart pointer, and connect with themselves as context, never a bare lambda.
class LiveQueryBase : public QObject {
    Q_OBJECT
public:
    LiveQueryBase(Database& db, std::set<std::string> tables);
    // Runs the query now with everything counted as changed.
    void refresh();
    // The message of the last failed run; empty after a good one.
    QString error() const { return m_error; }

Q_SIGNALS:
    void updated();
    void failed(const QString& message);

protected:
    // Computes the new result; `changes` holds what was written since the last run.
    virtual void run(const ChangeSet& changes) = 0;
    Database& m_db;

private:
    void onChanged(const ChangeSet& changes);
    void runPending();

    std::set<std::string> m_tables;
    ChangeSet m_pending;
    bool m_scheduled = false;
    QString m_error;
};

template <class T> class LiveQuery : public LiveQueryBase {
public:
    using Query = std::function<T(Database&, const ChangeSet&)>;

    // The first result is computed at once.
    LiveQuery(Database& db, std::set<std::string> tables, Query query)
        : LiveQueryBase(db, std::move(tables)), m_query(std::move(query)) {
        refresh();
    }
    const T& result() const { return m_result; }

protected:
    void run(const ChangeSet& changes) override { m_result = m_query(m_db, changes); }

private:
    Query m_query;
    T m_result{};
};

} // namespace taktora
