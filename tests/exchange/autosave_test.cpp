/*
 * Tests the automatic save service on a store filled by fillAllTables. FakeTimers takes the place
 * of the clock and FakeWriter takes the place of the writer, so a quiet period ends, or a held
 * write finishes, only when a test advances the clock or releases the write. The fixture binds
 * sessions 3 and 8 to one temporary folder and has the service watch the store. Each test then
 * changes records, moves time on and checks which sessions were written, when, what the file holds
 * and which status is reported. Two tests work outside the fixture: one calls the file writer
 * directly on a read-only folder, and one uses the service's own writer and waits on the Qt event
 * loop.
 */
#include "autosave_fakes.h"
#include "exchange/autosave_file.h"
#include "exchange/autosave_service.h"
#include "exchange_fixture.h"
#include "store/autosave_targets.h"
#include "store/muda_tag_ops.h"
#include "store/reflection_ops.h"
#include "store/session_notes.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDevice>
#include <unistd.h>

using namespace taktora;
using namespace taktora::test;
using exchange::AutosaveService;
using exchange::AutosaveStatus;
using State = AutosaveStatus::State;

namespace {

// Sessions 3 and 8 with their records (fillAllTables), the automatic save
// following the store on fake timers, both sessions bound to a temporary folder.
struct AutosaveStore : ::testing::Test {
    TempStore store;
    Database& db = *store.db;
    QTemporaryDir folder;
    // The service owns both fakes after SetUp moves them in. These pointers stay valid only while
    // service lives.
    FakeTimers* timers = nullptr;
    FakeWriter* writer = nullptr;
    std::unique_ptr<AutosaveService> service;

    void SetUp() override {
        // The wall clock is fixed so that savedAt and the Saved status carry kNow. The store is
        // filled before watchStore, so the fill's own changes are not seen by the service.
        setWallClockForTesting([] { return kNow; });
        fillAllTables(db);
        auto t = std::make_unique<FakeTimers>();
        auto w = std::make_unique<FakeWriter>(*t);
        // The pointers are taken before the unique_ptrs are moved into the service, because t and
        // w are empty after the move.
        timers = t.get();
        writer = w.get();
        service = std::make_unique<AutosaveService>(db, std::move(t), std::move(w));
        service->watchStore();
        service->setTarget(3, folder.path());
        service->setTarget(8, folder.path());
    }
    // Restores the default wall clock so that later tests do not keep seeing kNow.
    void TearDown() override { setWallClockForTesting({}); }

    QString fileOf(Id sessionId) const { return folder.filePath(exchange::autosaveFileName(sessionId)); }
    // Lists session ids in the order their writes started, repeats included, so a session written
    // twice shows up twice.
    std::vector<Id> writtenSessions() const {
        std::vector<Id> ids;
        for (const auto& s : writer->started)
            ids.push_back(s.job.snapshot.sessionId);
        return ids;
    }
    // Step 11 belongs to session 3 and step 20 to session 8, as the tests below note. Each call
    // stores one measurement in the given cycle slot.
    void tap(Id stepId, int cycle, double ms) { setMeasurement(db, stepId, cycle, Measurement{0, ms, ms}); }
};

} // namespace

