/*
 * Exercises the session file: export one recording with the records that belong to it, name that
 * file, write it with an audit marker, and import session or full-backup content as new records
 * under fresh ids. Each test has a fixed clock and a temporary store. Most tests fill every table
 * first and compare snapshots taken with everything before and after. Imports must remap
 * references to the new ids, drop links that point outside the file, clean names, and leave
 * nothing behind when a write fails part way.
 */
#include "exchange/backup_format.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "exchange_fixture.h"

using namespace taktora;
using namespace taktora::exchange;
using namespace taktora::test;

namespace {

// Returns a copy without the named fields, so records can be compared while ignoring the ids that
// an import assigns anew.
Json without(Json record, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        record.erase(f);
    return record;
}

// Member names in the object's iteration order, used to check the order of a file's top-level
// keys.
std::vector<std::string> memberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

// Records of the table whose id is above the id of the snapshot's last record of that table,
// counting 0 when the snapshot's table is empty. These are the records added since the snapshot,
// as long as ids grow.
std::vector<Json> newSince(Database& db, const std::string& table, const Json& before) {
    std::vector<Json> out;
    for (Json& r : db.all(table))
        if (r["id"].get<Id>() > (before[table].empty() ? 0 : before[table].back()["id"].get<Id>()))
            out.push_back(std::move(r));
    return out;
}

} // namespace

// Shared setup: a fixed clock, so timestamps written during a test can be compared with kNow, and
// a temporary store whose database every test uses.
class SessionFile : public ::testing::Test {
protected:
    FixedClock clock;
    TempStore s;
    Database& db = *s.db;
};

TEST_F(SessionFile, ExportHoldsTheSessionAndWhatBelongsToItInFileOrder) {
    fillAllTables(db);
    // Extra rows probe the selection: a second step of session 3 with nr 0, a snapshot linked by
    // the text "3", and a tag of session 8 with a step outside session 3.
    db.insert("steps", Json{{"id", 13}, {"sessionId", 3}, {"nr", 0}, {"name", "zweiter mit nr 0"}});
    db.insert("calcSnapshots",
              Json{{"id", 5}, {"name", "Text-Id"}, {"state", Json{{"linkedSessionId", "3"}}}});
    db.insert("mudaTags", Json{{"id", 9}, {"sessionId", 8}, {"stepId", 20}, {"type", "motion"}});

    const Json file = sessionFileContent(db, 3, kNow);
    EXPECT_EQ(memberNames(file),
              (std::vector<std::string>{"version", "exportedAt", "sessions", "steps", "calcSnapshots",
                                        "auditLog", "mudaTags", "reflections", "sessionNotes"}));
    EXPECT_EQ(file["version"], 2);
    EXPECT_EQ(file["sessions"], Json::array({*db.get("sessions", 3)}));
    std::vector<Id> stepIds;
    for (const Json& step : file["steps"])
        stepIds.push_back(step["id"].get<Id>());
    // Step 13 was inserted last with nr 0, yet must sit between 11 and 12, which pins down the
    // order the export uses.
    EXPECT_EQ(stepIds, (std::vector<Id>{11, 13, 12}));
    ASSERT_EQ(file["calcSnapshots"].size(), 1u);
    // Only snapshot 2 is taken; the snapshot whose link is the text "3" is not matched to session
    // 3.
    EXPECT_EQ(file["calcSnapshots"][0]["id"], 2);
    EXPECT_EQ(file["auditLog"], Json::array());
    // Tag 9 belongs to session 8 and stays out; only tag 4 is exported.
    EXPECT_EQ(file["mudaTags"], Json::array({*db.get("mudaTags", 4)}));
    EXPECT_EQ(file["reflections"], Json::array({*db.get("reflections", 1)}));
    EXPECT_EQ(file["sessionNotes"], Json::array({*db.get("sessionNotes", 6)}));
}

