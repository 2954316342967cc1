#pragma once

namespace taktora {

class Database;

// Clears every table of the current schema in one transaction: all or
// nothing. The schema version stays, and so do the key counters, so a record
// created afterwards never takes the id of an erased one. Throws Error.
void eraseAllRecords(Database& db);

} // namespace taktora
