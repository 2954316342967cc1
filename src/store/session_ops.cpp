/*
 * Session writes. createSession inserts a cleaned header with both timestamps. updateSession is
 * the single edit path: it reads the record first, cleans name fields, stamps `updatedAt`, writes
 * and logs. The typed setters build their change JSON with codec helpers and pass it to
 * updateSession. deleteSession removes the session and its dependent rows in one transaction and
 * logs the deletion.
 */
#include "store/session_ops.h"

#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/record_codec.h"
#include "store/text_clean.h"

namespace taktora {

Id createSession(Database& db, const NewSession& fields) {
    // All four header texts are cleaned, the date to 10 characters and the other three to 100.
    const Json cleaned =
        sessionHeaderChanges({cleanText(fields.process, kNameLimit), cleanText(fields.date, kDateLimit),
                              cleanText(fields.employee, kNameLimit), cleanText(fields.coach, kNameLimit)});
    Json record = cleaned;
    const auto now = nowMs();
    record["createdAt"] = now;
    record["updatedAt"] = now;
    const Id id = db.insert("sessions", record);
    // Keys are never reused, but steps restored or imported under this id must not attach.
    db.removeWhere("steps", "sessionId", id);
    // The creation entry holds the cleaned fields without the timestamps.
    logChange(db, "session", id, "create", nullptr, cleaned);
    return id;
}

bool updateSession(Database& db, Id id, const Json& changes) {
    const auto before = db.get("sessions", id);
    if (!before)
        return false;
    Json cleaned = Json::object();
    for (const auto& [name, value] : changes.items()) {
        // A caller's `id` or `updatedAt` is ignored, so the key cannot change and the timestamp
        // always comes from nowMs.
        if (name == "id" || name == "updatedAt")
            continue;
        const bool nameField = name == "prozess" || name == "mitarbeiter" || name == "coach";
        // Only non-empty strings in the three name fields are cleaned; empty strings, non-strings
        // and every other field are stored as given.
        if (nameField && value.is_string() && !value.get_ref<const std::string&>().empty())
            cleaned[name] = toStd(cleanText(toQString(value.get<std::string>()), kNameLimit));
        else
            cleaned[name] = value;
    }
    Json write = cleaned;
    write["updatedAt"] = nowMs();
    db.update("sessions", id, write);
    // The audit entry gets the cleaned changes without `updatedAt`.
    logChange(db, "session", id, "update", *before, cleaned);
    return true;
}

bool renameSession(Database& db, Id id, const QString& name) {
    return updateSession(db, id, sessionNameChange(name));
}

bool updateSessionHeader(Database& db, Id id, const SessionHeader& header) {
    // The date is cleaned here because updateSession does not treat it as a name field; the names
    // are cleaned there when they are non-empty.
    return updateSession(db, id,
                         sessionHeaderChanges({header.process, cleanText(header.date, kDateLimit),
                                               header.employee, header.coach}));
}

bool setCostSetting(Database& db, Id id, CostSetting setting, std::optional<double> value) {
    return updateSession(db, id, costSettingChange(setting, value));
}

bool setTargetTakt(Database& db, Id id, std::optional<double> seconds) {
    return updateSession(db, id, targetTaktChange(seconds));
}

bool setRecordingNames(Database& db, Id id, const QStringList& names) {
    return updateSession(db, id, recordingNamesChange(names));
}

bool setAllowance(Database& db, Id id, std::optional<double> percent) {
    return updateSession(db, id, allowanceChange(percent));
}

bool setAccuracy(Database& db, Id id, std::optional<double> percent) {
    return updateSession(db, id, accuracyChange(percent));
}

void deleteSession(Database& db, Id id) {
    // Read before the transaction so the log can hold the old record; if the session is absent,
    // the logged `before` is null.
    const auto before = db.get("sessions", id);
    db.transaction({"sessions", "steps", "mudaTags", "reflections", "sessionNotes", "chartConfigs"}, [&] {
        // Dependent rows go first and the session row last, all inside the one transaction over
        // the listed tables.
        db.removeWhere("mudaTags", "sessionId", id);
        db.removeWhere("reflections", "sessionId", id);
        db.removeWhere("sessionNotes", "sessionId", id);
        db.removeWhere("chartConfigs", "sessionId", id);
        db.removeWhere("steps", "sessionId", id);
        db.remove("sessions", id);
    });
    logChange(db, "session", id, "delete", before ? *before : Json(nullptr));
}

} // namespace taktora
