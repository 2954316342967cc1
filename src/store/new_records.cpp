/*
 * Builds whole JSON documents for new sessions, steps, workflows and snapshots. Where the codec
 * has a change builder, it is reused, so stored field names match those of later edits. Unset
 * optional numbers are left out instead of being written as null, and no key field is set.
 */
#include "store/new_records.h"

#include "store/record_codec.h"
#include "store/workflow_codec.h"

namespace taktora {
namespace {

// Unlike optionalToJson in the codec, an unset value leaves the field absent rather than null.
void putNumber(Json& record, const char* name, const std::optional<double>& value) {
    if (value)
        record[name] = jsonNumber(*value);
}

} // namespace

Json newSessionRecord(const Session& s) {
    Json record = Json::object();
    record["prozess"] = toStd(s.prozess);
    record["aufnahmedatum"] = toStd(s.aufnahmedatum);
    record["mitarbeiter"] = toStd(s.mitarbeiter);
    record["coach"] = toStd(s.coach);
    record["createdAt"] = s.createdAt;
    record["updatedAt"] = s.updatedAt;
    putNumber(record, "targetTaktTimeSec", s.targetTaktTimeSec);
    putNumber(record, "annualSalary", s.annualSalary);
    putNumber(record, "weeklyHours", s.weeklyHours);
    putNumber(record, "cyclesPerDay", s.cyclesPerDay);
    putNumber(record, "multiplier", s.multiplier);
    // Without names, the recordingNames field stays absent, and sessionFromJson then leaves the
    // list unset.
    if (s.recordingNames)
        record.update(recordingNamesChange(*s.recordingNames));
    putNumber(record, "allowancePct", s.allowancePct);
    putNumber(record, "accuracyPct", s.accuracyPct);
    return record;
}

Json newStepRecord(const Step& s) {
    Json record = Json::object();
    record["sessionId"] = s.sessionId;
    record["nr"] = s.nr;
    record["name"] = toStd(s.name);
    record.update(stepTimesChange(s.measurements));
    // previousRecordings is always written, as an empty array when the step has no archives.
    record.update(stepArchivesChange(s.previousRecordings));
    if (s.valueCategory)
        record[valueCategoryField()] = toStd(*s.valueCategory);
    putNumber(record, "ratingPct", s.ratingPct);
    return record;
}

Json newWorkflowRecord(const Workflow& w) {
    Json record = workflowHeaderJson({w.name, w.description});
    // Only a set parent is written; a top-level workflow stores no null parent.
    if (w.parentWorkflowId)
        record["parentWorkflowId"] = *w.parentWorkflowId;
    record["createdAt"] = w.createdAt;
    record["updatedAt"] = w.updatedAt;
    return record;
}

Json newSnapshotRecord(const QString& name, const Json& state, std::int64_t nowMs) {
    Json record = Json::object();
    record["name"] = toStd(name);
    record["state"] = state;
    record["createdAt"] = nowMs;
    record["updatedAt"] = nowMs;
    return record;
}

const Json& snapshotState(const Json& record) {
    // A static null Json lets the function return a reference even when the record has no state.
    static const Json none;
    const auto it = record.find("state");
    return it == record.end() ? none : *it;
}

} // namespace taktora
