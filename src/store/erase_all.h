#pragma once
#include "store/preferences.h"

#include <vector>

namespace taktora {

class Database;

// Clears every table of the current schema in one transaction: all or
// nothing. The schema version stays, and so do the key counters, so a record
// created afterwards never takes the id of an erased one. Throws Error.
void eraseAllRecords(Database& db);

// Every preference key of the program, as the facade names them.
std::vector<PrefKey> programPreferenceKeys();
// Removes every preference entry of the program; entries the program does not
// know stay. When one cannot be removed on disk, the ones already removed are
// put back and Error is thrown.
void eraseProgramPreferences(Preferences& prefs);

} // namespace taktora
