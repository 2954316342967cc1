/*
 * Tests the full-store backup: writing every exchange table into one JSON object with a fixed
 * member order, and restoring such an object or file into a store. Each test gets a FixedClock and
 * an empty temporary store. The checks cover the file name and time stamp, record order and
 * fields, id and sequence handling, the cleaning of names, progress reports and a restore that
 * fails halfway. A backup, restore and second backup must give the same tables. Malformed or
 * duplicate top-level members must be refused with the store left unchanged.
 */
#include "exchange/backup_format.h"
#include "exchange/save_file.h"
#include "exchange_fixture.h"
#include "store/session_ops.h"

using namespace taktora;
using namespace taktora::exchange;
using namespace taktora::test;

namespace {

// The expected top-level member order. autosaveHandles is not among them.
const std::vector<std::string> kMembers = {"version",       "exportedAt", "sessions",      "steps",
                                           "calcSnapshots", "auditLog",   "stepTemplates", "mudaTags",
                                           "reflections",   "feedback",   "sessionNotes",  "chartConfigs",
                                           "workflows",     "flowBlocks", "flowEdges"};

// Relies on the Json type keeping the file's member order; otherwise comparing the result against
// kMembers would not test the order at all.
std::vector<std::string> memberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

// Drops the two members that are not tables, so a comparison looks only at records and not at the
// export time.
Json tablesOf(const Json& backup) {
    Json t = backup;
    t.erase("version");
    t.erase("exportedAt");
    return t;
}

} // namespace

class Backup : public ::testing::Test {
protected:
    FixedClock clock;
    TempStore s;
    Database& db = *s.db;
};

TEST_F(Backup, EmptyStoreGivesEveryMemberInOrderWithTwoSpaceIndentation) {
    const WrittenFile file = BackupFormat().write(db);
    // The file name takes its date from the same clock that fills exportedAt.
    EXPECT_EQ(file.fileName, "taktora-backup-2023-11-14.json");
    EXPECT_TRUE(
        file.bytes.startsWith("{\n  \"version\": 2,\n  \"exportedAt\": \"2023-11-14T22:13:20.000Z\",\n"
                              "  \"sessions\": [],\n"));
    const Json content = Json::parse(file.bytes.toStdString());
    EXPECT_EQ(memberNames(content), kMembers);
    // Every table is written as an empty array, never as null and never left out.
    for (const auto& table : tablesOf(content))
        EXPECT_EQ(table, Json::array());
}

TEST_F(Backup, TimeStampAndFileNameUseTheUtcDateWithMilliseconds) {
    // This stamp is one millisecond before the UTC day changes. The next millisecond gives the
    // next day's file name.
    EXPECT_EQ(backupContent(db, 1'700'006'399'999)["exportedAt"], "2023-11-14T23:59:59.999Z");
    EXPECT_EQ(backupFileName(1'700'006'399'999), "taktora-backup-2023-11-14.json");
    EXPECT_EQ(backupFileName(1'700'006'400'000), "taktora-backup-2023-11-15.json");
    // Five milliseconds after the epoch shows the milliseconds padded to three digits.
    EXPECT_EQ(backupContent(db, 5)["exportedAt"], "1970-01-01T00:00:00.005Z");
}

TEST_F(Backup, RecordsInKeyOrderWithExactlyTheirStoredFieldsAndNoAutosaveTargets) {
    // Inserted in the order 9 then 2, yet written in ascending id order.
    db.insert("sessions", Json{{"id", 9}, {"prozess", "B"}});
    db.insert("sessions", Json{{"prozess", "C"}, {"id", 2}, {"weeklyHours", 37.5}});
    db.insert("autosaveHandles", Json{{"sessionId", 9}, {"handle", "x"}});
    const Json content = backupContent(db, kNow);
    EXPECT_EQ(content["sessions"],
              Json::parse(R"([{"id":2,"prozess":"C","weeklyHours":37.5},{"id":9,"prozess":"B"}])"));
    EXPECT_FALSE(content.contains("autosaveHandles"));
    // Whole numbers stay whole and empty slots are null.
    db.insert("steps",
              Json{{"id", 1}, {"sessionId", 9}, {"measurements", Json::array({slot(1000), nullptr})}});
    const QByteArray bytes = jsonFileBytes(backupContent(db, kNow));
    // A whole number is written without a fraction, and null keeps its place in the array at its
    // indentation level.
    EXPECT_TRUE(bytes.contains("\"deltaMs\": 1000\n"));
    EXPECT_TRUE(bytes.contains("},\n        null\n      ]"));
}

