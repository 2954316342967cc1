/*
 * Tests the session, step and recording operations against a temporary store whose wall clock the
 * Operations fixture pins. Each operation is checked for the record it leaves, the entry it
 * appends to auditLog and, where it applies, its false return on an unknown id. stepWith builds
 * step records straight into the table, so tests control the measurement slots and archives
 * exactly. Later tests use failWriteAfter to make the store throw at a chosen write. They check
 * that whole operations then roll back, while a failed audit write only logs a warning.
 */
#include "store/clock.h"
#include "store/record_codec.h"
#include "store/recording_ops.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store_fixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::test;

namespace {

// Encodes a measurement whose first field is 0 and whose second and third fields both equal delta,
// in the same JSON form that measurementToJson gives stored slots.
Json m(double delta) {
    return measurementToJson(Measurement{0, delta, delta});
}

// Inserts a step whose current recording is `slots` (a number = a time, null = empty).
Id stepWith(Database& db, Id sessionId, int nr, const Json& slots, const Json& archive = Json::array()) {
    // Each number becomes an encoded measurement and each null stays an empty slot, so {1200,
    // null, 30000} gives three slots with the middle one empty.
    Json list = Json::array();
    for (const auto& s : slots)
        list.push_back(s.is_null() ? Json(nullptr) : m(s.get<double>()));
    // Writes the record with db.insert rather than addStep, so measurements and previousRecordings
    // are exactly as given.
    return db.insert("steps", Json{{"sessionId", sessionId},
                                   {"nr", nr},
                                   {"name", "s"},
                                   {"measurements", list},
                                   {"previousRecordings", archive}});
}

// Returns every auditLog row; tests take back() as the entry of the most recent operation.
std::vector<Json> audit(Database& db) {
    return db.all("auditLog");
}

} // namespace

class Operations : public ::testing::Test {
protected:
    // Every test starts at createdAt 1'700'000'000'000, so timestamps can be compared exactly;
    // TearDown restores the real clock.
    void SetUp() override {
        setWallClockForTesting([] { return std::int64_t(1'700'000'000'000); });
    }
    void TearDown() override { setWallClockForTesting(nullptr); }
    TempStore s;
    // Declared after s, so s is built first and this reference binds to its store.
    Database& db = *s.db;
};

TEST_F(Operations, CreateSessionCleansFieldsAndDropsLeftOverSteps) {
    // A leftover step already points at sessionId 1 before any session exists. The new session
    // gets id 1, and createSession is expected to remove that step.
    db.insert("steps", Json{{"id", 50}, {"sessionId", 1}, {"nr", 0}});
    // The name carries spaces and markup and the date carries a time part. The stored values are
    // "Montage Linie 3" and the date up to the T.
    const Id id = createSession(db, {QStringLiteral("  <b>Montage</b> Linie 3 "),
                                     QStringLiteral("2026-03-04T10:00"), QStringLiteral("Kim"), QString()});
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(db.where("steps", "sessionId", id).empty());
    const Json rec = *db.get("sessions", id);
    EXPECT_EQ(rec["prozess"], "Montage Linie 3");
    EXPECT_EQ(rec["aufnahmedatum"], "2026-03-04");
    EXPECT_EQ(rec["createdAt"], 1'700'000'000'000);
    const auto log = audit(db);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["entityType"], "session");
    EXPECT_EQ(log[0]["action"], "create");
    // The create entry holds the cleaned fields, with the absent coach as an empty string, and it
    // has no before.
    EXPECT_EQ(log[0]["after"], (Json{{"prozess", "Montage Linie 3"},
                                     {"aufnahmedatum", "2026-03-04"},
                                     {"mitarbeiter", "Kim"},
                                     {"coach", ""}}));
    EXPECT_FALSE(log[0].contains("before"));
}

