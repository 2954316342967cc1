/*
 * Finds the session that owns a record. For steps, waste tags, reflections and notes it reads the
 * generated `sessionId` column through SQL. Calculator snapshots keep the link nested at
 * `state.linkedSessionId`, so it is taken from the parsed document. hasOwningSession gates both
 * lookups; every other table gets nullopt or an empty map.
 */
#include "store/session_owners.h"

#include "store/database.h"
#include "store/index_name.h"

namespace taktora {
namespace {

bool isSnapshots(const std::string& table) {
    return table == "calcSnapshots";
}

std::optional<Id> ownerOf(const std::string& table, const Json& record) {
    const Json* holder = &record;
    // A snapshot without an object-valued `state` has no owner.
    if (isSnapshots(table)) {
        const auto state = record.find("state");
        if (state == record.end() || !state->is_object())
            return std::nullopt;
        holder = &*state;
    }
    const auto it = holder->find(isSnapshots(table) ? "linkedSessionId" : "sessionId");
    // Only integer ids count; a missing id or a non-integer number means no owner.
    if (it == holder->end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<Id>();
}

} // namespace

bool hasOwningSession(const std::string& table) {
    return table == "steps" || table == "mudaTags" || table == "reflections" || table == "sessionNotes" ||
           isSnapshots(table);
}

std::optional<Id> owningSession(Database& db, const std::string& table, Id id) {
    if (!hasOwningSession(table))
        return std::nullopt;
    if (isSnapshots(table)) {
        const auto record = db.get(table, id);
        return record ? ownerOf(table, *record) : std::nullopt;
    }
    // Called on every tap: the generated column answers without parsing the step's times.
    auto& st =
        db.statement("SELECT sessionId FROM " + table + " WHERE id = ?1 AND typeof(sessionId) = 'integer'");
    st.bind(1, id);
    std::optional<Id> owner;
    if (st.step())
        owner = st.int64(0);
    st.reset();
    return owner;
}

std::map<Id, Id> owningSessions(Database& db, const std::string& table) {
    std::map<Id, Id> owners;
    if (!hasOwningSession(table))
        return owners;
    if (isSnapshots(table)) {
        for (const Json& record : db.all(table))
            if (const auto owner = ownerOf(table, record))
                owners.emplace(record.at("id").get<Id>(), *owner);
        return owners;
    }
    // Read from the index alone: SQLite would otherwise scan the table and take
    // every document apart (steps carry all their times).
    auto& st = db.statement("SELECT id, sessionId FROM " + table + " INDEXED BY " +
                            sql::quoteIdent(indexName(table, {"sessionId"})) +
                            " WHERE sessionId IS NOT NULL AND typeof(sessionId) = 'integer'");
    while (st.step())
        owners.emplace(st.int64(0), st.int64(1));
    st.reset();
    return owners;
}

} // namespace taktora
