#pragma once
#include "store/json.h"
#include "store/records.h"

#include <string>

namespace taktora {

class Database;

// Writes one audit entry with the current time. Never fails towards the
// caller: an error goes to the diagnostic log as "[Audit] Failed to log:".
// A null `before` or `after` is left out of the entry.
void logChange(Database& db, const std::string& entityType, Id entityId, const std::string& action,
               const Json& before = nullptr, const Json& after = nullptr);

// Deletes one record of `table` and logs the delete with the record as it
// was. False when there is no such record.
bool removeLogged(Database& db, const std::string& table, const std::string& entityType, Id id);

} // namespace taktora