TEST_F(Operations, UpdateSessionCleansNonEmptyNamesOnly) {
    const Id id = createSession(db, {QStringLiteral("Alt"), QStringLiteral("2026-01-01"), {}, {}});
    // A 150-character name wrapped in markup; the expected stored value is the bare text cut to
    // 100 characters.
    const std::string longName = "<i>" + std::string(150, 'n') + "</i>";
    struct Case {
        Json changes;
        Json stored;
    };
    // An empty name stays empty, a long marked-up name is cleaned and cut, aufnahmedatum is stored
    // exactly as given with its spaces and markup, and other fields, null included, pass through
    // unchanged.
    const Case cases[] = {
        {Json{{"prozess", ""}}, Json{{"prozess", ""}}},
        {Json{{"prozess", longName}}, Json{{"prozess", std::string(100, 'n')}}},
        {Json{{"aufnahmedatum", " <b>x</b> "}}, Json{{"aufnahmedatum", " <b>x</b> "}}},
        {Json{{"annualSalary", 52000}, {"cyclesPerDay", nullptr}},
         Json{{"annualSalary", 52000}, {"cyclesPerDay", nullptr}}},
    };
    for (const auto& c : cases) {
        // Moves the clock so updatedAt can be told apart from createdAt.
        setWallClockForTesting([] { return std::int64_t(1'700'000'500'000); });
        ASSERT_TRUE(updateSession(db, id, c.changes));
        const Json rec = *db.get("sessions", id);
        for (const auto& [k, v] : c.stored.items())
            EXPECT_EQ(rec[k], v) << k;
        EXPECT_EQ(rec["updatedAt"], 1'700'000'500'000);
        const Json entry = audit(db).back();
        // after holds only the changed fields as stored, while before holds the whole earlier
        // record, id included.
        EXPECT_EQ(entry["after"], c.stored);
        EXPECT_EQ(entry["before"]["id"], id);
    }
    EXPECT_FALSE(updateSession(db, 999, Json{{"prozess", "x"}}));
}

TEST_F(Operations, TypedSessionEditsReachTheFieldTheyName) {
    const Id id = createSession(db, {QStringLiteral("Alt"), QStringLiteral("2026-01-01"), {}, {}});
    struct Case {
        const char* what;
        std::function<bool()> edit;
        std::function<bool(const Session&)> holds;
    };
    // Each typed edit must return true, reach the field its predicate checks and add exactly one
    // audit entry. The cases build on each other: the salary set earlier must survive clearing
    // cycles, and the accuracy must survive clearing the allowance.
    const Case cases[] = {
        {"rename", [&] { return renameSession(db, id, QStringLiteral(" <i>Neu</i> ")); },
         [](const Session& s) { return s.prozess == QStringLiteral("Neu"); }},
        {"header",
         [&] {
             // The header is cleaned the way createSession cleans it: the date keeps only its part
             // before the T.
             return updateSessionHeader(db, id,
                                        {QStringLiteral("P"), QStringLiteral("2026-12-15T08:00"),
                                         QStringLiteral("Kim"), QStringLiteral("Ana")});
         },
         [](const Session& s) {
             return s.prozess == QStringLiteral("P") && s.aufnahmedatum == QStringLiteral("2026-12-15") &&
                    s.mitarbeiter == QStringLiteral("Kim") && s.coach == QStringLiteral("Ana");
         }},
        {"salary", [&] { return setCostSetting(db, id, CostSetting::AnnualSalary, 52000.0); },
         [](const Session& s) { return s.annualSalary == 52000.0; }},
        {"hours", [&] { return setCostSetting(db, id, CostSetting::WeeklyHours, 37.5); },
         [](const Session& s) { return s.weeklyHours == 37.5; }},
        {"cycles", [&] { return setCostSetting(db, id, CostSetting::CyclesPerDay, 180.0); },
         [](const Session& s) { return s.cyclesPerDay == 180.0; }},
        {"cycles back to automatic",
         [&] { return setCostSetting(db, id, CostSetting::CyclesPerDay, std::nullopt); },
         [](const Session& s) { return !s.cyclesPerDay && s.annualSalary == 52000.0; }},
        {"multiplier", [&] { return setCostSetting(db, id, CostSetting::Multiplier, 1.3); },
         [](const Session& s) { return s.multiplier == 1.3; }},
        {"takt", [&] { return setTargetTakt(db, id, 95.0); },
         [](const Session& s) { return s.targetTaktTimeSec == 95.0; }},
        {"archive names",
         [&] {
             // An empty first name is stored as an empty entry, not dropped.
             return setRecordingNames(db, id, {QString(), QStringLiteral("Nacht")});
         },
         [](const Session& s) {
             return s.recordingNames == QStringList{QString(), QStringLiteral("Nacht")};
         }},
        {"allowance", [&] { return setAllowance(db, id, 12.5); },
         [](const Session& s) { return s.allowancePct == 12.5; }},
        {"accuracy", [&] { return setAccuracy(db, id, 10.0); },
         [](const Session& s) { return s.accuracyPct == 10.0; }},
        {"allowance back to the default", [&] { return setAllowance(db, id, std::nullopt); },
         [](const Session& s) { return !s.allowancePct && s.accuracyPct == 10.0; }},
    };
    for (const auto& c : cases) {
        const size_t logged = audit(db).size();
        ASSERT_TRUE(c.edit()) << c.what;
        EXPECT_TRUE(c.holds(sessionFromJson(*db.get("sessions", id)))) << c.what;
        EXPECT_EQ(audit(db).size(), logged + 1) << c.what;
    }
    // An unknown session id makes the setter return false.
    EXPECT_FALSE(setCostSetting(db, 999, CostSetting::Multiplier, 2.0));
}

