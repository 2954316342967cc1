#pragma once
#include "store/records.h"

namespace taktora {

class Database;

// Moves the current recording of every timed step to its archived recordings
// and leaves empty slots of the former length. One transaction, then logged.
void archiveRecording(Database& db, Id sessionId);
// Cuts every step's current recording after the last cycle in which all steps
// hold a time. One transaction; not logged.
void trimToCompleteCycles(Database& db, Id sessionId);
// Empties every slot of the current recording; archives stay. One transaction, then logged.
void resetRecording(Database& db, Id sessionId);

} // namespace taktora
