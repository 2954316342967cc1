/*
 * Reads reflections for list screens. load runs a cached prepared statement and reuses parsed
 * records from a per-query cache for every id that the ChangeSet does not name. It parses the
 * other rows from their stored JSON, then replaces the cache with exactly the rows returned. watch
 * wraps load in a LiveQuery on "reflections" and keeps the cache in a shared_ptr that the lambda
 * captures, so the cache lives as long as the query. The one-off reads pass a fresh cache and an
 * empty change set, so every row is parsed.
 */
#include "store/reflection_queries.h"

#include "store/database.h"
#include "store/reflection_codec.h"

#include <unordered_map>

namespace taktora {
namespace {

const char* const kAllInOrder = "SELECT \"id\", doc FROM \"reflections\" ORDER BY \"date\" DESC, \"id\" DESC";
const char* const kOfSessionInOrder = "SELECT \"id\", doc FROM \"reflections\" WHERE \"sessionId\" = ?1 "
                                      "ORDER BY \"createdAt\" DESC, \"id\" DESC";

// Parsed records kept between runs of one live query: only entries written
// since the last run are parsed again.
struct ReflectionCache {
    std::unordered_map<Id, ReflectionPtr> byId;
};

ReflectionList load(Database& db, const char* sqlText, Id sessionId, ReflectionCache& cache,
                    const ChangeSet& changes) {
    // A change to the whole table clears the cache; named ids are erased, so those rows are parsed
    // again below.
    if (const auto it = changes.find("reflections"); it != changes.end()) {
        if (it->second.all)
            cache.byId.clear();
        for (Id id : it->second.ids)
            cache.byId.erase(id);
    }
    auto& st = db.statement(sqlText);
    // Only the per-session statement has a `?1` parameter; id 0 selects the all-rows statement,
    // which is run without a bind.
    if (sessionId != 0)
        st.bind(1, sessionId);
    ReflectionList out;
    std::unordered_map<Id, ReflectionPtr> next;
    try {
        while (st.step()) {
            const Id id = st.int64(0);
            ReflectionPtr r;
            // A hit shares the existing pointer, so an unchanged record keeps its identity across
            // runs.
            if (const auto hit = cache.byId.find(id); hit != cache.byId.end()) {
                r = hit->second;
            } else {
                auto parsed = std::make_shared<Reflection>(reflectionFromJson(Json::parse(st.text(1))));
                // The stored document lacks its key, so the id comes from the row's first column.
                parsed->id = id;
                r = std::move(parsed);
            }
            next.emplace(id, r);
            out.push_back(std::move(r));
        }
    } catch (...) {
        // The statement is reset before rethrowing so it can be reused. The cache is not swapped,
        // so entries invalidated above stay out.
        st.reset();
        throw;
    }
    st.reset();
    // The swap also drops rows that are no longer returned, such as deleted entries.
    cache.byId.swap(next);
    return out;
}

std::unique_ptr<LiveQuery<ReflectionList>> watch(Database& db, const char* sqlText, Id sessionId) {
    auto cache = std::make_shared<ReflectionCache>();
    return std::make_unique<LiveQuery<ReflectionList>>(
        db, std::set<std::string>{"reflections"},
        [sqlText, sessionId, cache](Database& d, const ChangeSet& changes) {
            return load(d, sqlText, sessionId, *cache, changes);
        });
}

} // namespace

std::unique_ptr<LiveQuery<ReflectionList>> watchAllReflections(Database& db) {
    return watch(db, kAllInOrder, 0);
}

std::unique_ptr<LiveQuery<ReflectionList>> watchReflections(Database& db, Id sessionId) {
    if (sessionId == 0)
        return std::make_unique<LiveQuery<ReflectionList>>(
            db, std::set<std::string>{"reflections"},
            [](Database&, const ChangeSet&) { return ReflectionList{}; });
    return watch(db, kOfSessionInOrder, sessionId);
}

ReflectionList readAllReflections(Database& db) {
    ReflectionCache cache;
    return load(db, kAllInOrder, 0, cache, {});
}

ReflectionList readReflections(Database& db, Id sessionId) {
    if (sessionId == 0)
        return {};
    ReflectionCache cache;
    return load(db, kOfSessionInOrder, sessionId, cache, {});
}

std::optional<Reflection> readReflection(Database& db, Id id) {
    const auto r = db.get("reflections", id);
    if (!r)
        return std::nullopt;
    return reflectionFromJson(*r);
}

} // namespace taktora
