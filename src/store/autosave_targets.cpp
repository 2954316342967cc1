#include "store/autosave_targets.h"

#include "store/database.h"

namespace taktora {
namespace {
const std::string kTable = "autosaveHandles";
}

void setAutosaveTarget(Database& db, Id sessionId, const QString& folder) {
    const Json record{{"sessionId", sessionId}, {"handle", folder.toStdString()}};
    db.transaction({kTable}, [&] {
        if (!db.update(kTable, sessionId, record))
            db.insert(kTable, record);
    });
}

std::optional<QString> autosaveTarget(Database& db, Id sessionId) {
    const auto record = db.get(kTable, sessionId);
    if (!record)
        return std::nullopt;
    const auto handle = record->find("handle");
    if (handle == record->end() || !handle->is_string() || handle->get<std::string>().empty())
        return std::nullopt;
    return QString::fromStdString(handle->get<std::string>());
}

void removeAutosaveTarget(Database& db, Id sessionId) {
    db.remove(kTable, sessionId);
}

std::vector<Id> autosaveTargetSessions(Database& db) {
    std::vector<Id> ids;
    for (const Json& record : db.all(kTable))
        ids.push_back(record.at("sessionId").get<Id>());
    return ids;
}

} // namespace taktora
