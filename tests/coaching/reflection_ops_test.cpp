/*
 * Checks the store functions for reflections directly against a temporary database. These are
 * saving, updating, setting one answer and deleting, plus the ordered lists from the watch
 * functions and the removal of a session's data with the session. The fixture's clock reads the
 * member now, so a test can advance now between writes and check createdAt and updatedAt. Each
 * write is matched against the auditLog collection, which auditOf filters to one reflection in
 * stored order. Audit entries carry an action; updates and deletes also hold the record before,
 * and updates the record after.
 */
#include "../store/store_fixture.h"
#include "store/clock.h"
#include "store/reflection_codec.h"
#include "store/reflection_ops.h"
#include "store/reflection_queries.h"
#include "store/session_notes.h"
#include "store/session_ops.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using namespace taktora;
using namespace taktora::test;

namespace {

// Builds a minimal entry with only the date, the recording id and the target answer set.
Reflection round(const QString& date, Id sessionId, const QString& target) {
    Reflection r;
    r.date = date;
    r.sessionId = sessionId;
    r.targetState = target;
    return r;
}

// Keeps the audit entries whose type is reflection and whose id matches, in the order all()
// returns them, so index 0 is the create.
std::vector<Json> auditOf(Database& db, Id id) {
    std::vector<Json> out;
    for (Json& e : db.all("auditLog"))
        if (e["entityType"] == "reflection" && e["entityId"] == id)
            out.push_back(std::move(e));
    return out;
}

} // namespace

class ReflectionOps : public ::testing::Test {
protected:
    void SetUp() override {
        // Capturing this makes the clock read now on every call, so a later change to now stamps
        // later writes.
        setWallClockForTesting([this] { return now; });
    }
    void TearDown() override { setWallClockForTesting(nullptr); }
    std::int64_t now = 1'700'000'000'000;
    TempStore s;
    // Bound after s is built, because members are initialised in declaration order.
    Database& db = *s.db;
};

TEST_F(ReflectionOps, SavingTwiceOnOneDayWithoutRecordingKeepsOneEntry) {
    const Id first = saveReflection(db, round("2026-03-04", 0, "erste Fassung"));
    now += 60'000;
    // The second save on the same date with recording 0 hits the same id. It overwrites the
    // content and keeps the first createdAt, and updatedAt is the clock moved 60'000 on.
    const Id second = saveReflection(db, round("2026-03-04", 0, "zweite Fassung"));
    EXPECT_EQ(first, second);
    const ReflectionList all = readAllReflections(db);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->targetState, "zweite Fassung");
    EXPECT_EQ(all[0]->createdAt, 1'700'000'000'000);
    EXPECT_EQ(all[0]->updatedAt, 1'700'000'060'000);
    const auto log = auditOf(db, first);
    ASSERT_EQ(log.size(), 2u);
    // The create has no before record; the update holds both versions.
    EXPECT_EQ(log[0]["action"], "create");
    EXPECT_FALSE(log[0].contains("before"));
    EXPECT_EQ(log[1]["action"], "update");
    EXPECT_EQ(log[1]["before"]["targetState"], "erste Fassung");
    EXPECT_EQ(log[1]["after"]["targetState"], "zweite Fassung");
}

TEST_F(ReflectionOps, RecordingEntriesNeverMergeWithTheDayEntry) {
    const Id session = createSession(db, {QStringLiteral("Montage"), QStringLiteral("2026-03-04"), {}, {}});
    // Entries with a recording never merge with the day entry, and each save for the same
    // recording and date adds a new entry: 2 for the recording, 3 in all.
    const Id ofRecording = saveReflection(db, round("2026-03-04", session, "zur Aufnahme"));
    const Id ofDay = saveReflection(db, round("2026-03-04", 0, "ohne Aufnahme"));
    EXPECT_NE(ofRecording, ofDay);
    EXPECT_EQ(readReflection(db, ofRecording)->targetState, "zur Aufnahme");

    const Id again = saveReflection(db, round("2026-03-04", session, "noch einmal"));
    EXPECT_NE(again, ofRecording) << "a recording collects any number of entries on one day";
    EXPECT_EQ(readReflections(db, session).size(), 2u);
    EXPECT_EQ(readAllReflections(db).size(), 3u);
}