TEST_F(Backup, BackupRestoreBackupGivesTheSameTablesAndOneRestoreEntry) {
    fillAllTables(db);
    const Json before = backupContent(db, kNow);
    TempStore other;
    // This session must be gone after the restore, since the counts below come only from the file.
    other.db->insert("sessions", Json{{"id", 1}, {"prozess", "wird ersetzt"}});
    const ReadSummary counts = restoreBackup(*other.db, before);
    EXPECT_EQ(counts.sessions, 2);
    EXPECT_EQ(counts.steps, 3);
    EXPECT_EQ(counts.snapshots, 1);
    EXPECT_EQ(counts.auditEntries, 1);

    Json after = tablesOf(backupContent(*other.db, kNow));
    // Besides the one restored entry, the restore appends its own audit entry with the next id, 2,
    // holding the numbers it restored.
    ASSERT_EQ(after["auditLog"].size(), 2u);
    EXPECT_EQ(
        after["auditLog"][1],
        (Json{{"id", 2},
              {"entityType", "session"},
              {"entityId", 0},
              {"action", "create"},
              {"after", Json{{"operation", "backup-restore"}, {"sessionsRestored", 2}, {"stepsRestored", 3}}},
              {"timestamp", kNow}}));
    // Once that entry is removed, the second backup's tables equal the first's.
    after["auditLog"].erase(1);
    EXPECT_EQ(after, tablesOf(before));
}

TEST_F(Backup, RestoreKeepsIdsAndTheSequenceGoesOnAfterTheHighestRestoredId) {
    Json file = {{"version", 2},
                 {"sessions", Json::array({Json{{"id", 7}}, Json{{"id", 42}}, Json{{"prozess", "ohne id"}}})},
                 {"steps", Json::array({Json{{"id", 30}, {"sessionId", 7}}})}};
    restoreBackup(db, file);
    EXPECT_TRUE(db.get("sessions", 7));
    // A record without id takes the next free one.
    EXPECT_EQ((*db.get("sessions", 43))["prozess"], "ohne id");
    // Each table keeps its own sequence: sessions go on at 44, while steps go on at 31 after the
    // restored 30.
    EXPECT_EQ(createSession(db, {QStringLiteral("neu"), {}, {}, {}}), 44);
    EXPECT_EQ(db.insert("steps", Json{{"sessionId", 44}}), 31);
}

TEST_F(Backup, RestoreLeavesAutosaveTargetsAndPreferencesAlone) {
    fillAllTables(db);
    s.prefs.setValue(PrefKey::CalcState, QStringLiteral("{\"a\":1}"));
    // A near-empty file, version 1, clears every exchange table, leaving only the restore's own
    // audit entry.
    restoreBackup(db, Json{{"version", 1}, {"sessions", Json::array()}, {"steps", Json::array()}});
    for (const std::string& table : exchangeTables())
        EXPECT_EQ(db.count(table), table == "auditLog" ? 1 : 0) << table;
    // autosaveHandles and the preferences are not exchange tables, so a restore leaves them as
    // they were.
    EXPECT_EQ(db.count("autosaveHandles"), 1);
    EXPECT_EQ(s.prefs.value(PrefKey::CalcState), QStringLiteral("{\"a\":1}"));
}

TEST_F(Backup, RestoreCleansNamesAndDropsStepsOfMissingSessionsButCountsThem) {
    const std::string longName(150, 'x');
    Json file = {
        {"version", "2"},
        {"sessions", Json::array({Json{{"id", 1},
                                       {"prozess", "  <i>" + longName + "</i> "},
                                       {"mitarbeiter", 12},
                                       {"coach", " <b>Lu</b> "}}})},
        {"steps", Json::array({Json{{"id", 1}, {"sessionId", 1}, {"name", " <b>Greifen</b> und  halten "}},
                               Json{{"id", 2}, {"sessionId", 99}, {"name", "verwaist"}},
                               Json{{"id", 3}, {"name", "ohne Aufnahme"}}})},
        {"mudaTags", Json::array({Json{{"id", 1}, {"sessionId", 1}, {"stepId", 1}, {"note", "<b>x</b>"}}})}};
    const ReadSummary counts = restoreBackup(db, file);
    EXPECT_EQ(counts.steps, 3);
    const Json session = *db.get("sessions", 1);
    // Spaces and tags are removed first, and the 150 characters are then cut to 100.
    EXPECT_EQ(session["prozess"], std::string(100, 'x'));
    EXPECT_EQ(session["mitarbeiter"], 12);
    EXPECT_EQ(session["coach"], "Lu");
    // Only the ends are trimmed. The double blank inside the name stays.
    EXPECT_EQ((*db.get("steps", 1))["name"], "Greifen und  halten");
    // Step 2 names a session that does not exist and step 3 names none. Both are dropped, yet
    // counts.steps still counts all 3 records of the file.
    EXPECT_EQ(db.count("steps"), 1);
    // Only the named fields are cleaned.
    EXPECT_EQ((*db.get("mudaTags", 1))["note"], "<b>x</b>");
}

