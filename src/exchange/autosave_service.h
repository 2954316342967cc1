#pragma once
#include "exchange/autosave_status.h"
#include "exchange/autosave_timers.h"
#include "exchange/autosave_writer.h"
#include "store/records.h"

#include <map>
#include <memory>
#include <optional>
#include <QObject>
#include <QString>
#include <set>

namespace taktora {
class Database;
}

namespace taktora::exchange {

class AutosaveWatch;

// Writes a session into the folder chosen for it, a quiet period after its
// last change. One object for the whole run. Per session at most one save
// runs at a time: a quiet period that ends during a save runs one more save
// right after it, so the last file always holds the last change. Statuses
// live in memory only.
class AutosaveService : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietPeriodMs = 1500;

    // Without timers or writer: Qt timers and a worker-thread writer.
    explicit AutosaveService(Database& db, std::unique_ptr<AutosaveTimers> timers = {},
                             std::unique_ptr<AutosaveWriter> writer = {}, QObject* parent = nullptr);
    ~AutosaveService() override;

    // The run's service, for pages; null where the program installed none.
    static AutosaveService* instance();
    static void setInstance(AutosaveService* service);

    Database& database() const { return m_db; }

    // (Re)starts the session's quiet period; Save follows when it ends.
    void schedule(Id sessionId);
    // Writes the session's file now, when it has a target.
    void save(Id sessionId);

    void setTarget(Id sessionId, const QString& folder);
    std::optional<QString> target(Id sessionId) const;
    bool isConfigured(Id sessionId) const { return target(sessionId).has_value(); }
    AutosaveStatus status(Id sessionId) const;
    bool hasPendingSave(Id sessionId) const { return m_pending.count(sessionId) > 0; }

    // Follows the store's changes from now on; a second call does nothing.
    void watchStore();
    // Ends every quiet period at once and waits until every file is written:
    // nothing the user changed is lost when the program closes.
    void flush();

Q_SIGNALS:
    // Every change of a session's status.
    void statusChanged(taktora::Id sessionId);

private:
    void quietPeriodEnded(Id sessionId);
    void finished(Id sessionId, const AutosaveWriteResult& result);
    void fail(Id sessionId, const QString& message);
    void setStatus(Id sessionId, AutosaveStatus status);

    Database& m_db;
    std::unique_ptr<AutosaveTimers> m_timers;
    std::unique_ptr<AutosaveWriter> m_writer;
    std::unique_ptr<AutosaveWatch> m_watch;
    std::map<Id, AutosaveStatus> m_status;
    std::set<Id> m_pending; // quiet period running
    std::set<Id> m_saving;  // a write on its way
    std::set<Id> m_again;   // a quiet period ended during the write
};

} // namespace taktora::exchange
