#pragma once
#include "store/records.h"
#include "store/session_ops.h"

#include <QString>
#include <vector>

namespace taktora {

class Database;

// A step to create together with its session: its name and its times.
struct NewTimedStep {
    QString name;
    MeasurementList measurements;
};

// Creates a session and its steps (numbered from 1, names cleaned to 100
// characters) all or nothing: a failed write leaves no half session behind.
// Each step gets its creation audit entry. Returns the session's id.
Id createSessionWithSteps(Database& db, const NewSession& fields, const std::vector<NewTimedStep>& steps);

} // namespace taktora
