/*
 * Exercises CalcStateHolder's scenario snapshots against the fixture database. Saving cleans or
 * generates the name and writes an audit entry, and listing returns the newest first. Loading
 * completes a stored state with defaults and persists it, and deleting keeps the whole record in
 * the audit log. A failing write or an unreadable state throws Error with a fixed message prefix,
 * while a missing snapshot only returns false.
 */
#include "calc_fixture.h"
#include "calculator/calc_panels.h"
#include "calculator/calc_state_holder.h"
#include "store/error.h"

#include <QSignalSpy>

namespace taktora::calc {
namespace {

using Snapshots = test::CalcFixture;

// Collects the audit entries for snapshots with the given action; entries lacking either member
// read as empty strings and are skipped.
std::vector<Json> auditOf(Database& db, const std::string& action) {
    std::vector<Json> out;
    for (const Json& e : db.all("auditLog")) {
        if (e.value("entityType", "") == "snapshot" && e.value("action", "") == action)
            out.push_back(e);
    }
    return out;
}

TEST_F(Snapshots, EmptyNameGetsDateAndTime) {
    CalcStateHolder holder(db(), prefs());
    const Id id = holder.saveSnapshot(QStringLiteral("   "));
    const auto list = holder.listSnapshots();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, id);
    // A name of only spaces is replaced by one built from the fixture clock, which also becomes
    // both timestamps.
    EXPECT_EQ(list[0].name, QStringLiteral("Scenario 14.12.2026, 10:15:30"));
    EXPECT_EQ(list[0].createdAt, clock);
    EXPECT_EQ(list[0].updatedAt, clock);
}

TEST_F(Snapshots, NameCleanedAndCut) {
    CalcStateHolder holder(db(), prefs());
    holder.saveSnapshot(QStringLiteral("  <b>Variante</b> A  "));
    holder.saveSnapshot(QString(150, QLatin1Char('x')));
    const auto list = holder.listSnapshots();
    ASSERT_EQ(list.size(), 2u);
    // Newest first puts the second save at index 0; surrounding spaces and tags go, and 150
    // characters are cut to 100.
    EXPECT_EQ(list[1].name, QStringLiteral("Variante A"));
    EXPECT_EQ(list[0].name, QString(100, QLatin1Char('x')));
}

TEST_F(Snapshots, CreateWritesAuditWithNameOnly) {
    CalcStateHolder holder(db(), prefs());
    const Id id = holder.saveSnapshot(QStringLiteral("A"));
    const auto entries = auditOf(db(), "create");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["entityId"], id);
    // The audit keeps only the name, not the saved state, and a create has no before.
    EXPECT_EQ(entries[0]["after"].dump(), R"({"name":"A"})");
    EXPECT_FALSE(entries[0].contains("before"));
}

TEST_F(Snapshots, NewestFirstAndLoadRestoresExactlyWithLink) {
    CalcStateHolder holder(db(), prefs());
    holder.editState([](CalcState s) {
        s.ist.bedarfProTag = 77;
        s.zielDatum = QStringLiteral("2027-01-31");
        return s;
    });
    holder.linkSession(5);
    const CalcState saved = holder.state();
    const Id first = holder.saveSnapshot(QStringLiteral("verknüpft"));
    // Advancing the clock by 1000 ms moves the second snapshot's created text one second later.
    clock += 1000;
    holder.resetState();
    const Id second = holder.saveSnapshot(QStringLiteral("demo"));

    const auto rows = scenarioRows(holder.listSnapshots());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, second);
    EXPECT_EQ(rows[1].id, first);
    EXPECT_EQ(rows[0].created, QStringLiteral("14.12.2026, 10:15:31"));

    ASSERT_TRUE(holder.loadSnapshot(first));
    EXPECT_EQ(holder.state(), saved);
    // Loading also writes the state to storage, so the stored copy equals what was saved.
    EXPECT_EQ(storedState(), saved);
    // A snapshot without a link unlinks the calculator.
    ASSERT_TRUE(holder.loadSnapshot(second));
    EXPECT_FALSE(holder.state().linkedSessionId);
    EXPECT_TRUE(holder.isDemo());
}

