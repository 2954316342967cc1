/*
 * Reads the newest session and the number of sessions, and wraps that read in a live query that
 * runs again after any write to the sessions table.
 */
#include "store/latest_session.h"

#include "store/record_codec.h"

namespace taktora {

LatestSession readLatestSession(Database& db) {
    LatestSession out;
    out.count = db.count("sessions");
    auto& latest =
        db.statement("SELECT \"id\", doc FROM \"sessions\" ORDER BY \"createdAt\" DESC, \"id\" DESC LIMIT 1");
    // With no sessions the step finds no row and `session` stays nullopt; the reset lets the
    // statement run again on its next use.
    if (latest.step()) {
        Session s = sessionFromJson(Database::compose("id", latest.int64(0), latest.text(1)));
        out.session = std::move(s);
    }
    latest.reset();
    return out;
}

std::unique_ptr<LiveQuery<LatestSession>> watchLatestSession(Database& db) {
    return std::make_unique<LiveQuery<LatestSession>>(
        db, std::set<std::string>{"sessions"},
        [](Database& d, const ChangeSet&) { return readLatestSession(d); });
}

} // namespace taktora