TEST_F(ReflectionOps, AnswersAreCleanedCustomNamesCutAndTheRestStoredUnchanged) {
    // The 5 leading spaces are trimmed before the 2000-character cut, so 2000 'x' remain rather
    // than 1995.
    Reflection r = round("2026-03-04", 0, QString(5, QLatin1Char(' ')) + QString(2500, QLatin1Char('x')));
    r.obstacles = QStringLiteral("  <b>Warten</b> auf Teile\n");
    r.measurability = Measurability{QStringLiteral("yes"), QString(), QStringLiteral("daily"), QString()};
    KpiValues kpis{};
    kpis[size_t(CoachingKpi::Oee)] = 0.0;
    kpis[size_t(CoachingKpi::CycleTime)] = 42.5;
    r.kpis = kpis;
    // Custom names are cut to 100 characters, and units are cleaned of tags and spaces like
    // answers.
    r.customKpis =
        std::vector<CustomKpiValue>{{QString(150, QLatin1Char('n')), 3, QStringLiteral(" <i>Stk</i> ")}};
    const Id id = saveReflection(db, r);

    const Reflection stored = *readReflection(db, id);
    EXPECT_EQ(stored.targetState, QString(2000, QLatin1Char('x')));
    EXPECT_EQ(stored.obstacles, "Warten auf Teile");
    EXPECT_EQ(stored.measurability, r.measurability);
    EXPECT_EQ(stored.kpis, r.kpis) << "a metric of 0 is a value";
    ASSERT_TRUE(stored.customKpis);
    EXPECT_EQ((*stored.customKpis)[0].name, QString(100, QLatin1Char('n')));
    EXPECT_EQ((*stored.customKpis)[0].unit, "Stk");
    // In the raw document, recording 0 writes no sessionId field. The metrics object has keys only
    // for set metrics, the zero OEE included, with cycle time stored under 'zykluszeitSec'.
    const Json doc = *db.get("reflections", id);
    EXPECT_FALSE(doc.contains("sessionId"));
    EXPECT_EQ(doc["kpis"], (Json{{"zykluszeitSec", 42.5}, {"oee", 0}}));
}

TEST_F(ReflectionOps, UpdatingAnEditedEntryReplacesItsContentOnly) {
    const Id session = createSession(db, {QStringLiteral("Montage"), QStringLiteral("2026-03-01"), {}, {}});
    Reflection r = round("2026-03-01", session, "alt");
    r.measurability = Measurability{QStringLiteral("no"), QStringLiteral("estimated"), {}, {}};
    r.customKpis = std::vector<CustomKpiValue>{{QStringLiteral("Menge"), 3, QStringLiteral("Stk")}};
    const Id id = saveReflection(db, r);
    now += 5000;

    // The edit carries another date and recording 0, but updateReflection keeps the stored date,
    // recording and createdAt. It replaces the content and sets updatedAt to the clock moved 5000
    // on.
    Reflection edit = round("2099-01-01", 0, "neu");
    edit.learnings = QStringLiteral("morgen messen");
    updateReflection(db, id, edit);

    const Reflection stored = *readReflection(db, id);
    EXPECT_EQ(stored.targetState, "neu");
    EXPECT_EQ(stored.learnings, "morgen messen");
    EXPECT_EQ(stored.date, "2026-03-01") << "date and recording stay";
    EXPECT_EQ(stored.sessionId, session);
    EXPECT_EQ(stored.createdAt, 1'700'000'000'000);
    EXPECT_EQ(stored.updatedAt, 1'700'000'005'000);
    // The check and custom values are missing from the edit, so they are removed from the entry.
    EXPECT_FALSE(stored.measurability) << "parts the new content lacks are removed";
    EXPECT_FALSE(stored.customKpis);
    EXPECT_EQ(readAllReflections(db).size(), 1u);
    const auto log = auditOf(db, id);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["action"], "update");
    EXPECT_EQ(log[1]["before"]["targetState"], "alt");
    EXPECT_FALSE(log[1]["after"].contains("measurability"));

    // Updating an id that does not exist changes nothing.
    updateReflection(db, 999, edit);
    EXPECT_EQ(readAllReflections(db).size(), 1u) << "an entry that is gone is not created";
}

