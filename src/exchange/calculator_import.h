#pragma once
#include "calculator/calc_state.h"
#include "exchange/sheet_book.h"

#include <cstdint>
#include <optional>

namespace taktora {
class Database;
class Preferences;
} // namespace taktora

namespace taktora::exchange {

// The calculator state of the calculator sheet (at least 12 rows), not yet
// linked to a session: both sides from rows 2 to 12, the deadline and the
// description from B14 and B15, the target KPI and investment sections from
// row 16 on, the cost fields from the last six rows. Unset values are 0.
std::optional<calc::CalcState> readCalculatorSheet(const Sheet& sheet);

// Inside the import's transaction, before an imported state replaces the
// calculator's working state in `prefs`: keeps that state as a scenario
// unless it is the demo state, unreadable or equal to a saved scenario.
// Returns the new scenario's id and name.
struct KeptScenario {
    Id id = 0;
    QString name;
};
std::optional<KeptScenario> keepWorkingStateAsScenario(Database& db, const Preferences* prefs,
                                                       std::int64_t nowMs);

} // namespace taktora::exchange
