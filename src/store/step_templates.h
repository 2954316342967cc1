#pragma once
#include "store/live_query.h"
#include "store/records.h"

#include <cstdint>
#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

class Database;

// A list of step names the user saved under a name, to fill a recording in one go.
struct StepTemplate {
    Id id = 0;
    QString name;
    QStringList steps;
    std::int64_t createdAt = 0;
};
using StepTemplateList = std::vector<StepTemplate>;

// Stores a template with its name and every step name cleaned (tags removed,
// trimmed, at most 100 characters) and logs its creation. Returns the new id.
Id saveStepTemplate(Database& db, const QString& name, const QStringList& steps);
// Deletes a user template and logs it; ids below 1 (built-in templates) are
// ignored. False when nothing was deleted.
bool deleteStepTemplate(Database& db, Id id);

// The user's templates, newest `createdAt` first (equal times: higher id first).
std::unique_ptr<LiveQuery<StepTemplateList>> watchStepTemplates(Database& db);
StepTemplateList readStepTemplates(Database& db);

} // namespace taktora
