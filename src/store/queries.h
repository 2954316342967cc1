#pragma once
#include "store/live_query.h"
#include "store/records.h"

#include <memory>
#include <optional>
#include <vector>

namespace taktora {

// Records in live results are shared and never change: a write produces new ones.
using StepPtr = std::shared_ptr<const Step>;
using StepList = std::vector<StepPtr>;

// All sessions, newest first (equal times: higher id first).
std::unique_ptr<LiveQuery<std::vector<Session>>> watchSessions(Database& db);
// One session, or nothing where no id is given (0) or no such record exists.
std::unique_ptr<LiveQuery<std::optional<Session>>> watchSession(Database& db, Id id);
// The steps of one session by `nr`, equal `nr` by lower id; empty for id 0. Only
// steps written since the last run are read again.
std::unique_ptr<LiveQuery<StepList>> watchSteps(Database& db, Id sessionId);

// The same reads, once.
std::vector<Session> readSessions(Database& db);
std::optional<Session> readSession(Database& db, Id id);
StepList readSteps(Database& db, Id sessionId);

} // namespace taktora
