#pragma once
#include "store/live_query.h"
#include "store/reflection.h"

#include <memory>
#include <optional>
#include <vector>

namespace taktora {

// Records in live results are shared and never change: a write produces new ones.
using ReflectionPtr = std::shared_ptr<const Reflection>;
using ReflectionList = std::vector<ReflectionPtr>;

// Every reflection, newest `date` first, entries of one date highest id first.
std::unique_ptr<LiveQuery<ReflectionList>> watchAllReflections(Database& db);
// The reflections of one recording, newest `createdAt` first (equal times:
// highest id first); empty for id 0.
std::unique_ptr<LiveQuery<ReflectionList>> watchReflections(Database& db, Id sessionId);

// The same reads, once.
ReflectionList readAllReflections(Database& db);
ReflectionList readReflections(Database& db, Id sessionId);
std::optional<Reflection> readReflection(Database& db, Id id);

} // namespace taktora