TEST_F(AutosaveStore, TenChangesTwoHundredMillisecondsApartWriteOnceAfterTheQuietPeriod) {
    // Tap i lands at clock i*200 before the advance, so the last tap lands at 1800 and the loop
    // leaves the clock at 2000. The 1299 below then brings it to 3299, one short of 1800 + 1500.
    for (int i = 0; i < 10; ++i) {
        tap(11, i, 1000 + i);
        timers->advance(200);
    }
    // The last change came at 1800 ms: nothing yet at 1800 + 1499.
    timers->advance(1299);
    EXPECT_TRUE(writer->started.empty());
    timers->advance(1);
    ASSERT_EQ(writer->started.size(), 1u);
    EXPECT_EQ(writer->started[0].at, 1800 + 1500);
    // Ten more seconds bring no second write, because the fired quiet period is not armed again
    // without a new change.
    timers->advance(10'000);
    EXPECT_EQ(writer->started.size(), 1u);
    const Json file = Json::parse(readFile(fileOf(3)).toStdString());
    // Slot 9 holds the last tap, 1000 + 9.
    EXPECT_EQ(file["steps"][0]["measurements"][9]["deltaMs"], 1009);
}

TEST_F(AutosaveStore, AnotherSessionsChangeDoesNotRestartTheQuietPeriod) {
    // Session 8 changes at 0 and falls due at 1500. Session 3 changes at 1000 and falls due at
    // 2500, so the second change does not push session 8 back.
    tap(20, 0, 500); // session 8
    timers->advance(1000);
    tap(11, 0, 700); // session 3
    timers->advance(500);
    ASSERT_EQ(writtenSessions(), (std::vector<Id>{8}));
    EXPECT_EQ(writer->started[0].at, 1500);
    timers->advance(1000);
    EXPECT_EQ(writtenSessions(), (std::vector<Id>{8, 3}));
    EXPECT_EQ(writer->started[1].at, 2500);
}

TEST_F(AutosaveStore, TheFileHoldsTheSessionWithItsRecordsInOrder) {
    // This snapshot is linked to session 8. The single calcSnapshots record checked below
    // therefore shows that snapshots of other sessions are left out.
    db.insert("calcSnapshots", Json{{"name", "fremd"}, {"state", Json{{"linkedSessionId", 8}}}});
    service->schedule(3);
    timers->advance(1500);
    ASSERT_TRUE(QFile::exists(fileOf(3)));
    EXPECT_TRUE(fileOf(3).endsWith(QStringLiteral("Taktora_Session_3_autosave.json")));
    const QByteArray bytes = readFile(fileOf(3));
    // The byte prefix checks the member order and the two-space indentation, which the parsed Json
    // alone would not show.
    EXPECT_TRUE(
        bytes.startsWith("{\n  \"version\": 2,\n  \"autosave\": true,\n  \"sessionId\": 3,\n  \"savedAt\": "))
        << bytes.left(120).toStdString();
    const Json file = Json::parse(bytes.toStdString());
    std::vector<std::string> members;
    for (const auto& [name, value] : file.items())
        members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"version", "autosave", "sessionId", "savedAt", "sessions",
                                                 "steps", "calcSnapshots", "auditLog", "mudaTags",
                                                 "reflections", "sessionNotes"}));
    EXPECT_EQ(file["savedAt"], "2023-11-14T22:13:20.000Z");
    ASSERT_EQ(file["sessions"].size(), 1u);
    EXPECT_EQ(file["sessions"][0]["prozess"], "Montage");
    ASSERT_EQ(file["steps"].size(), 2u);
    EXPECT_EQ(file["steps"][0]["nr"], 0);
    EXPECT_EQ(file["steps"][1]["nr"], 1);
    EXPECT_EQ(file["calcSnapshots"].size(), 1u); // only the one linked to session 3
    EXPECT_TRUE(file["auditLog"].empty());
    EXPECT_EQ(file["mudaTags"].size(), 1u);
    EXPECT_EQ(file["reflections"].size(), 1u);
    EXPECT_EQ(file["sessionNotes"].size(), 1u);

    // A successful write reports Saved with the wall-clock time kNow and an empty error.
    EXPECT_EQ(service->status(3), (AutosaveStatus{State::Saved, kNow, {}}));
}

TEST_F(AutosaveStore, EveryChangeToTheSessionsDataSavesItOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"session renamed", [&] { renameSession(db, 3, QStringLiteral("Montage neu")); }},
        {"step added", [&] { addStep(db, 3, 2, QStringLiteral("Prüfen")); }},
        {"step renamed", [&] { renameStep(db, 12, QStringLiteral("Fügen neu")); }},
        {"waste tag added", [&] { addMudaTag(db, 3, 11, QStringLiteral("motion"), {}); }},
        {"waste tag note changed",
         [&] { replaceMudaTagNote(db, 3, 12, QStringLiteral("waiting"), QStringLiteral("neu")); }},
        {"waste tag deleted", [&] { removeMudaTag(db, readMudaTags(db, 3).front().id); }},
        {"reflection deleted", [&] { deleteReflection(db, 1); }},
        {"note added", [&] { addSessionNote(db, 3, QStringLiteral("Analyse"), {}, QStringLiteral("Neu")); }},
        {"note deleted", [&] { deleteSessionNote(db, 6); }},
        {"linked scenario saved",
         [&] {
             // A snapshot belongs to a session through state.linkedSessionId, so a raw insert into
             // calcSnapshots counts as a change of session 3.
             db.insert("calcSnapshots", Json{{"name", "B"}, {"state", Json{{"linkedSessionId", 3}}}});
         }},
        {"linked scenario deleted", [&] { db.remove("calcSnapshots", 2); }},
        {"step deleted", [&] { deleteStep(db, 12); }},
    };
    // The cases run in order on one store, so later cases rely on earlier ones, for example the
    // tag deletion reads the first tag that is left. Clearing started before each case means every
    // case must write session 3 exactly once and never session 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writer->started.clear();
        c.change();
        timers->advance(1500);
        EXPECT_EQ(writtenSessions(), (std::vector<Id>{3}));
    }
}