TEST_F(Backup, AFailedWriteInsideTheRestoreLeavesTheStoreAsItWas) {
    fillAllTables(db);
    const Json before = everything(db);
    const Json file = backupContent(db, kNow);
    // Writes 1 to 13 clear the tables, the inserts follow.
    for (int failAt : {1, 13, 14, 25}) {
        db.failWriteAfter(failAt);
        EXPECT_THROW(restoreBackup(db, file), Error) << failAt;
        // The failure is turned off before the next round.
        db.failWriteAfter(0);
        EXPECT_EQ(everything(db), before) << failAt;
    }
}

TEST_F(Backup, ProgressCountsEveryRecordOfTheFileAndEndsAtTheTotal) {
    fillAllTables(db);
    const Json file = backupContent(db, kNow);
    std::vector<std::pair<int, int>> calls;
    restoreBackup(db, file, [&](int done, int total) { calls.emplace_back(done, total); });
    ASSERT_GE(calls.size(), 2u);
    // fillAllTables gives 18 records across all tables. The first report is 0 of 18, the last 18
    // of 18, and the count never goes back in between.
    EXPECT_EQ(calls.front(), std::make_pair(0, 18));
    EXPECT_EQ(calls.back(), std::make_pair(18, 18));
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_LE(calls[i - 1].first, calls[i].first);
}

TEST_F(Backup, ASessionFileRestoresAsTheWholeStore) {
    fillAllTables(db);
    const QByteArray sessionFile = readFile(fixture("foreign_session.json"));
    ASSERT_FALSE(sessionFile.isEmpty());
    restoreBackup(db, Json::parse(sessionFile.toStdString()));
    // The store ends up holding only what the session file holds: one session and no workflows.
    EXPECT_EQ(db.count("sessions"), 1);
    EXPECT_EQ(db.count("workflows"), 0);
    EXPECT_EQ((*db.get("sessions", 1))["prozess"], "Verpacken");
}

TEST_F(Backup, TheFileReaderAgreesWithTheContentReader) {
    fillAllTables(db);
    const QString path = s.dir.filePath(QStringLiteral("backup.json"));
    // The backup is written to a real file, so that the file reader and the content reader each
    // restore the same bytes into a fresh store.
    writeToPath(BackupFormat(), db, path);
    TempStore fromFile;
    TempStore fromContent;
    const ReadSummary a = restoreBackupFile(*fromFile.db, path);
    const ReadSummary b = restoreBackup(*fromContent.db, Json::parse(readFile(path).toStdString()));
    EXPECT_EQ(everything(*fromFile.db), everything(*fromContent.db));
    EXPECT_EQ(std::tie(a.sessions, a.steps, a.snapshots, a.auditEntries),
              std::tie(b.sessions, b.steps, b.snapshots, b.auditEntries));
}

TEST_F(Backup, AFileIsReadInAnyMemberOrderWithProgressPerMille) {
    const QByteArray text =
        R"({"steps": [{"id": 1, "sessionId": 5, "name": " a "}, {"id": 2, "sessionId": 6}],
        "extra": {"sessions": [1, 2], "version": 0}, "auditLog": null,
        "sessions": [{"id": 5}], "version": 1})";
    const QString path = writeFile(s.dir, QStringLiteral("order.json"), text);
    std::vector<std::pair<int, int>> calls;
    const ReadSummary counts =
        restoreBackupFile(db, path, [&](int done, int total) { calls.emplace_back(done, total); });
    EXPECT_EQ(counts.sessions, 1);
    EXPECT_EQ(counts.steps, 2);
    // Step 2 has no session 6 and is dropped but still counted. Step 1's name is trimmed.
    EXPECT_EQ(db.all("steps"), std::vector<Json>({Json{{"id", 1}, {"sessionId", 5}, {"name", "a"}}}));
    // Per mille from the start to the end, never going back: reading the file, then storing its records.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), std::make_pair(0, 1000));
    EXPECT_EQ(calls.back(), std::make_pair(1000, 1000));
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_LE(calls[i - 1].first, calls[i].first);
}

TEST_F(Backup, ATableOrVersionNamedTwiceIsRefused) {
    fillAllTables(db);
    const Json before = everything(db);
    // The first text names sessions twice and the second names version twice. Taking only one of
    // the two values would accept a file with two meanings.
    for (const char* text : {R"({"version":2,"sessions":[{"id":1}],"steps":[],"sessions":[]})",
                             R"({"version":2,"sessions":[],"steps":[],"version":0})"}) {
        const QString path = writeFile(s.dir, QStringLiteral("twice.json"), text);
        try {
            restoreBackupFile(db, path);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Error& e) {
            // Both are refused with the same invalid-backup message, and the store is compared
            // unchanged below.
            EXPECT_EQ(e.message(), invalidBackupText());
        }
        EXPECT_EQ(everything(db), before);
    }
}
