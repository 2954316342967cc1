#pragma once
#include "calculator/calc_state.h"
#include "store/records.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <vector>

namespace taktora {
class Database;
}

// Saved scenarios: rows of table "calcSnapshots". Every function throws Error
// when the database fails.
namespace taktora::calc {

inline constexpr int kSnapshotNameLimit = 100;

// One row of the scenario list.
struct SnapshotInfo {
    Id id = 0;
    QString name;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
};

// The name a scenario is saved under: the typed text cleaned of tags, trimmed
// and cut to 100 characters; "Scenario <date, time>" (`calc.scenarioDefault`)
// when nothing is typed.
QString snapshotName(const QString& typed, std::int64_t nowMs);

// Adds a snapshot of `state` named `name` (already cleaned) with its audit entry.
Id insertSnapshot(Database& db, const QString& name, const CalcState& state);
// All snapshots, newest `createdAt` first.
std::vector<SnapshotInfo> readSnapshots(Database& db);
// The stored state completed with the defaults; nothing where no such
// snapshot exists. Throws Error when its state is not an object.
std::optional<CalcState> readSnapshotState(Database& db, Id id);
// Removes a snapshot with its audit entry; false when there was none.
bool removeSnapshot(Database& db, Id id);
// Snapshots whose state links recording `sessionId`, oldest first (exports).
std::vector<Json> snapshotsLinkedTo(Database& db, Id sessionId);

} // namespace taktora::calc
