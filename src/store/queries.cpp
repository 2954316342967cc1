#include "store/queries.h"

#include "store/record_codec.h"

#include <unordered_map>

namespace taktora {
namespace {

// Parsed steps by id, kept between runs of one live query.
using StepCache = std::unordered_map<Id, StepPtr>;

StepList loadSteps(Database& db, Id sessionId, StepCache& cache, const ChangeSet& changes) {
    if (sessionId == 0)
        return {};
    if (const auto it = changes.find("steps"); it != changes.end()) {
        if (it->second.all)
            cache.clear();
        else
            for (Id id : it->second.ids)
                cache.erase(id);
    }
    std::vector<Id> ids;
    auto& list = db.statement("SELECT \"id\" FROM \"steps\" WHERE \"sessionId\" = ?1 ORDER BY \"nr\", \"id\"");
    list.bind(1, sessionId);
    while (list.step())
        ids.push_back(list.int64(0));
    list.reset();

    StepCache next;
    StepList out;
    out.reserve(ids.size());
    for (Id id : ids) {
        StepPtr step;
        if (const auto hit = cache.find(id); hit != cache.end()) {
            step = hit->second;
        } else {
            auto& read = db.statement("SELECT doc FROM \"steps\" WHERE \"id\" = ?1");
            read.bind(1, id);
            if (!read.step())
                continue;
            auto parsed = std::make_shared<Step>(stepFromJson(Json::parse(read.text(0))));
            read.reset();
            parsed->id = id;
            step = std::move(parsed);
        }
        next.emplace(id, step);
        out.push_back(std::move(step));
    }
    cache.swap(next);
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

std::unique_ptr<LiveQuery<std::vector<Session>>> watchSessions(Database& db, QObject* parent) {
    return std::make_unique<LiveQuery<std::vector<Session>>>(
        db, std::set<std::string>{"sessions"}, [](Database& d, const ChangeSet&) { return readSessions(d); },
        parent);
}

std::unique_ptr<LiveQuery<std::optional<Session>>> watchSession(Database& db, Id id, QObject* parent) {
    return std::make_unique<LiveQuery<std::optional<Session>>>(
        db, std::set<std::string>{"sessions"}, [id](Database& d, const ChangeSet&) { return readSession(d, id); },
        parent);
}

std::unique_ptr<LiveQuery<StepList>> watchSteps(Database& db, Id sessionId, QObject* parent) {
    auto cache = std::make_shared<StepCache>();
    return std::make_unique<LiveQuery<StepList>>(
        db, std::set<std::string>{"steps"},
        [sessionId, cache](Database& d, const ChangeSet& changes) { return loadSteps(d, sessionId, *cache, changes); },
        parent);
}

} // namespace taktora
