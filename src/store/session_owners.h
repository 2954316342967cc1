#pragma once
#include "store/records.h"

#include <map>
#include <optional>
#include <string>

namespace taktora {

class Database;

// The session a record hangs on: the `sessionId` of a step, waste tag,
// reflection or note, the linked recording of a calculator snapshot. Other
// tables have no owner. Used to follow a session's data through changes.
bool hasOwningSession(const std::string& table);
std::optional<Id> owningSession(Database& db, const std::string& table, Id id);
// Record id -> owning session of every record of `table` that has one.
std::map<Id, Id> owningSessions(Database& db, const std::string& table);

} // namespace taktora
