/*
 * Edits the step records of a recording, each stored as a JSON document in the "steps" table, and
 * writes an audit entry through logChange for each edit. The typed setters build a change object
 * and pass it to updateStep, which drops the key, cleans names and logs. setMeasurement patches
 * one slot in SQL and falls back to reading, growing and rewriting the list. Deleting, restoring
 * and replacing steps also deal with the "mudaTags" rows that refer to a step through stepId.
 */
#include "store/step_ops.h"

#include "store/audit.h"
#include "store/database.h"
#include "store/error.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/text_clean.h"

#include <QStringList>

namespace taktora {

namespace {

// The name is cleaned to kNameLimit. The measurements start as kNewStepSlots (5) empty slots, and
// previousRecordings starts empty.
Json newStepRecord(Id sessionId, int nr, const QString& name) {
    Json record = Json::object();
    record["sessionId"] = sessionId;
    record["nr"] = nr;
    record["name"] = toStd(cleanText(name, kNameLimit));
    record["measurements"] = emptySlots(kNewStepSlots);
    record["previousRecordings"] = Json::array();
    return record;
}

// The audit summary of a new step keeps only sessionId, nr and name, not the empty slots.
Json createdEntry(const Json& record) {
    return Json{{"sessionId", record["sessionId"]}, {"nr", record["nr"]}, {"name", record["name"]}};
}

} // namespace

Id addStep(Database& db, Id sessionId, int nr, const QString& name) {
    const Json record = newStepRecord(sessionId, nr, name);
    const Id id = db.insert("steps", record);
    logChange(db, "step", id, "create", nullptr, createdEntry(record));
    return id;
}

bool updateStep(Database& db, Id id, const Json& changes) {
    Json cleaned = Json::object();
    for (const auto& [name, value] : changes.items()) {
        // The key is never taken from a change object, so an update cannot move a record to
        // another id.
        if (name == "id")
            continue;
        // Only a string name is cleaned; values of any other type or field are written as given.
        if (name == "name" && value.is_string())
            cleaned[name] = toStd(cleanText(toQString(value.get<std::string>()), kNameLimit));
        else
            cleaned[name] = value;
    }
    // A false from db.update means no such step exists, and then no audit entry is written.
    if (!db.update("steps", id, cleaned))
        return false;
    logChange(db, "step", id, "update", nullptr, cleaned);
    return true;
}

bool renameStep(Database& db, Id id, const QString& name) {
    // Goes through updateStep, so the same key filtering, name cleaning and logging apply.
    return updateStep(db, id, stepNameChange(name));
}

bool setStepNumber(Database& db, Id id, int nr) {
    return updateStep(db, id, stepNumberChange(nr));
}

bool setStepTimes(Database& db, Id id, const MeasurementList& current,
                  const std::optional<std::vector<MeasurementList>>& archives) {
    Json changes = stepTimesChange(current);
    // Without archives, previousRecordings is left as stored. With them, update() merges both
    // change objects into one write.
    if (archives)
        changes.update(stepArchivesChange(*archives));
    return updateStep(db, id, changes);
}

bool setMeasurement(Database& db, Id stepId, int cycle, const std::optional<Measurement>& value) {
    // A negative cycle throws here, while setMeasurementExcluded answers false for one.
    if (cycle < 0)
        throw Error("A cycle number cannot be negative");
    const Json slot = measurementToJson(value);
    // The slot is serialised once, bound as text and passed through SQL json(), so it is stored as
    // JSON and not as a quoted string.
    const std::string slotText = slot.dump();
    bool found = false;
    // The step write and its audit entry share one commit: a tap costs one disk write.
    db.transaction({"steps", "auditLog"}, [&] {
        // Within the stored list only this slot changes; SQLite edits the document in place.
        auto& write =
            db.statement("UPDATE \"steps\" SET doc = json_set(doc, '$.measurements[' || ?2 || ']', json(?3)) "
                         "WHERE \"id\" = ?1 AND json_type(doc, '$.measurements') = 'array' "
                         "AND json_array_length(doc, '$.measurements') > ?2");
        // ?2 is joined into the path, so cycle 3 gives '$.measurements[3]'. The length test lets
        // the statement touch only an existing slot, never add one.
        write.bind(1, stepId).bind(2, std::int64_t(cycle)).bind(3, slotText);
        db.countWrite();
        write.run();
        // One changed row means the step exists and already has that slot. The raw statement
        // bypassed db.update, so the change is reported to the Database with noteChange.
        if (db.changes() == 1) {
            found = true;
            db.noteChange("steps", stepId);
        } else if (const auto stored = db.get("steps", stepId)) {
            // Beyond the end of the list (or no list yet): grow it with empty slots.
            found = true;
            // Example: a list of 5 slots and cycle 7 grows to 8 entries, slots 5 and 6 are null
            // and slot 7 holds the value. A stored value that is not an array starts over as an
            // empty list.
            Json list = stored->value("measurements", Json::array());
            if (!list.is_array())
                list = Json::array();
            while (list.size() <= size_t(cycle))
                list.push_back(nullptr);
            list[size_t(cycle)] = slot;
            db.update("steps", stepId, Json{{"measurements", std::move(list)}});
        }
        // The entry is written only when the step exists, inside the same transaction as the
        // write.
        if (found)
            logChange(db, "step", stepId, "update", nullptr,
                      Json{{"measurementIndex", cycle}, {"measurement", slot}});
    });
    return found;
}

bool setMeasurementExcluded(Database& db, Id stepId, int cycle, bool excluded) {
    // There is no audit entry and no write for a negative cycle.
    if (cycle < 0)
        return false;
    const auto stored = db.get("steps", stepId);
    if (!stored)
        return false;
    const auto list = stored->find("measurements");
    if (list == stored->end() || !list->is_array() || size_t(cycle) >= list->size())
        return false;
    auto slot = measurementFromJson((*list)[size_t(cycle)]);
    // An empty slot decodes to no measurement, so there is no time to mark and the call answers
    // false.
    if (!slot)
        return false;
    slot->excluded = excluded;
    // The whole slot is written again with only the flag changed, so the audit entry holds the
    // full new slot.
    return setMeasurement(db, stepId, cycle, slot);
}

bool setStepRating(Database& db, Id id, std::optional<double> percent) {
    return updateStep(db, id, stepRatingChange(percent));
}

bool setValueCategory(Database& db, Id stepId, const std::optional<QString>& category) {
    // nullopt skips this check; only a given text must be one of the three.
    static const QStringList known = {QStringLiteral("value"), QStringLiteral("necessary"),
                                      QStringLiteral("waste")};
    if (category && !known.contains(*category))
        throw Error(QStringLiteral("Unknown value category: %1").arg(*category));
    const Json change = valueCategoryChange(category);
    bool found = false;
    // One transaction with its audit entry, so that an undo of it is one too.
    db.transaction({"steps", "auditLog"}, [&] {
        // A cleared category leaves the field absent, as on a step never classified.
        found = category ? db.update("steps", stepId, change)
                         : db.update("steps", stepId, Json::object(), {valueCategoryField()});
        if (found)
            logChange(db, "step", stepId, "update", nullptr, change);
    });
    return found;
}

void deleteStep(Database& db, Id id) {
    // The old document is read first so the delete entry can hold it; it is null when the step did
    // not exist.
    const auto before = db.get("steps", id);
    db.transaction({"steps", "mudaTags"}, [&] {
        // The waste tags go in the same transaction as the step, so no tag is left with a stepId
        // of a removed step.
        db.removeWhere("mudaTags", "stepId", id);
        db.remove("steps", id);
    });
    logChange(db, "step", id, "delete", before ? *before : Json(nullptr));
}

std::optional<Step> readStep(Database& db, Id id) {
    const auto stored = db.get("steps", id);
    if (!stored)
        return std::nullopt;
    return stepFromJson(*stored);
}

void restoreStep(Database& db, const Step& step, const std::vector<MudaTag>& tags) {
    db.transaction({"steps", "mudaTags", "auditLog"}, [&] {
        // A step without its session would be an orphan no screen shows.
        if (!db.get("sessions", step.sessionId))
            throw Error(QStringLiteral("Recording %1 no longer exists").arg(step.sessionId));
        if (db.get("steps", step.id))
            throw Error(QStringLiteral("Step %1 exists already").arg(step.id));
        const Json record = stepToJson(step);
        // The record from stepToJson is inserted under step.id, which the check above has shown to
        // be free.
        db.insert("steps", record);
        logChange(db, "step", step.id, "create", nullptr, record);
        for (const MudaTag& tag : tags) {
            if (db.get("mudaTags", tag.id))
                throw Error(QStringLiteral("Waste tag %1 exists already").arg(tag.id));
            // The audit entry gets the tag fields without the key, while the inserted copy carries
            // tag.id so the tag comes back under its own id.
            Json fields = mudaTagToJson(tag);
            Json withKey = fields;
            withKey["id"] = tag.id;
            db.insert("mudaTags", withKey);
            logChange(db, "mudaTag", tag.id, "create", nullptr, fields);
        }
    });
}

std::vector<Id> replaceSteps(Database& db, Id sessionId, const QStringList& names) {
    // The old steps are read before the transaction, both to delete them and to log them
    // afterwards.
    const std::vector<Json> old = db.where("steps", "sessionId", sessionId);
    std::vector<Json> created;
    std::vector<Id> ids;
    db.transaction({"steps", "mudaTags"}, [&] {
        for (const Json& step : old) {
            // A document without an id yields 0.
            const Id id = step.value("id", Id(0));
            db.removeWhere("mudaTags", "stepId", id);
            db.remove("steps", id);
        }
        // Steps are numbered by position: names {"Pick", "Place"} give nr 0 and nr 1.
        for (int nr = 0; nr < names.size(); ++nr) {
            created.push_back(newStepRecord(sessionId, nr, names[nr]));
            // The new records are kept so they can be logged after the transaction with the same
            // index as their ids.
            ids.push_back(db.insert("steps", created.back()));
        }
    });
    // Logged once the steps are in: an entry never tells of a change that was rolled back.
    for (const Json& step : old)
        logChange(db, "step", step.value("id", Id(0)), "delete", step);
    for (std::size_t i = 0; i < ids.size(); ++i)
        logChange(db, "step", ids[i], "create", nullptr, createdEntry(created[i]));
    return ids;
}

} // namespace taktora
