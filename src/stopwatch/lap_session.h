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

} // namespace taktora
