/*
 * Declares every schema version from 1 to kSchemaVersion as a full table list plus an optional
 * upgrade step. buildHistory grows one list and copies it into each version, so a version's tables
 * are the previous version's tables plus any additions. schemaHistory builds the list once;
 * schemaAt maps a version number starting at 1 to its entry, and currentTables and tableSpec read
 * the entry for kSchemaVersion. Upgrade steps rewrite stored records through Database and put
 * preference writes in UpgradeEffects::afterCommit, to run after the commit.
 */
#include "store/schema.h"

#include "store/database.h"
#include "store/error.h"
#include "store/json.h"
#include "store/preferences.h"

#include <algorithm>
#include <set>

namespace taktora {

// Collects the distinct fields of all indexes in first-seen order. For steps, {sessionId}, {nr}
// and {sessionId, nr} give sessionId, nr.
std::vector<std::string> TableSpec::indexedFields() const {
    std::vector<std::string> out;
    for (const auto& index : indexes)
        for (const auto& field : index)
            if (std::find(out.begin(), out.end(), field) == out.end())
                out.push_back(field);
    return out;
}

namespace {

using Tables = std::vector<TableSpec>;

TableSpec sessions() {
    return {"sessions", {{"aufnahmedatum"}, {"prozess"}, {"createdAt"}}};
}
TableSpec steps() {
    return {"steps", {{"sessionId"}, {"nr"}, {"sessionId", "nr"}}};
}
TableSpec calcSnapshots() {
    return {"calcSnapshots", {{"name"}, {"createdAt"}}};
}
TableSpec auditLog() {
    return {"auditLog", {{"entityType"}, {"entityId"}, {"action"}, {"timestamp"}}};
}
TableSpec stepTemplates() {
    return {"stepTemplates", {{"name"}, {"createdAt"}}};
}
TableSpec mudaTags() {
    return {"mudaTags", {{"sessionId"}, {"stepId"}, {"type"}, {"sessionId", "stepId"}}};
}
TableSpec reflectionsV6() {
    return {"reflections", {{"date"}, {"createdAt"}}};
}
TableSpec reflections() {
    return {"reflections", {{"date"}, {"sessionId"}, {"createdAt"}}};
}
TableSpec feedback() {
    return {"feedback", {{"rating"}, {"createdAt"}}};
}
TableSpec sessionNotes() {
    return {"sessionNotes", {{"sessionId"}, {"page"}, {"createdAt"}}};
}
TableSpec chartConfigs() {
    return {"chartConfigs", {{"sessionId"}, {"sortOrder"}, {"createdAt"}}};
}
TableSpec workflows() {
    return {"workflows", {{"name"}, {"parentWorkflowId"}, {"createdAt"}}};
}
TableSpec flowBlocks() {
    return {"flowBlocks",
            {{"workflowId"}, {"type"}, {"linkedSessionId"}, {"sortOrder"}, {"workflowId", "sortOrder"}}};
}
TableSpec flowEdges() {
    return {"flowEdges", {{"workflowId"}, {"sourceBlockId"}, {"targetBlockId"}}};
}
TableSpec autosaveHandles() {
    // No indexes, `sessionId` as the key and no auto-increment: one handle per session id.
    return {"autosaveHandles", {}, "sessionId", false};
}

// Version 4: `hancho` became `coach`.
void upgradeV4(Database& db, UpgradeEffects&) {
    // A missing or null `hancho` becomes an empty `coach`. The removal list then deletes `hancho`
    // from the stored record.
    for (Json s : db.all("sessions")) {
        Json changed = Json::object();
        const Json* hancho = s.contains("hancho") ? &s["hancho"] : nullptr;
        changed["coach"] = (hancho && !hancho->is_null()) ? *hancho : Json("");
        db.update("sessions", s["id"].get<Id>(), changed, {"hancho"});
    }
}

// Version 9: every step carries a list of archived recordings.
void upgradeV9(Database& db, UpgradeEffects&) {
    // Only steps that lack the field are written, so an existing list is never replaced.
    for (const Json& s : db.all("steps"))
        if (!s.contains("previousRecordings"))
            db.update("steps", s["id"].get<Id>(), Json{{"previousRecordings", Json::array()}});
}

// Version 10: sessions gained a calculator flag.
void upgradeV10(Database& db, UpgradeEffects&) {
    for (const Json& s : db.all("sessions"))
        if (!s.contains("useCalculator"))
            db.update("sessions", s["id"].get<Id>(), Json{{"useCalculator", false}});
}

// Version 15: the calculator link moves from the sessions into a preference.
void upgradeV15(Database& db, UpgradeEffects& effects) {
    std::vector<Id> linked;
    // Ordered by id, so `linked.front()` is the lowest flagged session id: with sessions 3 and 7
    // flagged, the preference becomes "3". Only a boolean true counts as linked, but the field is
    // removed from every session that has it.
    for (const Json& s : db.orderedBy("sessions", "id")) {
        const Id id = s["id"].get<Id>();
        const auto it = s.find("useCalculator");
        if (it != s.end() && it->is_boolean() && it->get<bool>())
            linked.push_back(id);
        if (it != s.end())
            db.update("sessions", id, Json::object(), {"useCalculator"});
    }
    if (!linked.empty()) {
        Preferences* prefs = db.preferences();
        const Id first = linked.front();
        // The preference write waits for the commit. The pointer is checked inside, so a database
        // without preferences simply skips it.
        effects.afterCommit.push_back([prefs, first] {
            if (prefs)
                prefs->setValue(PrefKey::CalcLinkedSession, QString::number(first));
        });
    }
}

// Version 16: steps whose session no longer exists are removed.
void upgradeV16(Database& db, UpgradeEffects&) {
    std::set<Id> sessionIds;
    for (const Json& s : db.all("sessions"))
        sessionIds.insert(s["id"].get<Id>());
    for (const Json& step : db.all("steps")) {
        const auto it = step.find("sessionId");
        // A step is kept only when its `sessionId` is an integer naming an existing session; a
        // missing, non-integer or dangling id removes it.
        const bool owned = it != step.end() && it->is_number_integer() && sessionIds.count(it->get<Id>());
        if (!owned)
            db.remove("steps", step["id"].get<Id>());
    }
}

std::vector<SchemaVersion> buildHistory() {
    std::vector<SchemaVersion> h;
    Tables t = {sessions(), steps()};
    h.push_back({1, t, nullptr});
    t.push_back(calcSnapshots());
    h.push_back({2, t, nullptr});
    t.push_back(auditLog());
    h.push_back({3, t, nullptr});
    h.push_back({4, t, upgradeV4});
    t.push_back(stepTemplates());
    h.push_back({5, t, nullptr});
    t.push_back(mudaTags());
    t.push_back(reflectionsV6());
    h.push_back({6, t, nullptr});
    // `reflectionsV6` was the last entry pushed; replacing `back()` adds the `sessionId` index
    // while keeping the table's place in the order.
    t.back() = reflections();
    h.push_back({7, t, nullptr});
    t.push_back(feedback());
    h.push_back({8, t, nullptr});
    // Versions 9, 10, 12, 15, 16, 17 and 19 repeat the previous table list; some of them only
    // carry an upgrade step.
    h.push_back({9, t, upgradeV9});
    h.push_back({10, t, upgradeV10});
    t.push_back(sessionNotes());
    h.push_back({11, t, nullptr});
    h.push_back({12, t, nullptr});
    t.push_back(chartConfigs());
    h.push_back({13, t, nullptr});
    t.push_back(workflows());
    t.push_back(flowBlocks());
    t.push_back(flowEdges());
    h.push_back({14, t, nullptr});
    h.push_back({15, t, upgradeV15});
    h.push_back({16, t, upgradeV16});
    h.push_back({17, t, nullptr});
    t.push_back(autosaveHandles());
    h.push_back({18, t, nullptr});
    h.push_back({19, t, nullptr});
    return h;
}

} // namespace

const std::vector<SchemaVersion>& schemaHistory() {
    // A function-local static: built on first use, with initialisation the language guarantees to
    // run once.
    static const std::vector<SchemaVersion> history = buildHistory();
    return history;
}

const SchemaVersion& schemaAt(int version) {
    const auto& h = schemaHistory();
    // Versions start at 1, so version 19 is `h[18]`; 0, negatives and numbers past the end throw.
    if (version < 1 || version > int(h.size()))
        throw Error("Unknown schema version " + std::to_string(version));
    return h[size_t(version - 1)];
}

const std::vector<TableSpec>& currentTables() {
    static const std::vector<TableSpec> tables = [] {
        // Backup order: sessions, steps, then the rest as the history added them.
        return schemaAt(kSchemaVersion).tables;
    }();
    return tables;
}

const TableSpec& tableSpec(const std::string& name) {
    // Linear search over the current tables; a name absent from the current schema throws.
    for (const auto& t : currentTables())
        if (t.name == name)
            return t;
    throw Error("Unknown table " + name);
}

} // namespace taktora
