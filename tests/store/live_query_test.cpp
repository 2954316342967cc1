/*
 * Tests live queries over the store. A query from watchSessions, watchSession or watchSteps holds
 * a result and emits updated when writes touch its table. The tests read new results only after
 * the Qt event loop turns. countUpdates connects to updated, runs the writes, turns the loop once
 * and counts emissions, so several writes in one turn are expected to give a single re-run.
 * Further tests check how sessions and steps are ordered, that a one-session query follows an
 * update and a delete, and that a transaction rejects writes outside the tables it names.
 */
#include "store/clock.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store_fixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using namespace taktora;
using namespace taktora::test;

namespace {

// Processes pending Qt events once. The tests call it between writes and reading a result, so that
// whatever the writes queued reaches the query before the check.
void turnEventLoop() {
    QCoreApplication::processEvents();
}

// Counts how often query emitted updated during writes plus one event-loop turn. The connection is
// removed afterwards, so the next case on the same query starts again from zero.
template <class Q> int countUpdates(Q& query, const std::function<void()>& writes) {
    int n = 0;
    auto c = QObject::connect(&query, &LiveQueryBase::updated, [&] { ++n; });
    writes();
    turnEventLoop();
    QObject::disconnect(c);
    return n;
}

} // namespace

TEST(LiveQuery, ReRunsOncePerTurnAndOnlyForItsTables) {
    TempStore s;
    Database& db = *s.db;
    // The watch exists before any write, so the empty start and the later two sessions are both
    // seen through this one query object.
    auto sessions = watchSessions(db);
    EXPECT_TRUE(sessions->result().empty());

    struct Case {
        const char* name;
        std::function<void()> writes;
        int expectedRuns;
    };
    // The cases run in order on the same query and their effects add up: only the two sessions
    // from the first case survive to the final size check.
    const Case cases[] = {
        {"two writes in one turn",
         [&] {
             createSession(db, {QStringLiteral("A"), {}, {}, {}});
             createSession(db, {QStringLiteral("B"), {}, {}, {}});
         },
         1},
        {"another table",
         [&] {
             // A write to feedback must not re-run a query on sessions.
             db.insert("feedback", Json{{"rating", 5}});
         },
         0},
        {"rolled back",
         [&] {
             // The insert happens inside a transaction that then throws. Zero runs and the final
             // count of 2 show that the rolled-back insert neither notifies the query nor stays in
             // the table.
             try {
                 db.transaction({"sessions"}, [&] {
                     db.insert("sessions", Json{{"prozess", "C"}});
                     throw Error("stop");
                 });
             } catch (const Error&) {
             }
         },
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countUpdates(*sessions, c.writes), c.expectedRuns) << c.name;
    ASSERT_EQ(sessions->result().size(), 2u);
}

// The clock is pinned, so first and tie share createdAt 1000 and newest gets 2000. The expected
// order is newest createdAt first, and on a tie the higher id first: newest, tie, first.
TEST(LiveQuery, SessionsNewestFirstWithHigherIdOnTies) {
    TempStore s;
    std::int64_t t = 1000;
    setWallClockForTesting([&] { return t; });
    createSession(*s.db, {QStringLiteral("first"), {}, {}, {}});
    createSession(*s.db, {QStringLiteral("tie"), {}, {}, {}});
    t = 2000;
    createSession(*s.db, {QStringLiteral("newest"), {}, {}, {}});
    // Restores the real clock so later tests are not affected.
    setWallClockForTesting(nullptr);
    auto q = watchSessions(*s.db);
    std::vector<QString> names;
    for (const auto& session : q->result())
        names.push_back(session.prozess);
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("newest"), QStringLiteral("tie"),
                                           QStringLiteral("first")}));
}

TEST(LiveQuery, OneSessionFollowsItsRecord) {
    TempStore s;
    // Id 0 matches no session, so the optional result is empty.
    EXPECT_FALSE(watchSession(*s.db, 0)->result());
    const Id id = createSession(*s.db, {QStringLiteral("A"), {}, {}, {}});
    auto q = watchSession(*s.db, id);
    updateSession(*s.db, id, Json{{"prozess", "B"}});
    turnEventLoop();
    ASSERT_TRUE(q->result());
    EXPECT_EQ(q->result()->prozess, QStringLiteral("B"));
    deleteSession(*s.db, id);
    turnEventLoop();
    EXPECT_FALSE(q->result());
}

TEST(LiveQuery, StepsByNrThenIdAndFreshAfterEachWrite) {
    TempStore s;
    Database& db = *s.db;
    const Id sid = createSession(db, {QStringLiteral("A"), {}, {}, {}});
    const Id other = createSession(db, {QStringLiteral("B"), {}, {}, {}});
    // Steps are added out of order (nr 1, then 0, then another 1), plus one step in a second
    // session that the watch must exclude. Ordering by nr and then id gives a, b, b2.
    const Id b = addStep(db, sid, 1, QStringLiteral("b"));
    const Id a = addStep(db, sid, 0, QStringLiteral("a"));
    const Id b2 = addStep(db, sid, 1, QStringLiteral("b2"));
    addStep(db, other, 0, QStringLiteral("x"));
    EXPECT_TRUE(watchSteps(db, 0)->result().empty());
    auto q = watchSteps(db, sid);
    auto ids = [&] {
        std::vector<Id> out;
        for (const auto& st : q->result())
            out.push_back(st->id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<Id>{a, b, b2}));

    // Keeps the pointer to step a. Only b and b2 are written next, so the same StepPtr is expected
    // at a's new position.
    const StepPtr untouched = q->result()[0];
    setMeasurement(db, b, 0, Measurement{0, 800, 800});
    // Setting nr to -1 moves b2 to the front: b2 (-1), a (0), b (1).
    updateStep(db, b2, Json{{"nr", -1}});
    turnEventLoop();
    EXPECT_EQ(ids(), (std::vector<Id>{b2, a, b}));
    EXPECT_EQ(q->result()[2]->measurements[0]->deltaMs, 800);
    EXPECT_EQ(q->result()[1], untouched) << "an unchanged step is not read again";

    deleteStep(db, a);
    turnEventLoop();
    EXPECT_EQ(ids(), (std::vector<Id>{b2, b}));
    db.clear("steps");
    turnEventLoop();
    EXPECT_TRUE(q->result().empty());
}

// The transaction names only steps, so inserting into sessions throws Error and leaves sessions
// empty.
TEST(Transaction, WritesOutsideTheNamedTablesFail) {
    TempStore s;
    EXPECT_THROW(s.db->transaction({"steps"},
                                   [&] {
                                       s.db->insert("sessions", Json{{"prozess", "x"}});
                                   }),
                 Error);
    EXPECT_EQ(s.db->count("sessions"), 0);
}
