#include "store/step_ops.h"

#include "store/audit.h"
#include "store/database.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/text_clean.h"

namespace taktora {

Id addStep(Database& db, Id sessionId, int nr, const QString& name) {
    Json record = Json::object();
    record["sessionId"] = sessionId;
    record["nr"] = nr;
    record["name"] = toStd(cleanText(name, kNameLimit));
    record["measurements"] = emptySlots(kNewStepSlots);
    record["previousRecordings"] = Json::array();
    const Id id = db.insert("steps", record);
    logChange(db, "step", id, "create", nullptr,
              Json{{"sessionId", sessionId}, {"nr", nr}, {"name", record["name"]}});
    return id;
}

bool updateStep(Database& db, Id id, const Json& changes) {
    Json cleaned = Json::object();
    for (const auto& [name, value] : changes.items()) {
        if (name == "id")
            continue;
        if (name == "name" && value.is_string())
            cleaned[name] = toStd(cleanText(toQString(value.get<std::string>()), kNameLimit));
        else
            cleaned[name] = value;
    }
    if (!db.update("steps", id, cleaned))
        return false;
    logChange(db, "step", id, "update", nullptr, cleaned);
    return true;
}

bool setMeasurement(Database& db, Id stepId, int cycle, const std::optional<Measurement>& value) {
    if (cycle < 0)
        throw Error(std::string("A cycle number cannot be negative"));
    Json measurements;
    bool found = false;
    db.transaction({"steps"}, [&] {
        auto& read = db.statement("SELECT doc FROM \"steps\" WHERE \"id\" = ?1");
        read.bind(1, stepId);
        if (!read.step())
            return;
        Json doc = Json::parse(read.text(0));
        read.reset();
        found = true;
        Json& list = doc["measurements"];
        if (!list.is_array())
            list = Json::array();
        while (list.size() <= size_t(cycle))
            list.push_back(nullptr);
        list[size_t(cycle)] = measurementToJson(value);
        auto& write = db.statement("UPDATE \"steps\" SET doc = ?2 WHERE \"id\" = ?1");
        write.bind(1, stepId).bind(2, doc.dump());
        db.countWrite();
        write.run();
        db.noteChange("steps", stepId);
        measurements = std::move(list);
    });
    if (found)
        logChange(db, "step", stepId, "update", nullptr, Json{{"measurements", std::move(measurements)}});
    return found;
}

void deleteStep(Database& db, Id id) {
    const auto before = db.get("steps", id);
    db.transaction({"steps", "mudaTags"}, [&] {
        db.removeWhere("mudaTags", "stepId", id);
        db.remove("steps", id);
    });
    logChange(db, "step", id, "delete", before ? *before : Json(nullptr));
}

} // namespace taktora
