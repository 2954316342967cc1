#pragma once
#include "store/json.h"
#include "store/records.h"

#include <QString>

namespace taktora {

class Database;

using NewSession = SessionHeader;

inline constexpr int kNameLimit = 100;
inline constexpr int kDateLimit = 10;

// Inserts a session (texts cleaned) and removes steps left over under its id. Returns the id.
Id createSession(Database& db, const NewSession& fields);
// Changes the given fields of a session (JSON members as stored) and sets `updatedAt`.
// Returns false when no such session exists. Screens use the typed operations below.
bool updateSession(Database& db, Id id, const Json& changes);

// Typed edits of one session; each is one logged update. False when no such session exists.
// A blank name is stored as it is: the form refuses it before it gets here.
bool renameSession(Database& db, Id id, const QString& name);
bool updateSessionHeader(Database& db, Id id, const SessionHeader& header);
bool setCostSetting(Database& db, Id id, CostSetting setting, std::optional<double> value);
bool setTargetTakt(Database& db, Id id, std::optional<double> seconds);
bool setRecordingNames(Database& db, Id id, const QStringList& names);
// Work-measurement settings in percent; nullopt restores the default
// (allowance 0, accuracy 5). Range checks belong to the caller's input.
bool setAllowance(Database& db, Id id, std::optional<double> percent);
bool setAccuracy(Database& db, Id id, std::optional<double> percent);
// Deletes a session with its waste tags, reflections, notes, chart configurations
// and steps, all or nothing.
void deleteSession(Database& db, Id id);

} // namespace taktora
