#include "store/audit.h"

#include "store/clock.h"
#include "store/database.h"

#include <QDebug>

namespace taktora {

bool removeLogged(Database& db, const std::string& table, const std::string& entityType, Id id) {
    const auto before = db.get(table, id);
    if (!before)
        return false;
    db.remove(table, id);
    logChange(db, entityType, id, "delete", *before);
    return true;
}

void logChange(Database& db, const std::string& entityType, Id entityId, const std::string& action,
               const Json& before, const Json& after) {
    try {
        Json entry = Json::object();
        entry["entityType"] = entityType;
        entry["entityId"] = entityId;
        entry["action"] = action;
        if (!before.is_null())
            entry["before"] = before;
        if (!after.is_null())
            entry["after"] = after;
        entry["timestamp"] = nowMs();
        db.insert("auditLog", entry);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Audit] Failed to log:" << e.what();
    }
}

} // namespace taktora
