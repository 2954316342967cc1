#pragma once
#include "store/live_query.h"
#include "store/records.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace taktora {

// The most recently created session (greatest `createdAt`, equal times: higher
// id) and how many sessions exist, read without touching the others.
struct LatestSession {
    std::optional<Session> session;
    std::int64_t count = 0;
};

LatestSession readLatestSession(Database& db);
std::unique_ptr<LiveQuery<LatestSession>> watchLatestSession(Database& db);

} // namespace taktora
