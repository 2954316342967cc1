#pragma once
#include "store/records.h"

#include <functional>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

class Database;

// Turns the laps of the simple stopwatch into a new session named `process`
// (trimmed; must not be blank), dated `date`: lap k becomes step k with one
// measurement from the previous lap's elapsed time to its own. A blank step
// name takes `defaultName(k)`. One transaction: a failure leaves nothing.
// Returns the new session's id.
Id saveLapsAsSession(Database& db, const QString& process, const QDate& date,
                     const std::vector<double>& lapsMs, const QStringList& stepNames,
                     const std::function<QString(int nr)>& defaultName);

// Turns the completed cycles of a recorder run into a new session: step s
// gets one measurement per cycle, laid end to end (each starts where the
// step's time in the cycles before it ends; a missing duration counts 0).
// Same naming, date and all-or-nothing rule as above; needs one cycle at least.
Id saveCyclesAsSession(Database& db, const QString& process, const QDate& date,
                       const std::vector<std::vector<double>>& cycleDurationsMs, int stepCount,
                       const QStringList& stepNames, const std::function<QString(int nr)>& defaultName);

} // namespace taktora
