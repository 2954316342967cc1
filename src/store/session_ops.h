#pragma once
#include "store/json.h"
#include "store/records.h"

#include <QString>

namespace taktora {

class Database;

struct NewSession {
    QString prozess;
    QString aufnahmedatum;
    QString mitarbeiter;
    QString coach;
};

inline constexpr int kNameLimit = 100;
inline constexpr int kDateLimit = 10;

// Inserts a session (texts cleaned) and removes steps left over under its id. Returns the id.
Id createSession(Database& db, const NewSession& fields);
// Changes the given fields of a session (JSON members as stored) and sets `updatedAt`.
// Returns false when no such session exists.
bool updateSession(Database& db, Id id, const Json& changes);
// Deletes a session with its waste tags, reflections, notes, chart configurations
// and steps, all or nothing.
void deleteSession(Database& db, Id id);

} // namespace taktora