TEST_F(Operations, TypedStepEditsReachTheFieldTheyName) {
    const Id session = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    const Id id = addStep(db, session, 0, QStringLiteral("Greifen"));
    ASSERT_TRUE(renameStep(db, id, QStringLiteral("<b>Fügen</b>")));
    ASSERT_TRUE(setStepNumber(db, id, 4));
    // Current list: one measurement and one empty slot. Archives: one earlier recording with a
    // single measurement.
    const MeasurementList current{Measurement{0, 1200, 1200}, std::nullopt};
    const std::vector<MeasurementList> archives{{Measurement{0, 900, 900}}};
    ASSERT_TRUE(setStepTimes(db, id, current, archives));
    const Step step = stepFromJson(*db.get("steps", id));
    EXPECT_EQ(step.name, QStringLiteral("Fügen"));
    EXPECT_EQ(step.nr, 4);
    EXPECT_EQ(step.measurements, current);
    EXPECT_EQ(step.previousRecordings, archives);
    // Called with no archives argument, the stored archives stay as they were.
    ASSERT_TRUE(setStepTimes(db, id, {}));
    EXPECT_EQ(stepFromJson(*db.get("steps", id)).previousRecordings, archives)
        << "archives stay unless given";
    EXPECT_FALSE(renameStep(db, 999, QStringLiteral("x")));
    // The rating can be set and then cleared again with nullopt.
    ASSERT_TRUE(setStepRating(db, id, 115.0));
    EXPECT_EQ(stepFromJson(*db.get("steps", id)).ratingPct, 115.0);
    ASSERT_TRUE(setStepRating(db, id, std::nullopt));
    EXPECT_EQ(stepFromJson(*db.get("steps", id)).ratingPct, std::nullopt);
}

TEST_F(Operations, ExcludingATimeKeepsItAndIsAuditedAndTakenBack) {
    const Id sessionId = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    // Slots hold 1200, empty and 30000; index 2 is the one excluded.
    const Id step = stepWith(db, sessionId, 0, Json::array({1200, nullptr, 30000}));
    ASSERT_TRUE(setMeasurementExcluded(db, step, 2, true));
    Step st = stepFromJson(*db.get("steps", step));
    // Excluding keeps the time and sets only the fourth field; the other slots are unchanged.
    EXPECT_EQ(st.measurements[2], (Measurement{0, 30000, 30000, true}));
    EXPECT_EQ(st.measurements[0], (Measurement{0, 1200, 1200}));
    EXPECT_EQ(audit(db).back()["after"]["measurement"]["excluded"], true);

    ASSERT_TRUE(setMeasurementExcluded(db, step, 2, false));
    st = stepFromJson(*db.get("steps", step));
    EXPECT_EQ(st.measurements[2], (Measurement{0, 30000, 30000}));
    // Taking the exclusion back removes the excluded key from the stored JSON instead of writing
    // false.
    EXPECT_FALSE(db.get("steps", step)->at("measurements")[2].contains("excluded"));

    const size_t logged = audit(db).size();
    // An empty slot, an index past the end, a negative index and an unknown step all return false,
    // and none of them adds an audit entry.
    EXPECT_FALSE(setMeasurementExcluded(db, step, 1, true)) << "an empty slot holds nothing to exclude";
    EXPECT_FALSE(setMeasurementExcluded(db, step, 9, true));
    EXPECT_FALSE(setMeasurementExcluded(db, step, -1, true));
    EXPECT_FALSE(setMeasurementExcluded(db, 999, 0, true));
    EXPECT_EQ(audit(db).size(), logged);
}

