/*
 * Creates a session and its steps in one transaction over sessions, steps and auditLog.
 * createSession runs inside it, so its audit entry and its leftover-step cleanup commit or fail
 * together with the steps.
 */
#include "store/session_with_steps.h"

#include "store/audit.h"
#include "store/database.h"
#include "store/record_codec.h"
#include "store/text_clean.h"

namespace taktora {

Id createSessionWithSteps(Database& db, const NewSession& fields, const std::vector<NewTimedStep>& steps) {
    Id sessionId = 0;
    db.transaction({"sessions", "steps", "auditLog"}, [&] {
        sessionId = createSession(db, fields);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Numbered by list position from 1; the third step gets nr 3.
            const int nr = int(i) + 1;
            Json record = Json::object();
            record["sessionId"] = sessionId;
            record["nr"] = nr;
            record["name"] = toStd(cleanText(steps[i].name, kNameLimit));
            // The times are merged in from the codec's change; `previousRecordings` starts empty,
            // as upgrade version 9 requires of every step.
            record.update(stepTimesChange(steps[i].measurements));
            record["previousRecordings"] = Json::array();
            const Id id = db.insert("steps", record);
            // The audit entry holds the session id, number and cleaned name, not the times.
            logChange(db, "step", id, "create", nullptr,
                      Json{{"sessionId", sessionId}, {"nr", nr}, {"name", record["name"]}});
        }
    });
    return sessionId;
}

} // namespace taktora
