/*
 * Session-wide edits of the current recordings of all steps, applied to the stored step documents.
 * Each function reads the session's steps first, then writes every step inside one transaction on
 * `steps`; archiveRecording and resetRecording log the action on the session after that
 * transaction. The helpers read leniently: a missing or non-list `measurements` counts as zero
 * slots.
 */
#include "store/recording_ops.h"

#include "store/audit.h"
#include "store/database.h"
#include "store/record_codec.h"

namespace taktora {
namespace {

// True only when the index lies inside the list and measurementFromJson reads a measurement from
// that slot.
bool holdsMeasurement(const Json& list, size_t index) {
    return list.is_array() && index < list.size() && measurementFromJson(list[index]).has_value();
}

size_t length(const Json& list) {
    return list.is_array() ? list.size() : 0;
}

} // namespace

void archiveRecording(Database& db, Id sessionId) {
    const auto steps = db.where("steps", "sessionId", sessionId);
    db.transaction({"steps"}, [&] {
        for (const Json& step : steps) {
            const Json current = step.value("measurements", Json::array());
            Json changes = Json::object();
            bool timed = false;
            for (size_t i = 0; i < length(current); ++i)
                timed = timed || holdsMeasurement(current, i);
            // A recording without any time is not archived, but its slots are still emptied below.
            if (timed) {
                Json archive = step.value("previousRecordings", Json::array());
                // An archive field that is no list is replaced, dropping what it held.
                if (!archive.is_array())
                    archive = Json::array();
                archive.push_back(current);
                changes["previousRecordings"] = std::move(archive);
            }
            changes["measurements"] = emptySlots(length(current));
            db.update("steps", step["id"].get<Id>(), changes);
        }
    });
    logChange(db, "session", sessionId, "update", nullptr, Json{{"action", "archive_recording"}});
}

void trimToCompleteCycles(Database& db, Id sessionId) {
    const auto steps = db.where("steps", "sessionId", sessionId);
    if (steps.empty())
        return;
    size_t longest = 0;
    for (const Json& step : steps)
        longest = std::max(longest, length(step.value("measurements", Json::array())));
    size_t complete = 0;
    // complete ends after the last cycle that every step timed; earlier gaps do not lower it: with
    // A [t,t,-,t] and B [t,-,t,t], cycle 3 is complete, so complete is 4 and nothing is cut. With
    // no complete cycle every recording is emptied.
    for (size_t c = 0; c < longest; ++c) {
        bool all = true;
        for (const Json& step : steps)
            all = all && holdsMeasurement(step.value("measurements", Json::array()), c);
        if (all)
            complete = c + 1;
    }
    db.transaction({"steps"}, [&] {
        for (const Json& step : steps) {
            const Json current = step.value("measurements", Json::array());
            Json trimmed = Json::array();
            for (size_t c = 0; c < complete; ++c)
                trimmed.push_back(c < length(current) ? current[c] : Json(nullptr));
            db.update("steps", step["id"].get<Id>(), Json{{"measurements", std::move(trimmed)}});
        }
    });
}

void resetRecording(Database& db, Id sessionId) {
    const auto steps = db.where("steps", "sessionId", sessionId);
    db.transaction({"steps"}, [&] {
        for (const Json& step : steps)
            db.update("steps", step["id"].get<Id>(),
                      Json{{"measurements", emptySlots(length(step.value("measurements", Json::array())))}});
    });
    logChange(db, "session", sessionId, "update", nullptr, Json{{"action", "reset_measurements"}});
}

} // namespace taktora
