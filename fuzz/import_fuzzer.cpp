// Session import from arbitrary bytes. Besides crashes it checks that every
// imported record links only to records of the file: no waste tag of a
// missing step, no reflection, note, step or snapshot of a missing session.
#include "fuzz_store.h"

#include "exchange/session_file.h"

#include <set>
#include <string_view>

using namespace taktora;
using namespace taktora::exchange;

namespace {

// Collects the `id` of every record in the table, so links can be checked by set lookup.
std::set<Id> idsOf(Database& db, const std::string& table) {
    std::set<Id> ids;
    for (const Json& r : db.all(table))
        ids.insert(r["id"].get<Id>());
    return ids;
}

// A missing field counts as linked only when it is optional. A present field must be an integer
// found in `ids`, so null, a string or a fraction breaks the link even for an optional field.
bool linksInto(const Json& record, const char* field, const std::set<Id>& ids, bool optional) {
    const auto it = record.find(field);
    if (it == record.end())
        return optional;
    return it->is_number_integer() && ids.count(it->get<Id>()) > 0;
}

// The store is emptied before each input, so these id sets hold only what the import of this file
// added.
void checkLinks(Database& db) {
    const std::set<Id> sessions = idsOf(db, "sessions");
    const std::set<Id> steps = idsOf(db, "steps");
    for (const Json& step : db.all("steps"))
        if (!linksInto(step, "sessionId", sessions, false))
            fuzz::violated("a step of no imported session");
    // A waste tag must name both a present session and a present step.
    for (const Json& tag : db.all("mudaTags"))
        if (!linksInto(tag, "sessionId", sessions, false) || !linksInto(tag, "stepId", steps, false))
            fuzz::violated("a waste tag linking outside the file");
    for (const Json& reflection : db.all("reflections"))
        if (!linksInto(reflection, "sessionId", sessions, true))
            fuzz::violated("a reflection of a session outside the file");
    for (const Json& note : db.all("sessionNotes"))
        if (!linksInto(note, "sessionId", sessions, false))
            fuzz::violated("a note of a session outside the file");
    // Snapshots without an object `state` are skipped. Inside it, `linkedSessionId` may be absent
    // both on the state and on each `zielKennzahlen` entry, and non-object entries are skipped.
    for (const Json& snapshot : db.all("calcSnapshots")) {
        const auto state = snapshot.find("state");
        if (state == snapshot.end() || !state->is_object())
            continue;
        if (!linksInto(*state, "linkedSessionId", sessions, true))
            fuzz::violated("a snapshot linked to a session outside the file");
        const auto targets = state->find("zielKennzahlen");
        if (targets != state->end() && targets->is_array())
            for (const Json& entry : *targets)
                if (entry.is_object() && !linksInto(entry, "linkedSessionId", sessions, true))
                    fuzz::violated("a target KPI linked to a session outside the file");
    }
}

} // namespace

// The store is static, so it is built once per run and emptied for each input. A refused input
// must leave no session and no audit entry, so a failed import leaves nothing behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzStore store;
    Database& db = *store.db;
    store.empty();
    const ReadLimits limits = fuzz::fuzzLimits();
    int added = 0;
    try {
        Json content = parseLimitedJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                        invalidSessionFileText(), limits);
        added = importSessionContent(db, std::move(content), {}, limits).sessions;
    } catch (const Error&) {
        if (db.count("sessions") != 0 || db.count("auditLog") != 0)
            fuzz::violated("a refused import left records behind");
        return 0;
    }
    // One session and one audit marker per imported session: a reported count of 3 requires
    // exactly 3 of each.
    if (db.count("sessions") != added || db.count("auditLog") != added)
        fuzz::violated("sessions or import markers do not match the count");
    checkLinks(db);
    return 0;
}
