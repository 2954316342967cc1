#pragma once
#include "store/records.h"

#include <vector>

namespace taktora {

class Database;

// The ids of a session's steps as stored, in their order.
std::vector<Id> storedStepOrder(Database& db, Id sessionId);
// Numbers the session's steps 0, 1, 2, … in `order`, writing only numbers that
// change; steps not named there follow in their present order. Throws
// StaleEdit when a step named in `order` is gone.
void applyStepOrder(Database& db, Id sessionId, const std::vector<Id>& order);

} // namespace taktora
