/*
 * Reads sessions and steps once, or wraps those reads in live queries. A watched session's steps
 * are held in a StepCache shared with the query's lambda. Each run then parses again only the step
 * ids named in the change set, and reads the id order again only when membership or numbering may
 * have changed. readSteps uses a fresh cache, so it reads everything.
 */
#include "store/queries.h"

#include "store/record_codec.h"

#include <unordered_map>

namespace taktora {
namespace {

// Parsed steps of one session and their order, kept between runs of one live query.
struct StepCache {
    // Stays false until the order has been read once; while false, the next load reads the full
    // order.
    bool valid = false;
    std::vector<Id> order;
    std::unordered_map<Id, StepPtr> byId;
};

// The id comes from the key column and is set after the document is parsed.
StepPtr parseStep(Id id, std::string_view doc) {
    auto step = std::make_shared<Step>(stepFromDocument(doc));
    step->id = id;
    return step;
}

// Re-reads only the steps named in `changes`. The order is queried again only
// where a step joined, left or moved.
StepList loadSteps(Database& db, Id sessionId, StepCache& cache, const ChangeSet& changes) {
    if (sessionId == 0)
        return {};
    bool requery = !cache.valid;
    if (const auto it = changes.find("steps"); it != changes.end()) {
        // A whole-table change drops every parsed step, so the order query below reads them all
        // again.
        if (it->second.all) {
            cache.byId.clear();
            requery = true;
        }
        for (Id id : it->second.ids) {
            // Once the order is read again, every written step must be read again
            // too: a renumbered step kept from the cache would show its old `nr`.
            if (requery) {
                cache.byId.erase(id);
                continue;
            }
            auto& read = db.statement("SELECT \"sessionId\", \"nr\", doc FROM \"steps\" WHERE \"id\" = ?1");
            read.bind(1, id);
            const bool exists = read.step();
            const auto cached = cache.byId.find(id);
            // A step that was deleted, or that now belongs to another session, is not a member.
            const bool member = exists && !read.isNull(0) && read.int64(0) == sessionId;
            if (!member) {
                read.reset();
                // A cached step that left changes the order; an id that was never cached changes
                // nothing. Once requery is true, the branch above skips this assignment, so it
                // stays true.
                requery = cached != cache.byId.end();
                continue;
            }
            StepPtr step = parseStep(id, read.text(2));
            read.reset();
            // The order is read again when a step is new to the cache or its nr changed; for
            // example, step 7 moving from nr 2 to nr 3.
            requery = cached == cache.byId.end() || cached->second->nr != step->nr;
            cache.byId[id] = std::move(step);
        }
    }
    // Cached steps are reused, only ids missing from the cache are read, and ids no longer in the
    // order are dropped by the swap.
    if (requery) {
        std::vector<Id> ids;
        auto& list =
            db.statement("SELECT \"id\" FROM \"steps\" WHERE \"sessionId\" = ?1 ORDER BY \"nr\", \"id\"");
        list.bind(1, sessionId);
        while (list.step())
            ids.push_back(list.int64(0));
        list.reset();
        std::unordered_map<Id, StepPtr> next;
        next.reserve(ids.size());
        for (Id id : ids) {
            if (const auto hit = cache.byId.find(id); hit != cache.byId.end()) {
                next.emplace(id, hit->second);
                continue;
            }
            auto& read = db.statement("SELECT doc FROM \"steps\" WHERE \"id\" = ?1");
            read.bind(1, id);
            if (read.step())
                next.emplace(id, parseStep(id, read.text(0)));
            read.reset();
        }
        cache.byId.swap(next);
        cache.order = std::move(ids);
        cache.valid = true;
    }
    StepList out;
    out.reserve(cache.order.size());
    // Ids whose document could not be read are skipped, so the list can be shorter than the order.
    for (Id id : cache.order)
        if (const auto hit = cache.byId.find(id); hit != cache.byId.end())
            out.push_back(hit->second);
    return out;
}

} // namespace

std::vector<Session> readSessions(Database& db) {
    std::vector<Session> out;
    for (const Json& r : db.orderedBy("sessions", "createdAt", true))
        out.push_back(sessionFromJson(r));
    return out;
}

std::optional<Session> readSession(Database& db, Id id) {
    // Id 0 names no session, so no read is made.
    if (id == 0)
        return std::nullopt;
    const auto r = db.get("sessions", id);
    if (!r)
        return std::nullopt;
    return sessionFromJson(*r);
}

StepList readSteps(Database& db, Id sessionId) {
    StepCache cache;
    return loadSteps(db, sessionId, cache, {});
}

std::unique_ptr<LiveQuery<std::vector<Session>>> watchSessions(Database& db) {
    return std::make_unique<LiveQuery<std::vector<Session>>>(
        db, std::set<std::string>{"sessions"}, [](Database& d, const ChangeSet&) { return readSessions(d); });
}

std::unique_ptr<LiveQuery<std::optional<Session>>> watchSession(Database& db, Id id) {
    return std::make_unique<LiveQuery<std::optional<Session>>>(
        db, std::set<std::string>{"sessions"},
        [id](Database& d, const ChangeSet&) { return readSession(d, id); });
}

std::unique_ptr<LiveQuery<StepList>> watchSteps(Database& db, Id sessionId) {
    // The cache is held by a shared_ptr so the copyable lambda inside std::function keeps one
    // cache across runs.
    auto cache = std::make_shared<StepCache>();
    return std::make_unique<LiveQuery<StepList>>(db, std::set<std::string>{"steps"},
                                                 [sessionId, cache](Database& d, const ChangeSet& changes) {
                                                     return loadSteps(d, sessionId, *cache, changes);
                                                 });
}

} // namespace taktora
