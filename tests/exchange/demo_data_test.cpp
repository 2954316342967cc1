/*
 * Checks exchange::seedDemoData on a temporary store. It covers how many recordings, steps and
 * workflow blocks are written and the audit entries left behind. It also covers the times of the
 * sample measurements, how workflow blocks link to the sessions just created, and that seeding
 * happens only where the store holds none of its own. The wall clock is fixed to kNow for each
 * test, so import times can be compared exactly.
 */
#include "exchange/demo_data.h"
#include "exchange_fixture.h"
#include "recording/statistics.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"

using namespace taktora;
using namespace taktora::test;

namespace {

// db is a reference into store and is initialised after it because it is declared after it.
// TearDown installs an empty clock function so that later tests see the real clock again.
struct DemoStore : ::testing::Test {
    TempStore store;
    Database& db = *store.db;
    void SetUp() override {
        setWallClockForTesting([] { return kNow; });
    }
    void TearDown() override { setWallClockForTesting({}); }
};

} // namespace

TEST_F(DemoStore, AnEmptyStoreReceivesTheFourRecordingsAndTheWorkflow) {
    // The return value counts recordings only, not steps, workflows or blocks.
    EXPECT_EQ(exchange::seedDemoData(db), 4);

    EXPECT_EQ(db.count("sessions"), 4);
    EXPECT_EQ(db.count("steps"), 30);
    ASSERT_EQ(db.count("workflows"), 1);
    EXPECT_EQ(db.count("flowBlocks"), 8);
    // The demo workflow has no edges; the order of its eight blocks lies in their sortOrder alone.
    EXPECT_EQ(db.count("flowEdges"), 0);

    // One import marker per session; the workflow and its blocks are not logged.
    const std::vector<Json> audit = db.all("auditLog");
    ASSERT_EQ(audit.size(), 4u);
    // The audit entries follow the sessions in creation order; 8 + 8 + 8 + 6 gives the 30 steps
    // counted above.
    const int stepsPerSession[] = {8, 8, 8, 6};
    for (size_t i = 0; i < audit.size(); ++i) {
        EXPECT_EQ(audit[i]["entityType"], "session");
        EXPECT_EQ(audit[i]["action"], "create");
        EXPECT_EQ(audit[i]["after"]["operation"], "json-import");
        EXPECT_EQ(audit[i]["after"]["stepsImported"], stepsPerSession[i]);
    }

    // Newest first, as the session list shows them; `updatedAt` is the import time.
    const std::vector<Session> sessions = readSessions(db);
    // readSessions lists newest first, so back() is the first sample and front() the fourth.
    // createdAt keeps the sample's own time, while updatedAt is the import time kNow.
    ASSERT_EQ(sessions.size(), 4u);
    EXPECT_EQ(sessions.front().prozess, QStringLiteral("Erstmusterprüfung Schweißbaugruppe SK-7"));
    EXPECT_EQ(sessions.back().prozess, QStringLiteral("Rüstvorgang CNC-Fräsmaschine F200"));
    EXPECT_EQ(sessions.back().coach, QStringLiteral("Schichtleiterin"));
    EXPECT_EQ(sessions.back().createdAt, 1739876400000);
    EXPECT_EQ(sessions.back().updatedAt, kNow);
    EXPECT_FALSE(sessions.back().targetTaktTimeSec.has_value());
}

TEST_F(DemoStore, StepsCarryTheirTimesAndWallClockFrames) {
    exchange::seedDemoData(db);
    const Id first = readSessions(db).back().id;
    const Id fourth = readSessions(db).front().id;

    const StepList steps4 = readSteps(db, fourth);
    ASSERT_EQ(steps4.size(), 6u);
    const Step& weldPart = *steps4.front();
    EXPECT_EQ(weldPart.nr, 1);
    EXPECT_EQ(weldPart.name, QStringLiteral("Bauteil anfordern und bereitstellen"));
    // Of five measurement slots the last two are empty, so stepStats counts only three and
    // averages about 1268.33 s.
    ASSERT_EQ(weldPart.measurements.size(), 5u);
    EXPECT_FALSE(weldPart.measurements[3].has_value());
    EXPECT_FALSE(weldPart.measurements[4].has_value());
    const StepStats stats = stepStats(weldPart);
    EXPECT_EQ(stats.count, 3);
    EXPECT_NEAR(stats.avgMs / 1000.0, 1268.33, 0.005);

    // Step 2 of the first session, cycle 3: ten minutes per step, a day per cycle.
    const StepList steps1 = readSteps(db, first);
    ASSERT_EQ(steps1.size(), 8u);
    EXPECT_EQ(steps1[1]->name, QStringLiteral("Spannsystem lösen"));
    const Measurement& m = *steps1[1]->measurements[2];
    // Worked: the first sample's createdAt 1739876400000 ms, plus step index 1 × 600000 ms (ten
    // minutes), plus cycle index 2 × 86400000 ms (one day). The delta is 115000 ms, and endMs adds
    // it to startMs.
    EXPECT_EQ(m.startMs, 1739876400000.0 + 600000.0 + 2 * 86400000.0);
    EXPECT_EQ(m.deltaMs, 115000.0);
    EXPECT_EQ(m.endMs, m.startMs + 115000.0);
    EXPECT_TRUE(steps1[1]->previousRecordings.empty());
    EXPECT_FALSE(steps1[1]->valueCategory.has_value());
}