TEST_F(Snapshots, IncompleteStateCompletedOnLoad) {
    Json record = Json::object();
    record["name"] = "alt";
    record["state"] = Json::parse(R"({"ist":{"bedarfProTag":60},"linkedSessionId":9})");
    record["createdAt"] = 1;
    record["updatedAt"] = 1;
    const Id id = db().insert("calcSnapshots", record);
    CalcStateHolder holder(db(), prefs());
    ASSERT_TRUE(holder.loadSnapshot(id));
    // Members absent from the stored state come from the demo defaults, while the stored link
    // survives.
    EXPECT_EQ(holder.state().ist.bedarfProTag, 60);
    EXPECT_EQ(holder.state().ziel, demoState().ziel);
    EXPECT_EQ(holder.state().linkedSessionId, 9);
}

TEST_F(Snapshots, MissingSnapshotLeavesStateSilently) {
    CalcStateHolder holder(db(), prefs());
    QSignalSpy changed(&holder, &CalcStateHolder::stateChanged);
    EXPECT_FALSE(holder.loadSnapshot(42));
    EXPECT_TRUE(holder.isDemo());
    // An unknown id is not an error: no exception, no stateChanged, and the demo state stays.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(Snapshots, DeleteWithoutConfirmationLeavesWholeRecordInAudit) {
    CalcStateHolder holder(db(), prefs());
    const Id id = holder.saveSnapshot(QStringLiteral("weg"));
    const Json record = *db().get("calcSnapshots", id);
    holder.deleteSnapshot(id);
    EXPECT_TRUE(holder.listSnapshots().empty());
    const auto entries = auditOf(db(), "delete");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["entityId"], id);
    // deleteSnapshot asks for nothing, and the audit keeps the full record as before, with no
    // after.
    EXPECT_EQ(entries[0]["before"], record);
    EXPECT_FALSE(entries[0].contains("after"));
}

// A failed scenario operation reports the error, keeps the state and clears the busy flag.
TEST_F(Snapshots, FailedSaveReportsAndKeepsState) {
    CalcStateHolder holder(db(), prefs());
    holder.linkSession(2);
    const CalcState before = holder.state();
    QSignalSpy busy(&holder, &CalcStateHolder::busyChanged);
    db().failWriteAfter(1);
    try {
        holder.saveSnapshot(QStringLiteral("A"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The scenario could not be saved: ")))
            << e.message().toStdString();
    }
    db().failWriteAfter(0);
    EXPECT_EQ(holder.state(), before);
    EXPECT_FALSE(holder.busy());
    // busyChanged fires true on start and false after the failure, and no snapshot row was
    // written.
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    EXPECT_EQ(db().count("calcSnapshots"), 0);
}

TEST_F(Snapshots, FailedDeleteReportsAndKeepsSnapshot) {
    CalcStateHolder holder(db(), prefs());
    const Id id = holder.saveSnapshot(QStringLiteral("bleibt"));
    db().failWriteAfter(1);
    // The failed delete throws too, and the snapshot stays listed.
    EXPECT_THROW(holder.deleteSnapshot(id), Error);
    db().failWriteAfter(0);
    EXPECT_FALSE(holder.busy());
    EXPECT_EQ(holder.listSnapshots().size(), 1u);
}

TEST_F(Snapshots, UnloadableStateReportsAndKeepsState) {
    Json record = Json::object();
    record["name"] = "kaputt";
    record["state"] = "not a state";
    const Id id = db().insert("calcSnapshots", record);
    CalcStateHolder holder(db(), prefs());
    holder.editState([](CalcState s) {
        s.ist.bedarfProTag = 90;
        return s;
    });
    const CalcState before = holder.state();
    try {
        // Unlike a missing snapshot, one whose state is a plain string throws, and the holder's
        // edited state is kept.
        holder.loadSnapshot(id);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The scenario could not be loaded: ")));
    }
    EXPECT_EQ(holder.state(), before);
    EXPECT_FALSE(holder.busy());
}

TEST_F(Snapshots, LinkedSnapshotsForExports) {
    CalcStateHolder holder(db(), prefs());
    holder.linkSession(3);
    const Id a = holder.saveSnapshot(QStringLiteral("a"));
    holder.linkSession(4);
    holder.saveSnapshot(QStringLiteral("b"));
    holder.linkSession(3);
    const Id c = holder.saveSnapshot(QStringLiteral("c"));
    // Only snapshots linked to session 3 are returned, oldest first here, unlike listSnapshots.
    const auto linked = snapshotsLinkedTo(db(), 3);
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_EQ(linked[0]["id"], a);
    EXPECT_EQ(linked[1]["id"], c);
}

} // namespace
} // namespace taktora::calc
