#pragma once
#include <optional>
#include <QString>

namespace taktora {

class Database;
class Preferences;

namespace guidance {

// Erases everything the program has stored: every table in one transaction,
// then, once that has committed, the program's preference entries. Returns
// the error on failure, after logging it with "[DeleteAll] Error:". When the
// tables cannot be cleared, every record and every preference is kept.
std::optional<QString> eraseAllData(Database& db, Preferences& prefs);

} // namespace guidance
} // namespace taktora
