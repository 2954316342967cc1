#pragma once
#include "store/json.h"
#include "store/records.h"
#include "store/workflow_records.h"

#include <cstdint>
#include <QString>

// Whole new records for writers that add many at once inside their own
// transaction (the spreadsheet import), so that stored field names stay in
// the store. Texts are written as given; keys are left to the database.
namespace taktora {

// `prozess`, `aufnahmedatum`, `mitarbeiter`, `coach`, the stamps and the set numbers.
Json newSessionRecord(const Session& session);
// `sessionId`, `nr`, `name`, `measurements`, no archives, and the category when set.
Json newStepRecord(const Step& step);
// Name, description, stamps and the parent when set.
Json newWorkflowRecord(const Workflow& workflow);
// A calculator snapshot: its name, the state as written by the calculator, and the stamps.
Json newSnapshotRecord(const QString& name, const Json& state, std::int64_t nowMs);
// The stored state of a snapshot record, or null.
const Json& snapshotState(const Json& record);

} // namespace taktora
