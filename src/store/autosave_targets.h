#pragma once
#include "store/records.h"

#include <optional>
#include <QString>
#include <vector>

namespace taktora {

class Database;

// The folder chosen for a session's automatic saves (table `autosaveHandles`).
// At most one per session; choosing again replaces it. Targets outlive the
// session they name and every restore.
void setAutosaveTarget(Database& db, Id sessionId, const QString& folder);
std::optional<QString> autosaveTarget(Database& db, Id sessionId);
void removeAutosaveTarget(Database& db, Id sessionId);
// Every session id that has a target, ascending.
std::vector<Id> autosaveTargetSessions(Database& db);

} // namespace taktora
