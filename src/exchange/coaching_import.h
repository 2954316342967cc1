#pragma once
#include "exchange/sheet_book.h"
#include "store/reflection.h"

#include <cstdint>
#include <vector>

namespace taktora::exchange {

// The reflections of the coaching sheet (row 1 the header, one reflection per
// later row with a date in A), not yet tied to a session, stamped `nowMs`.
std::vector<Reflection> readCoachingSheet(const Sheet& sheet, std::int64_t nowMs);

// A custom metric cell such as "3,5 h": its leading number and the unit after it.
std::optional<CustomKpiValue> customKpiCell(const QString& name, const QString& cell);

} // namespace taktora::exchange