TEST_F(SessionFile, FileNameJoinsProcessAndDateAndIsSafe) {
    // Whitespace runs in the process collapse to one underscore, and other unsafe characters each
    // become one. Missing fields leave empty parts between the separators.
    EXPECT_EQ(sessionFileName(Json{{"prozess", "Montage  Linie\t3"}, {"aufnahmedatum", "2026-03-04"}}),
              "Taktora_Montage_Linie_3_2026-03-04.json");
    EXPECT_EQ(sessionFileName(Json{{"prozess", "A/B: C?"}, {"aufnahmedatum", "2026-03-04"}}),
              "Taktora_A_B__C__2026-03-04.json");
    EXPECT_EQ(sessionFileName(Json::object()), "Taktora__.json");
}

TEST_F(SessionFile, HandingOverWritesTheFileAndThenTheExportMarker) {
    fillAllTables(db);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.json"));
    // The written file must equal what sessionFileContent produces at kNow. An update entry then
    // follows in the audit log with the number of exported steps, and writing a session id that
    // does not exist throws.
    writeToPath(SessionFileFormat(), db, path, 3);
    const Json written = Json::parse(readFile(path).toStdString());
    EXPECT_EQ(written, sessionFileContent(db, 3, kNow));
    const Json entry = db.all("auditLog").back();
    EXPECT_EQ(without(entry, {"id"}),
              (Json{{"entityType", "session"},
                    {"entityId", 3},
                    {"action", "update"},
                    {"after", Json{{"operation", "export-json"}, {"stepsExported", 2}}},
                    {"timestamp", kNow}}));
    EXPECT_THROW(SessionFileFormat().write(db, 404), Error);
}

TEST_F(SessionFile, ExportThenImportGivesTheSameContentUnderNewIds) {
    fillAllTables(db);
    const Json file = sessionFileContent(db, 3, kNow);
    const Json before = everything(db);
    // A round trip: importing the exported content adds one session and its two steps. The test
    // expects the copy to get id 9.
    const ReadSummary added = importSessionContent(db, file);
    EXPECT_EQ(added.sessions, 1);
    EXPECT_EQ(added.steps, 2);

    const auto sessions = newSince(db, "sessions", before);
    ASSERT_EQ(sessions.size(), 1u);
    const Id copy = sessions[0]["id"].get<Id>();
    EXPECT_EQ(copy, 9);
    EXPECT_EQ(without(sessions[0], {"id"}), without(file["sessions"][0], {"id"}));

    const auto steps = newSince(db, "steps", before);
    ASSERT_EQ(steps.size(), 2u);
    // Maps each exported step id to its copy's id. Index i pairs them because the copies come back
    // in file order.
    std::map<Id, Id> stepMap;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["sessionId"], copy);
        EXPECT_EQ(without(steps[i], {"id", "sessionId"}), without(file["steps"][i], {"id", "sessionId"}));
        stepMap[file["steps"][i]["id"].get<Id>()] = steps[i]["id"].get<Id>();
    }
    // Work-measurement fields travel with the copy.
    EXPECT_EQ(steps[0]["measurements"][2]["excluded"], true);
    EXPECT_EQ(steps[0]["ratingPct"], 115);
    EXPECT_EQ(sessions[0]["allowancePct"], 12.5);
    const auto tags = newSince(db, "mudaTags", before);
    ASSERT_EQ(tags.size(), 1u);
    // The tag on step 12 must follow that step to its copy and point at the new session.
    EXPECT_EQ(tags[0]["stepId"], stepMap.at(12));
    EXPECT_EQ(tags[0]["sessionId"], copy);
    const auto reflections = newSince(db, "reflections", before);
    ASSERT_EQ(reflections.size(), 1u);
    EXPECT_EQ(reflections[0]["sessionId"], copy);
    EXPECT_EQ(newSince(db, "sessionNotes", before).at(0)["sessionId"], copy);
    const auto snapshots = newSince(db, "calcSnapshots", before);
    ASSERT_EQ(snapshots.size(), 1u);
    // Both the top-level link and the one inside zielKennzahlen are rewritten to the copy's id.
    EXPECT_EQ(snapshots[0]["state"]["linkedSessionId"], copy);
    EXPECT_EQ(snapshots[0]["state"]["zielKennzahlen"][0]["linkedSessionId"], copy);
    // Exporting the copy gives the original file under the new ids.
    Json again = sessionFileContent(db, copy, kNow);
    EXPECT_EQ(again["steps"].size(), file["steps"].size());
    EXPECT_EQ(without(again["sessions"][0], {"id"}), without(file["sessions"][0], {"id"}));
}