TEST_F(AutosaveStore, ASessionWithoutTargetStaysIdle) {
    // The target is removed in the store rather than through the service. No later change of
    // session 8 may start a write or emit statusChanged.
    removeAutosaveTarget(db, 8);
    int statuses = 0;
    QObject::connect(service.get(), &AutosaveService::statusChanged, [&statuses] { ++statuses; });
    for (int i = 0; i < 5; ++i) {
        tap(20, i, 300);
        timers->advance(2000);
    }
    renameSession(db, 8, QStringLiteral("Prüfung 2"));
    timers->advance(2000);
    EXPECT_TRUE(writer->started.empty());
    EXPECT_EQ(statuses, 0);
    EXPECT_EQ(service->status(8).state, State::Idle);
    EXPECT_FALSE(QFile::exists(fileOf(8)));
}

TEST_F(AutosaveStore, ARefusedFolderFailsWithPermissionDeniedAndDropsTheTarget) {
    // Set here, the writer reports PermissionDenied without touching the disk.
    writer->answer =
        exchange::AutosaveWriteResult{exchange::AutosaveWriteResult::Outcome::PermissionDenied, {}};
    int statuses = 0;
    QObject::connect(service.get(), &AutosaveService::statusChanged, [&statuses] { ++statuses; });
    tap(11, 0, 900);
    timers->advance(1500);
    EXPECT_EQ(service->status(3), (AutosaveStatus{State::Error, 0, QStringLiteral("Permission denied")}));
    EXPECT_FALSE(service->isConfigured(3));
    EXPECT_TRUE(service->isConfigured(8));
    // The failed write leaves the error status with time 0, and only session 3 loses its target.
    EXPECT_EQ(statuses, 2); // saving, error

    // Not retried: without a target the next change writes nothing.
    tap(11, 1, 900);
    timers->advance(1500);
    EXPECT_EQ(writer->started.size(), 1u);
}

TEST_F(AutosaveStore, AMissingFolderFailsButKeepsTheTarget) {
    // The path lies inside the temporary folder but is never created. The error text must name it
    // in native form, and unlike the refused folder the target is kept.
    const QString gone = folder.filePath(QStringLiteral("usb-stick"));
    service->setTarget(3, gone);
    service->schedule(3);
    timers->advance(1500);
    const AutosaveStatus status = service->status(3);
    EXPECT_EQ(status.state, State::Error);
    EXPECT_TRUE(status.error.contains(QDir::toNativeSeparators(gone))) << status.error.toStdString();
    EXPECT_EQ(service->target(3), gone);
}

TEST(AutosaveFile, AReadOnlyFolderIsRefusedAndTheOldFileStays) {
    // A super-user can write into a read-only folder, so the refusal could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    QTemporaryDir dir;
    ASSERT_EQ(exchange::writeAutosaveFile(dir.path(), QStringLiteral("a.json"), "old").outcome,
              exchange::AutosaveWriteResult::Outcome::Written);
    // Owner read and execute without write: the folder can still be entered, but no file in it can
    // be replaced.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto result = exchange::writeAutosaveFile(dir.path(), QStringLiteral("a.json"), "new");
    // Write permission comes back before the checks so that the temporary folder can remove its
    // file when it goes out of scope.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result.outcome, exchange::AutosaveWriteResult::Outcome::PermissionDenied);
    // The refused write must not have truncated or replaced the old contents.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("a.json"))), QByteArray("old"));
}

TEST_F(AutosaveStore, ASlowWriteAndANewChangeGiveTwoSerialisedWrites) {
    // Held writes stay running until completeNext or finishAll, so the service sees a write that
    // has not finished.
    writer->hold = true;
    service->schedule(3);
    timers->advance(1500);
    ASSERT_EQ(writer->running(), 1);
    EXPECT_EQ(service->status(3).state, State::Saving);

    // The change's quiet period ends while the first write still runs: no second write beside it.
    renameSession(db, 3, QStringLiteral("Montage spät"));
    timers->advance(1500);
    EXPECT_EQ(writer->started.size(), 1u);

    // Finishing the first write must start the pending one at once, taking a snapshot made after
    // the rename.
    writer->completeNext();
    ASSERT_EQ(writer->started.size(), 2u); // follows right after the first
    EXPECT_EQ(FakeWriter::content(writer->started[1].job)["sessions"][0]["prozess"], "Montage spät");
    EXPECT_EQ(service->status(3).state, State::Saving);
    writer->completeNext();
    EXPECT_EQ(service->status(3).state, State::Saved);
    // Both writes are done and nothing is left pending, so no third write follows.
    timers->advance(5000);
    EXPECT_EQ(writer->started.size(), 2u);

    const Json file = Json::parse(readFile(fileOf(3)).toStdString());
    EXPECT_EQ(file["sessions"][0]["prozess"], "Montage spät");
    EXPECT_EQ(file["steps"].size(), 2u);
}