TEST_F(Operations, DeleteSessionRemovesWhatHangsOnItAndKeepsTheRest) {
    const Id keep = createSession(db, {QStringLiteral("B"), {}, {}, {}});
    const Id id = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    // Each dependent table gets one row for the deleted session and one for the kept session. The
    // later checks therefore show that deletion reaches only rows with the deleted sessionId.
    for (const char* table : {"mudaTags", "reflections", "sessionNotes", "chartConfigs", "steps"}) {
        db.insert(table, Json{{"sessionId", id}});
        db.insert(table, Json{{"sessionId", keep}});
    }
    // These two tables refer to the session under other keys (linkedSessionId, inside state for
    // snapshots), and both rows are expected to remain.
    db.insert("calcSnapshots", Json{{"name", "s"}, {"state", {{"linkedSessionId", id}}}});
    db.insert("flowBlocks", Json{{"workflowId", 1}, {"linkedSessionId", id}});
    deleteSession(db, id);
    EXPECT_FALSE(db.get("sessions", id));
    for (const char* table : {"mudaTags", "reflections", "sessionNotes", "chartConfigs", "steps"}) {
        EXPECT_TRUE(db.where(table, "sessionId", id).empty()) << table;
        EXPECT_EQ(db.where(table, "sessionId", keep).size(), 1u) << table;
    }
    EXPECT_EQ(db.count("calcSnapshots"), 1);
    EXPECT_EQ(db.count("flowBlocks"), 1);
    const Json entry = audit(db).back();
    EXPECT_EQ(entry["action"], "delete");
    EXPECT_EQ(entry["before"]["prozess"], "A");
}

TEST_F(Operations, StepsAreAddedWithFiveEmptySlotsAndDeletedWithTheirWasteTags) {
    const Id sessionId = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    const Id a = addStep(db, sessionId, 0, QStringLiteral(" <b>Greifen</b> Teil "));
    const Id b = addStep(db, sessionId, 1, QStringLiteral("Fügen"));
    const Json rec = *db.get("steps", a);
    EXPECT_EQ(rec["name"], "Greifen Teil");
    // A new step starts with five empty measurement slots.
    EXPECT_EQ(rec["measurements"], emptySlots(5));
    // One tag for each step, so deleting a must remove only a's tag.
    db.insert("mudaTags", Json{{"sessionId", sessionId}, {"stepId", a}, {"type", "waiting"}});
    db.insert("mudaTags", Json{{"sessionId", sessionId}, {"stepId", b}, {"type", "motion"}});
    deleteStep(db, a);
    EXPECT_FALSE(db.get("steps", a));
    EXPECT_TRUE(db.where("mudaTags", "stepId", a).empty());
    EXPECT_EQ(db.where("mudaTags", "stepId", b).size(), 1u);
    // Deleting a leaves b at nr 1, so the gap is not closed.
    EXPECT_EQ(db.get("steps", b)->at("nr"), 1) << "no renumbering";
}