TEST_F(DemoStore, WorkflowBlocksFollowTheTableAndLinkByPosition) {
    // Ids are never reused: after the user deleted everything, the samples get
    // new ids and the links must follow the positions, not the file's ids.
    exchange::seedDemoData(db);
    // Deleting every session and workflow empties the store, so the second seed is accepted again.
    for (const Session& s : readSessions(db))
        deleteSession(db, s.id);
    for (const Workflow& w : readWorkflows(db))
        deleteWorkflow(db, w.id);
    ASSERT_EQ(exchange::seedDemoData(db), 4);

    std::vector<Id> ids;
    for (const Json& s : db.orderedBy("sessions", "id"))
        ids.push_back(s["id"].get<Id>());
    // The new sessions take ids 5 to 8 after the first seed's 1 to 4; ordered by id, ids[k] is the
    // k-th sample in creation order.
    ASSERT_EQ(ids, (std::vector<Id>{5, 6, 7, 8}));

    const std::vector<Workflow> workflows = readWorkflows(db);
    ASSERT_EQ(workflows.size(), 1u);
    EXPECT_EQ(workflows[0].name, QStringLiteral("Demo: Produktionslinie"));
    EXPECT_EQ(workflows[0].description,
              QStringLiteral("Beispiel-Wertstrom vom Wareneingang bis zum Versand"));
    EXPECT_EQ(workflows[0].createdAt, kNow);
    const std::vector<FlowBlock> blocks = readBlocks(db, workflows[0].id);
    ASSERT_EQ(blocks.size(), 8u);

    struct Expected {
        const char* type;
        const char* name;
        std::optional<double> cycle, changeover;
        double estimated;
        QStringList waste;
        std::optional<Id> linked;
    };
    // The estimated time equals the cycle or changeover time where one is given, else it is a
    // figure of its own. The links are resolved by position: the first inspection goes to the
    // third sample, setup to the second, assembly to the first and the final inspection to the
    // fourth.
    const Expected table[] = {
        {"transport", "Wareneingang", {}, {}, 300, {"transport"}, {}},
        {"inspection", "Wareneingangsprüfung", 120, {}, 120, {}, ids[2]},
        {"storage", "Rohstofflager", {}, {}, 7200, {"inventory", "waiting"}, {}},
        {"setup", "Rüsten", {}, 600, 600, {}, ids[1]},
        {"assembly", "Montage", 45, {}, 45, {}, ids[0]},
        {"inspection", "Endprüfung", 30, {}, 30, {}, ids[3]},
        {"storage", "Fertigwarenlager", {}, {}, 14400, {"inventory", "waiting"}, {}},
        {"transport", "Versand", {}, {}, 600, {"transport"}, {}},
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        const FlowBlock& b = blocks[i];
        // sortOrder runs 0 to 7 in the order readBlocks returns the blocks.
        EXPECT_EQ(b.sortOrder, int(i));
        EXPECT_EQ(b.type, QString::fromUtf8(table[i].type));
        EXPECT_EQ(b.name, QString::fromUtf8(table[i].name));
        EXPECT_EQ(b.cycleTimeSec, table[i].cycle);
        EXPECT_EQ(b.changeoverTimeSec, table[i].changeover);
        EXPECT_EQ(b.estimatedTimeSec, table[i].estimated);
        EXPECT_EQ(b.mudaTypes, table[i].waste);
        EXPECT_EQ(b.linkedSessionId, table[i].linked);
        EXPECT_TRUE(b.notes.isEmpty());
        EXPECT_FALSE(b.posX.has_value());
    }
}

TEST_F(DemoStore, SeedsOnlyWhatIsMissing) {
    // One user session: nothing at all, not even the workflow.
    createSession(db, {QStringLiteral("Eigene Aufnahme"), QStringLiteral("2026-01-01"), {}, {}});
    // Any user session stops the whole seed, which then reports 0 recordings.
    EXPECT_EQ(exchange::seedDemoData(db), 0);
    EXPECT_EQ(db.count("sessions"), 1);
    EXPECT_EQ(db.count("workflows"), 0);

    // No session but a workflow of the user's: the sessions, and the user's workflow alone.
    TempStore other;
    createWorkflow(*other.db, {QStringLiteral("Mein Wertstrom"), {}});
    // With no sessions the samples are seeded, but the demo workflow is skipped because a workflow
    // already exists.
    EXPECT_EQ(exchange::seedDemoData(*other.db), 4);
    EXPECT_EQ(other.db->count("sessions"), 4);
    ASSERT_EQ(other.db->count("workflows"), 1);
    EXPECT_EQ(readWorkflows(*other.db)[0].name, QStringLiteral("Mein Wertstrom"));
}