TEST_F(SessionFile, AFileFromAnotherInstallationNeverTouchesOrJoinsLocalRecords) {
    fillAllTables(db);
    // Local records with ids 1 and 2 collide with the ids used in the foreign fixture. The import
    // must neither overwrite them nor attach its records to them.
    db.insert("sessions", Json{{"id", 1}, {"prozess", "lokal"}});
    db.insert("steps", Json{{"id", 1}, {"sessionId", 1}, {"name", "lokal"}});
    db.insert("steps", Json{{"id", 2}, {"sessionId", 1}, {"name", "lokal"}});
    const Json before = everything(db);

    const ReadSummary added = importSessionFile(db, fixture("foreign_session.json"));
    EXPECT_EQ(added.sessions, 1);
    EXPECT_EQ(added.steps, 2);
    EXPECT_EQ(added.snapshots, 2);

    // Every local record is as it was.
    const Json after = everything(db);
    // Compares index by index, so any change to a local record, or any record slipped in before
    // one, fails with the table's name.
    for (const auto& [table, records] : before.items())
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(after[table][i], records[i]) << table;

    const auto sessions = newSince(db, "sessions", before);
    ASSERT_EQ(sessions.size(), 1u);
    const Id copy = sessions[0]["id"].get<Id>();
    EXPECT_EQ(sessions[0]["prozess"], "Verpacken");
    // createdAt is taken from the file, while updatedAt becomes the import time.
    EXPECT_EQ(sessions[0]["createdAt"], 1770700000000);
    EXPECT_EQ(sessions[0]["updatedAt"], kNow);

    const auto steps = newSince(db, "steps", before);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["name"], "Falten"); // file order
    EXPECT_EQ(steps[1]["name"], "Greifen");
    for (const Json& step : steps)
        EXPECT_EQ(step["sessionId"], copy);

    // Only the tag of a step in the file is kept, pointing at that step's copy.
    const auto tags = newSince(db, "mudaTags", before);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]["stepId"], steps[0]["id"]);
    EXPECT_EQ(tags[0]["note"], "weite Wege");

    // A reflection of a session outside the file belongs to no session afterwards.
    const auto reflections = newSince(db, "reflections", before);
    // Three reflections arrive. The first follows the copy, and the other two carry no sessionId
    // afterwards.
    ASSERT_EQ(reflections.size(), 3u);
    EXPECT_EQ(reflections[0]["sessionId"], copy);
    EXPECT_FALSE(reflections[1].contains("sessionId"));
    EXPECT_EQ(reflections[1]["learnings"], "fremde Aufnahme");
    EXPECT_FALSE(reflections[2].contains("sessionId"));

    const auto notes = newSince(db, "sessionNotes", before);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]["sessionId"], copy);

    // Links to recordings outside the file are removed, the others follow the copy.
    const auto snapshots = newSince(db, "calcSnapshots", before);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0]["state"]["linkedSessionId"], copy);
    EXPECT_EQ(snapshots[0]["state"]["zielKennzahlen"][0]["linkedSessionId"], copy);
    EXPECT_FALSE(snapshots[0]["state"]["zielKennzahlen"][1].contains("linkedSessionId"));
    // The second snapshot ends with an empty state object.
    EXPECT_EQ(snapshots[1]["state"], Json::object());

    const auto audit = newSince(db, "auditLog", before);
    // Exactly one create entry marks the import, with the copy's id and the number of imported
    // steps.
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(without(audit[0], {"id"}),
              (Json{{"entityType", "session"},
                    {"entityId", copy},
                    {"action", "create"},
                    {"after", Json{{"operation", "json-import"}, {"stepsImported", 2}}},
                    {"timestamp", kNow}}));
}

