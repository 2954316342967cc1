#pragma once
#include "store/json.h"

namespace taktora {
class Database;
}

namespace taktora::exchange {

// The four sample recordings of a manufacturing plant in the session file's
// shape: `version` 1, sessions 1 to 4, steps 1 to 30, no snapshots.
Json demoContent();

// Loads the sample recordings through the session import when the store holds
// no session, then the sample workflow unless a workflow exists. Returns the
// number of sessions loaded; 0 when the store already held a session. Throws
// the store's Error.
int seedDemoData(Database& db);

} // namespace taktora::exchange