TEST_F(Operations, MeasurementWritesChangeOnlyTheirSlot) {
    const Id sessionId = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    const Id step = addStep(db, sessionId, 0, QStringLiteral("s"));
    // Two quick taps on the same step: neither may overwrite the other.
    ASSERT_TRUE(setMeasurement(db, step, 0, Measurement{0, 1200, 1200}));
    ASSERT_TRUE(setMeasurement(db, step, 1, Measurement{0, 900, 900}));
    // Index 7 lies past the five starting slots, so the list grows to 8 and slots 5 and 6 are
    // filled with empty slots.
    ASSERT_TRUE(setMeasurement(db, step, 7, Measurement{0, 1500, 1500})); // grows the list
    const Step st = stepFromJson(*db.get("steps", step));
    ASSERT_EQ(st.measurements.size(), 8u);
    EXPECT_EQ(st.measurements[0]->deltaMs, 1200);
    EXPECT_EQ(st.measurements[1]->deltaMs, 900);
    EXPECT_FALSE(st.measurements[5]);
    EXPECT_EQ(st.measurements[7]->deltaMs, 1500);
    // Clearing with nullopt stores JSON null. The audit entry's after then records index 1 and a
    // null measurement.
    ASSERT_TRUE(setMeasurement(db, step, 1, std::nullopt));
    EXPECT_TRUE(db.get("steps", step)->at("measurements")[1].is_null());
    EXPECT_FALSE(setMeasurement(db, 999, 0, Measurement{}));
    EXPECT_EQ(audit(db).back()["after"], (Json{{"measurementIndex", 1}, {"measurement", nullptr}}));
}

TEST_F(Operations, UpdateStepReportsAFailedWrite) {
    const Id sessionId = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    const Id step = addStep(db, sessionId, 0, QStringLiteral("s"));
    // failWriteAfter(n) makes the n-th following write throw. Here the first write fails, the
    // error must reach the caller, and the name and the slot must keep their old values.
    db.failWriteAfter(1);
    EXPECT_THROW(updateStep(db, step, Json{{"name", "neu"}}), Error);
    EXPECT_EQ(db.get("steps", step)->at("name"), "s");
    db.failWriteAfter(1);
    EXPECT_THROW(setMeasurement(db, step, 0, Measurement{0, 5, 5}), Error);
    EXPECT_TRUE(db.get("steps", step)->at("measurements")[0].is_null());
}

TEST_F(Operations, ArchiveMovesOnlyTimedStepsAndKeepsLengths) {
    const Id sid = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    // timed has two times around an empty slot, untimed has only empty slots, and older already
    // holds one archived recording.
    const Id timed = stepWith(db, sid, 0, Json{1000, nullptr, 1100});
    const Id untimed = stepWith(db, sid, 1, Json{nullptr, nullptr});
    const Id older = stepWith(db, sid, 2, Json{700}, Json::array({Json::array({m(600)})}));
    // Expected: a step with any time moves its whole current list, empties included, into
    // previousRecordings and gets as many empty slots in its place. A step without times keeps its
    // list and gains no archive. The new archive goes after existing ones, which puts older's 700
    // at index 1.
    archiveRecording(db, sid);
    const Step a = stepFromJson(*db.get("steps", timed));
    const Step b = stepFromJson(*db.get("steps", untimed));
    const Step c = stepFromJson(*db.get("steps", older));
    EXPECT_EQ(a.measurements, MeasurementList(3));
    ASSERT_EQ(a.previousRecordings.size(), 1u);
    EXPECT_EQ(a.previousRecordings[0][2]->deltaMs, 1100);
    EXPECT_EQ(b.measurements, MeasurementList(2));
    EXPECT_TRUE(b.previousRecordings.empty());
    ASSERT_EQ(c.previousRecordings.size(), 2u);
    EXPECT_EQ(c.previousRecordings[1][0]->deltaMs, 700);
    EXPECT_EQ(audit(db).back()["after"], (Json{{"action", "archive_recording"}}));
}

// steps holds one slot list per step; expectedLength is the length every step's list must have
// after trimming.
struct TrimCase {
    const char* name;
    std::vector<Json> steps;
    size_t expectedLength;
};

class Trim : public Operations, public ::testing::WithParamInterface<TrimCase> {};