TEST_F(AutosaveStore, WaitsWhileATransactionIsOpen) {
    service->schedule(3);
    // Session 3 was scheduled before the transaction and session 8 changes inside it. Both quiet
    // periods end while the transaction is still open.
    db.transaction({"sessions"}, [&] {
        db.update("sessions", 8, Json{{"coach", "Ida"}});
        timers->advance(1500); // the quiet period ends inside the transaction
        EXPECT_TRUE(writer->started.empty());
    });
    timers->advance(1500);
    // The writes come only after the transaction closes and the clock moves on, session 3 first.
    EXPECT_EQ(writtenSessions(), (std::vector<Id>{3, 8}));
}

TEST_F(AutosaveStore, ARestoreSchedulesEverySessionWithATarget) {
    // After the clear, only session 3 is inserted again. Session 8 keeps its target but has no
    // record, and only 3 is written.
    db.clear("sessions"); // what a restore announces: the whole table changed
    db.insert("sessions", Json{{"id", 3}, {"prozess", "Zurück"}, {"createdAt", kNow}});
    timers->advance(1500);
    EXPECT_EQ(writtenSessions(), (std::vector<Id>{3}));
    EXPECT_EQ(Json::parse(readFile(fileOf(3)).toStdString())["sessions"][0]["prozess"], "Zurück");
}

TEST_F(AutosaveStore, ClosingWritesPendingAndRunningSaves) {
    // Hold stays on, so the running write and the ones flush starts can end only through the
    // writer's finishAll. That is the only writer call the service can use to end a held write.
    writer->hold = true;
    service->schedule(3);
    timers->advance(1500); // a write of session 3 runs
    renameSession(db, 3, QStringLiteral("Montage zuletzt"));
    tap(20, 0, 400); // session 8 waits for its quiet period
    // Session 3 has a write running and a newer change pending, and session 8 is still in its
    // quiet period. Flush has to finish all three.
    service->flush();
    EXPECT_EQ(writer->running(), 0);
    EXPECT_EQ(Json::parse(readFile(fileOf(3)).toStdString())["sessions"][0]["prozess"], "Montage zuletzt");
    EXPECT_TRUE(QFile::exists(fileOf(8)));
    EXPECT_FALSE(service->hasPendingSave(8));
}

TEST(AutosaveThreaded, WritesOffTheInterfaceThreadAndDeliversHere) {
    TempStore store;
    fillAllTables(*store.db);
    QTemporaryDir folder;
    auto timers = std::make_unique<FakeTimers>();
    FakeTimers& clock = *timers;
    // No writer is passed, so the service uses its own writer. The write runs off this thread and
    // its result only arrives once the event loop delivers it.
    AutosaveService service(*store.db, std::move(timers));
    service.setTarget(3, folder.path());
    service.schedule(3);
    clock.advance(1500);
    // The quiet period has ended and the write has started, but its result has not been delivered
    // yet.
    EXPECT_EQ(service.status(3).state, State::Saving);
    QElapsedTimer waited;
    waited.start();
    // Events are processed in 20 ms slices for at most ten seconds, until the result arrives.
    while (service.status(3).state == State::Saving && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(service.status(3).state, State::Saved);
    EXPECT_EQ(
        Json::parse(readFile(folder.filePath(exchange::autosaveFileName(3))).toStdString())["sessionId"], 3);

    // Closing waits for a write still on its way.
    renameSession(*store.db, 3, QStringLiteral("Montage beim Schließen"));
    // There is no clock advance here. Flush alone has to run the pending save and wait for it.
    service.schedule(3);
    service.flush();
    EXPECT_EQ(service.status(3).state, State::Saved);
    EXPECT_EQ(
        Json::parse(
            readFile(folder.filePath(exchange::autosaveFileName(3))).toStdString())["sessions"][0]["prozess"],
        "Montage beim Schließen");
}
