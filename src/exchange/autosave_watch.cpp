#include "exchange/autosave_watch.h"

#include "store/autosave_targets.h"
#include "store/session_owners.h"

#include <QDebug>
#include <set>

namespace taktora::exchange {
namespace {
const char* const kOwnedTables[] = {"steps", "mudaTags", "reflections", "sessionNotes", "calcSnapshots"};
}

AutosaveWatch::AutosaveWatch(Database& db, std::function<void(Id)> schedule)
    : m_db(db), m_schedule(std::move(schedule)) {
    for (const char* table : kOwnedTables)
        m_owners[table] = owningSessions(db, table);
    connect(&db, &Database::changed, this, [this](const ChangeSet& changes) { onChanged(changes); });
}

void AutosaveWatch::onChanged(const ChangeSet& changes) {
    try {
        if (const auto it = changes.find("sessions"); it != changes.end()) {
            if (it->second.all) {
                // A restore: every target now serves the restored session of its id.
                for (Id sessionId : autosaveTargetSessions(m_db))
                    m_schedule(sessionId);
            } else {
                for (Id sessionId : it->second.ids)
                    m_schedule(sessionId);
            }
        }
        for (const char* table : kOwnedTables)
            if (const auto it = changes.find(table); it != changes.end())
                followTable(table, it->second);
    } catch (const std::exception& e) {
        // Background work never interrupts the user.
        qWarning().noquote() << "[Autosave] Cannot follow a change:" << e.what();
    }
}

void AutosaveWatch::followTable(const std::string& table, const TableChange& change) {
    std::map<Id, Id>& owners = m_owners[table];
    std::set<Id> touched;
    if (change.all) {
        // A restore or full deletion: only sessions with a folder can be out of
        // date on disk, and there may be thousands of others.
        owners = owningSessions(m_db, table);
        for (Id sessionId : autosaveTargetSessions(m_db))
            touched.insert(sessionId);
    } else {
        for (Id id : change.ids) {
            if (const auto before = owners.find(id); before != owners.end()) {
                touched.insert(before->second);
                owners.erase(before);
            }
            if (const auto now = owningSession(m_db, table, id)) {
                touched.insert(*now);
                owners[id] = *now;
            }
        }
    }
    for (Id sessionId : touched)
        m_schedule(sessionId);
}

} // namespace taktora::exchange
