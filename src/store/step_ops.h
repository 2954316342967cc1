#pragma once
#include "store/json.h"
#include "store/records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

class Database;

inline constexpr int kNewStepSlots = 5;

// Inserts a step with empty measurement slots. Returns its id.
Id addStep(Database& db, Id sessionId, int nr, const QString& name);
// Changes the given fields of a step (JSON members as stored). Errors reach
// the caller, so a lost time is never silent. False when no such step exists.
bool updateStep(Database& db, Id id, const Json& changes);

// Typed edits of one step; each is one logged update. False when no such step exists.
bool renameStep(Database& db, Id id, const QString& name);
bool setStepNumber(Database& db, Id id, int nr);
// Replaces the current recording (and, where given, the archived ones) as a whole.
bool setStepTimes(Database& db, Id id, const MeasurementList& current,
                  const std::optional<std::vector<MeasurementList>>& archives = std::nullopt);
// Stores one measurement (or clears it) in slot `cycle` of the step's current
// recording, leaving every other slot as stored. The list grows with empty
// slots where needed. The audit entry records the slot and its new value.
// False when no such step exists.
bool setMeasurement(Database& db, Id stepId, int cycle, const std::optional<Measurement>& value);
// Marks the time in slot `cycle` of the current recording as excluded from
// every figure, or counts it again; the time itself stays. One audited write.
// False when no such step exists or the slot holds no time.
bool setMeasurementExcluded(Database& db, Id stepId, int cycle, bool excluded);
// A step's performance rating in percent; nullopt restores the default 100.
bool setStepRating(Database& db, Id id, std::optional<double> percent);
// Sets a step's value category ("value", "necessary" or "waste") or, with
// nullopt, removes it; one logged update. Errors reach the caller; any other
// category text is refused with an Error. False when no such step exists.
bool setValueCategory(Database& db, Id stepId, const std::optional<QString>& category);
// Deletes a step together with its waste tags. Does not renumber the others.
void deleteStep(Database& db, Id id);
// The step as stored now; nullopt when no such step exists.
std::optional<Step> readStep(Database& db, Id id);
// Puts a deleted step back as it was, under its own id, with its waste tags
// under theirs; one transaction, logged as creates. Throws Error when its
// session is gone or a record with one of the ids exists.
void restoreStep(Database& db, const Step& step, const std::vector<MudaTag>& tags);
// Replaces every step of a session (with its times and waste tags) by new
// steps named `names`, numbered from 0, all or nothing: a failed write leaves
// the old steps. Returns the new ids in order.
std::vector<Id> replaceSteps(Database& db, Id sessionId, const QStringList& names);

} // namespace taktora