TEST_F(ReflectionOps, OneAnswerChangesAloneAndIsAudited) {
    Reflection r = round("2026-03-01", 0, "Ziel");
    r.currentState = QStringLiteral("Ist");
    const Id id = saveReflection(db, r);
    // The answer is cleaned as on save: '<br>' is removed, its two surrounding spaces stay, and
    // the ends are trimmed. The other answers are left alone.
    EXPECT_TRUE(
        setReflectionAnswer(db, id, Question::CurrentState, QStringLiteral("  18 min <br> im Schnitt ")));
    const Reflection stored = *readReflection(db, id);
    EXPECT_EQ(stored.currentState, "18 min  im Schnitt");
    EXPECT_EQ(stored.targetState, "Ziel");
    const auto log = auditOf(db, id);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["before"]["currentState"], "Ist");
    EXPECT_EQ(log[1]["after"]["currentState"], "18 min  im Schnitt");
    EXPECT_EQ(log[1]["after"]["targetState"], "Ziel") << "the old record with the new value";

    // It returns false for an id that does not exist.
    EXPECT_FALSE(setReflectionAnswer(db, 77, Question::Learnings, QStringLiteral("x")));
}

TEST_F(ReflectionOps, DeleteIsAuditedAndAGoneEntryIsNoError) {
    const Id id = saveReflection(db, round("2026-03-01", 0, "Ziel"));
    // Deleting writes an audit entry with the before record, and a second delete of the same id
    // returns false.
    EXPECT_TRUE(deleteReflection(db, id));
    EXPECT_TRUE(readAllReflections(db).empty());
    const auto log = auditOf(db, id);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["action"], "delete");
    EXPECT_EQ(log[1]["before"]["targetState"], "Ziel");
    EXPECT_FALSE(deleteReflection(db, id));
}

TEST_F(ReflectionOps, ListsAreOrderedAndFollowEveryWrite) {
    const Id session = createSession(db, {QStringLiteral("Montage"), QStringLiteral("2026-03-01"), {}, {}});
    // The clock advances between saves. The full list sorts by date, newest first, then by higher
    // id, so c comes before a on the same date. The recording's list sorts by createdAt, newest
    // first: d, c, a.
    const Id a = saveReflection(db, round("2026-03-02", session, "a"));
    now += 10;
    const Id b = saveReflection(db, round("2026-03-05", 0, "b"));
    now += 10;
    const Id c = saveReflection(db, round("2026-03-02", session, "c"));
    now += 10;
    const Id d = saveReflection(db, round("2026-03-01", session, "d"));

    auto all = watchAllReflections(db);
    auto ofSession = watchReflections(db, session);
    auto ids = [](const ReflectionList& list) {
        std::vector<Id> out;
        for (const auto& r : list)
            out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(ids(all->result()), (std::vector<Id>{b, c, a, d})) << "newest date first, then highest id";
    EXPECT_EQ(ids(ofSession->result()), (std::vector<Id>{d, c, a})) << "newest createdAt first";
    // b has recording 0, yet watching id 0 lists nothing.
    EXPECT_TRUE(watchReflections(db, 0)->result().empty());

    setReflectionAnswer(db, a, Question::TargetState, QStringLiteral("a2"));
    deleteReflection(db, c);
    // The watched lists change only after events are processed. The changed entry is read again,
    // and the deleted one leaves both lists.
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(all->result()), (std::vector<Id>{b, a, d}));
    EXPECT_EQ(all->result()[1]->targetState, "a2") << "a changed entry is read again";
    EXPECT_EQ(ids(ofSession->result()), (std::vector<Id>{d, a}));
}

TEST_F(ReflectionOps, DeletingASessionTakesItsReflectionsAndNotesAlong) {
    const Id keep = createSession(db, {QStringLiteral("Bleibt"), QStringLiteral("2026-03-01"), {}, {}});
    const Id gone = createSession(db, {QStringLiteral("Geht"), QStringLiteral("2026-03-01"), {}, {}});
    saveReflection(db, round("2026-03-01", gone, "weg"));
    const Id kept = saveReflection(db, round("2026-03-01", keep, "bleibt"));
    addSessionNote(db, gone, QStringLiteral("Aufnahme"), std::nullopt, QStringLiteral("weg"));
    addSessionNote(db, keep, QStringLiteral("Aufnahme"), std::nullopt, QStringLiteral("bleibt"));
    // Deleting a session removes its reflections and notes and leaves the other session's in
    // place.
    deleteSession(db, gone);
    ASSERT_EQ(readAllReflections(db).size(), 1u);
    EXPECT_EQ(readAllReflections(db)[0]->id, kept);
    EXPECT_TRUE(readSessionNotes(db, gone).empty());
    EXPECT_EQ(readSessionNotes(db, keep).size(), 1u);
}
