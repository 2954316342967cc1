#pragma once
#include "store/database.h"
#include "store/records.h"

#include <functional>
#include <map>
#include <QObject>
#include <string>

namespace taktora::exchange {

// Turns the store's committed changes into the sessions whose automatic copy
// is out of date: a session's own changes, and those of its steps, waste
// tags, reflections, notes and linked calculator scenarios (created, changed
// or deleted). For a record that moved or vanished, the session it belonged
// to before the change counts too, so it keeps the owner of every such record.
class AutosaveWatch : public QObject {
public:
    AutosaveWatch(Database& db, std::function<void(Id)> schedule);

private:
    void onChanged(const ChangeSet& changes);
    void followTable(const std::string& table, const TableChange& change);

    Database& m_db;
    std::function<void(Id)> m_schedule;
    std::map<std::string, std::map<Id, Id>> m_owners; // table -> record id -> session id
};

} // namespace taktora::exchange