// Lists are cut right after the last index where every step has a time. GapInCycle4: index 2 is
// empty in both and index 3 exists only in the first, so the length is 2.
// IncompleteEarlierCycleKept: index 1 is empty in the first, but index 2 is timed in both, so the
// length is 3. NoCompleteCycle has no such index, so the length is 0.
TEST_P(Trim, CutsAfterTheLastCompleteCycle) {
    const Id sid = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    std::vector<Id> ids;
    for (size_t i = 0; i < GetParam().steps.size(); ++i)
        ids.push_back(stepWith(db, sid, int(i), GetParam().steps[i]));
    const auto auditBefore = db.count("auditLog");
    trimToCompleteCycles(db, sid);
    for (size_t i = 0; i < ids.size(); ++i) {
        const Step st = stepFromJson(*db.get("steps", ids[i]));
        ASSERT_EQ(st.measurements.size(), GetParam().expectedLength) << "step " << i;
        for (size_t c = 0; c < st.measurements.size(); ++c) {
            const Json& original = GetParam().steps[i];
            // A slot must stay timed exactly where the input had a time; positions past the
            // input's length count as empty.
            const bool had = c < original.size() && !original[c].is_null();
            EXPECT_EQ(st.measurements[c].has_value(), had) << "step " << i << " cycle " << c;
        }
    }
    EXPECT_EQ(db.count("auditLog"), auditBefore) << "trimming is not logged";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Trim,
    ::testing::Values(TrimCase{"GapInCycle4", {Json{1, 2, nullptr, 4}, Json{1, 2, nullptr}}, 2},
                      TrimCase{"NoCompleteCycle", {Json{1, nullptr}, Json{nullptr, 2}}, 0},
                      TrimCase{"IncompleteEarlierCycleKept", {Json{1, nullptr, 3}, Json{1, 2, 3, 4}}, 3},
                      TrimCase{"ShortListPadded", {Json{1, 2}, Json{1, 2, nullptr, nullptr, nullptr}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Operations, ResetEmptiesSlotsAndKeepsArchives) {
    const Id sid = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    // Slots 1, empty, 3 with one archive. Reset leaves three empty slots and keeps the archive.
    const Id st = stepWith(db, sid, 0, Json{1, nullptr, 3}, Json::array({Json::array({m(600)})}));
    resetRecording(db, sid);
    const Step s = stepFromJson(*db.get("steps", st));
    EXPECT_EQ(s.measurements, MeasurementList(3));
    EXPECT_EQ(s.previousRecordings.size(), 1u);
    EXPECT_EQ(audit(db).back()["after"], (Json{{"action", "reset_measurements"}}));
}

// A write that fails part way leaves every table as it was and logs nothing.
TEST_F(Operations, FailedWritesRollBackWholeOperations) {
    const Id sid = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    for (int i = 0; i < 3; ++i)
        stepWith(db, sid, i, Json{1, 2});
    for (const char* table : {"mudaTags", "reflections", "sessionNotes", "chartConfigs"})
        db.insert(table, Json{{"sessionId", sid}});

    // Captures every table named by currentTables, auditLog included, so any change anywhere shows
    // up in the comparison.
    auto snapshot = [&] {
        Json all = Json::object();
        for (const auto& t : currentTables())
            all[t.name] = db.all(t.name);
        return all;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"delete session", [&] { deleteSession(db, sid); }},
        {"archive", [&] { archiveRecording(db, sid); }},
        {"trim", [&] { trimToCompleteCycles(db, sid); }},
        {"reset", [&] { resetRecording(db, sid); }},
    };
    for (const auto& [name, op] : operations) {
        // Makes the first, second and third write of each operation fail in turn.
        // failWriteAfter(0) switches failure off before the snapshot is compared.
        for (int n = 1; n <= 3; ++n) {
            const Json before = snapshot();
            db.failWriteAfter(n);
            EXPECT_THROW(op(), Error) << name << " failing write " << n;
            db.failWriteAfter(0);
            EXPECT_EQ(snapshot(), before) << name << " failing write " << n;
        }
    }
}

TEST_F(Operations, AFailedAuditWriteIsLoggedAndTheOperationStillSucceeds) {
    // Static so the capture-less lambda given to qInstallMessageHandler can reach it, since that
    // lambda must convert to a plain function pointer.
    static QStringList warnings;
    warnings.clear();
    // The old handler is put back right after addStep, so only the operation under test is
    // captured.
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& msg) { warnings << msg; });
    const Id sid = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    db.failWriteAfter(2); // the step insert succeeds, its audit entry fails
    const Id step = addStep(db, sid, 0, QStringLiteral("s"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(db.get("steps", step));
    EXPECT_EQ(db.count("auditLog"), 1) << "only the session's entry";
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("[Audit] Failed to log:")))
        << warnings[0].toStdString();
}