TEST_F(SessionFile, AFullBackupImportsItsSessionsAndTheirRecordsOnly) {
    fillAllTables(db);
    // Importing a full backup takes each session in it with its steps, tags, reflections, notes
    // and snapshots. Tables unrelated to sessions must come out unchanged.
    const Json backup = backupContent(db, kNow);
    const Json before = everything(db);
    const ReadSummary added = importSessionContent(db, backup);
    EXPECT_EQ(added.sessions, 2);
    EXPECT_EQ(added.steps, 3);
    EXPECT_EQ(newSince(db, "mudaTags", before).size(), 1u);
    EXPECT_EQ(newSince(db, "reflections", before).size(), 2u);
    EXPECT_EQ(newSince(db, "sessionNotes", before).size(), 1u);
    EXPECT_EQ(newSince(db, "calcSnapshots", before).size(), 1u);
    for (const char* ignored :
         {"workflows", "flowBlocks", "flowEdges", "stepTemplates", "chartConfigs", "feedback"})
        EXPECT_EQ(everything(db)[ignored], before[ignored]) << ignored;
    // Two import markers, nothing of the file's audit log.
    EXPECT_EQ(newSince(db, "auditLog", before).size(), 2u);
}

TEST_F(SessionFile, AFailurePartWayLeavesNothingBehindAndNoMarker) {
    fillAllTables(db);
    const Json file = backupContent(db, kNow);
    const Json before = everything(db);
    // The store is made to fail after 1, 3, 6 and 9 writes. Each time the import must throw and
    // the database must match the snapshot exactly, audit marker included. failWriteAfter(0)
    // switches the injected failure off before the comparison.
    for (int failAt : {1, 3, 6, 9}) {
        db.failWriteAfter(failAt);
        EXPECT_THROW(importSessionContent(db, file), Error) << failAt;
        db.failWriteAfter(0);
        EXPECT_EQ(everything(db), before) << failAt;
    }
}

TEST_F(SessionFile, EmptyFileImportsNothing) {
    const Json before = everything(db);
    // With no sessions, the import reports zero and writes nothing, not even a marker.
    EXPECT_EQ(
        importSessionContent(db, Json{{"version", 2}, {"sessions", Json::array()}, {"steps", Json::array()}})
            .sessions,
        0);
    EXPECT_EQ(everything(db), before);
}

TEST_F(SessionFile, ImportCleansNamesAndKeepsOtherTexts) {
    // prozess loses its markup and surrounding spaces, and a coach that is only markup becomes
    // empty. A step name of 120 characters is cut to 100, while note text is stored exactly as
    // given.
    const Json file = {
        {"version", 2},
        {"sessions", Json::array({Json{{"id", 4}, {"prozess", " <b>A</b> "}, {"coach", "<x>"}}})},
        {"steps", Json::array({Json{{"id", 1}, {"sessionId", 4}, {"name", std::string(120, 'n')}}})},
        {"sessionNotes", Json::array({Json{{"sessionId", 4}, {"text", " <b>roh</b> "}}})}};
    importSessionContent(db, file);
    EXPECT_EQ((*db.get("sessions", 1))["prozess"], "A");
    EXPECT_EQ((*db.get("sessions", 1))["coach"], "");
    EXPECT_EQ((*db.get("steps", 1))["name"], std::string(100, 'n'));
    EXPECT_EQ((*db.get("sessionNotes", 1))["text"], " <b>roh</b> ");
}

TEST_F(SessionFile, AFileImportReportsReadingThenWritingPerMille) {
    // Records every progress report as a pair of done and total.
    std::vector<std::pair<int, int>> calls;
    importSessionFile(db, fixture("foreign_session.json"),
                      [&](int done, int total) { calls.emplace_back(done, total); });
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), std::make_pair(0, 1000));
    EXPECT_EQ(calls.back(), std::make_pair(1000, 1000));
    bool reading = false;
    bool writing = false;
    // Totals are always 1000 and done never decreases. At least one report must fall in the
    // reading half (above 0, up to 500) and one in the writing half (above 500, below 1000).
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].second, 1000);
        if (i > 0) {
            EXPECT_LE(calls[i - 1].first, calls[i].first);
        }
        reading = reading || (calls[i].first > 0 && calls[i].first <= 500);
        writing = writing || (calls[i].first > 500 && calls[i].first < 1000);
    }
    EXPECT_TRUE(reading);
    EXPECT_TRUE(writing);
}
