/*
 * Helpers shared by the exchange tests: a fixed time kNow and a FixedClock guard that installs it,
 * plus builders for measurement slots. Other helpers write and read files in a temporary folder
 * and build the path of a test data fixture. fillAllTables fills a store with records that point
 * at each other by id. everything() takes a snapshot of all tables, so a test can compare a store
 * before and after an operation that must leave it unchanged.
 */
#pragma once
#include "../store/store_fixture.h"
#include "store/clock.h"
#include "store/json.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace taktora::test {

// Epoch milliseconds used as createdAt and updatedAt in the fixtures and returned by the test
// clock, so stored times can be compared with it exactly.
inline constexpr std::int64_t kNow = 1'700'000'000'000; // 2023-11-14T22:13:20.000Z

// The slot starts at 0 and ends at delta, so endMs − startMs equals deltaMs; slot(1200) gives
// start 0, end 1200 and delta 1200.
inline Json slot(double delta) {
    return Json{{"startMs", 0}, {"endMs", jsonNumber(delta)}, {"deltaMs", jsonNumber(delta)}};
}

// A time the user took out of the figures.
inline Json excludedSlot(double delta) {
    Json out = slot(delta);
    out["excluded"] = true;
    return out;
}

// Every table of the store, the autosave targets included: what "unchanged" compares.
inline Json everything(Database& db) {
    Json all = Json::object();
    // The tables come from currentTables(), so a table added there is part of the snapshot without
    // changing this helper.
    for (const auto& t : currentTables())
        all[t.name] = Json(db.all(t.name));
    return all;
}

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // A failed open or a short write records a non-fatal failure; the path is returned either way
    // and the test goes on.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty QByteArray rather than raising an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString fixture(const char* name) {
    // TAKTORA_TEST_DATA_DIR must expand to a string literal, since it is joined with "/exchange/"
    // at compile time.
    return QStringLiteral(TAKTORA_TEST_DATA_DIR "/exchange/") + QString::fromUtf8(name);
}

// A store with records in all thirteen exchanged tables and an autosave target.
inline void fillAllTables(Database& db) {
    // Sessions 3 and 8 and steps 11, 12 and 20 leave gaps in their ids. Steps, mudaTags,
    // reflections, sessionNotes, the snapshot, audit entry and flow block all refer to session 3
    // or 8 by these ids.
    db.insert("sessions", Json{{"id", 3},
                               {"prozess", "Montage"},
                               {"aufnahmedatum", "2026-03-04"},
                               {"mitarbeiter", "Kim"},
                               {"coach", "Lu"},
                               {"createdAt", kNow},
                               {"updatedAt", kNow},
                               {"annualSalary", 52000.5},
                               {"recordingNames", Json::array({"", "Früh"})},
                               {"allowancePct", 12.5},
                               {"accuracyPct", 10}});
    // The second session holds only required fields; its optional fields are absent rather than
    // null.
    db.insert("sessions", Json{{"id", 8},
                               {"prozess", "Prüfung"},
                               {"aufnahmedatum", "2026-03-05"},
                               {"createdAt", kNow + 1},
                               {"updatedAt", kNow + 1}});
    // Step 11 mixes a filled slot, a null slot and an excluded slot, and keeps one previous
    // recording of one slot.
    db.insert("steps", Json{{"id", 11},
                            {"sessionId", 3},
                            {"nr", 0},
                            {"name", "Greifen"},
                            {"measurements", Json::array({slot(1200), nullptr, excludedSlot(980.5)})},
                            {"previousRecordings", Json::array({Json::array({slot(1500)})})},
                            {"valueCategory", "value"},
                            {"ratingPct", 115}});
    db.insert("steps", Json{{"id", 12},
                            {"sessionId", 3},
                            {"nr", 1},
                            {"name", "Fügen"},
                            {"measurements", Json::array({nullptr, nullptr})},
                            {"previousRecordings", Json::array()}});
    db.insert("steps", Json{{"id", 20},
                            {"sessionId", 8},
                            {"nr", 1},
                            {"name", "Sehen"},
                            {"measurements", Json::array({slot(300)})},
                            {"previousRecordings", Json::array()}});
    // The snapshot refers to session 3 twice: at the top of its state and inside a target KPI.
    db.insert("calcSnapshots",
              Json{{"id", 2},
                   {"name", "Szenario A"},
                   {"state",
                    Json{{"linkedSessionId", 3},
                         {"zielKennzahlen",
                          Json::array({Json{
                              {"key", "nwzz"}, {"value", 12}, {"locked", false}, {"linkedSessionId", 3}}})}}},
                   {"createdAt", kNow},
                   {"updatedAt", kNow}});
    db.insert("auditLog", Json{{"id", 1},
                               {"entityType", "session"},
                               {"entityId", 3},
                               {"action", "create"},
                               {"after", Json{{"prozess", "Montage"}}},
                               {"timestamp", kNow}});
    db.insert("stepTemplates",
              Json{{"id", 1}, {"name", "Standard"}, {"steps", Json::array({"A", "B"})}, {"createdAt", kNow}});
    db.insert("mudaTags",
              Json{{"id", 4}, {"sessionId", 3}, {"stepId", 12}, {"type", "waiting"}, {"note", "<b>x</b>"}});
    db.insert("reflections", Json{{"id", 1},
                                  {"date", "2026-03-04"},
                                  {"sessionId", 3},
                                  {"targetState", "Ziel"},
                                  {"createdAt", kNow},
                                  {"updatedAt", kNow}});
    // This reflection has no sessionId and so belongs to no recording.
    db.insert("reflections", Json{{"id", 2},
                                  {"date", "2026-03-06"},
                                  {"learnings", "ohne Aufnahme"},
                                  {"createdAt", kNow},
                                  {"updatedAt", kNow}});
    db.insert("feedback", Json{{"id", 1}, {"rating", 5}, {"createdAt", kNow}});
    db.insert("sessionNotes", Json{{"id", 6},
                                   {"sessionId", 3},
                                   {"page", "Analyse"},
                                   {"coachingCard", 2},
                                   {"text", "Notiz"},
                                   {"createdAt", kNow}});
    // sessionId 0 refers to none of the sessions above.
    db.insert("chartConfigs", Json{{"id", 1},
                                   {"sessionId", 0},
                                   {"name", "Verlauf"},
                                   {"chartType", "line"},
                                   {"sortOrder", 0},
                                   {"createdAt", kNow},
                                   {"updatedAt", kNow}});
    db.insert(
        "workflows",
        Json{{"id", 1}, {"name", "Fluss"}, {"description", ""}, {"createdAt", kNow}, {"updatedAt", kNow}});
    db.insert("flowBlocks", Json{{"id", 1},
                                 {"workflowId", 1},
                                 {"type", "process"},
                                 {"name", "Montage"},
                                 {"linkedSessionId", 3},
                                 {"mudaTypes", Json::array()},
                                 {"sortOrder", 0},
                                 {"posX", 0.25},
                                 {"createdAt", kNow},
                                 {"updatedAt", kNow}});
    db.insert("flowBlocks", Json{{"id", 2},
                                 {"workflowId", 1},
                                 {"type", "inventory"},
                                 {"name", "Lager"},
                                 {"mudaTypes", Json::array({"inventory"})},
                                 {"sortOrder", 1},
                                 {"createdAt", kNow},
                                 {"updatedAt", kNow}});
    // The edge connects blocks 1 and 2 of workflow 1 by their ids.
    db.insert(
        "flowEdges",
        Json{{"id", 1}, {"workflowId", 1}, {"sourceBlockId", 1}, {"targetBlockId", 2}, {"createdAt", kNow}});
    // Unlike every other record, the autosave handle has no id field and is keyed by its
    // sessionId.
    db.insert("autosaveHandles", Json{{"sessionId", 3}, {"handle", "/home/kim/Sicherung"}});
}

// Fixes the wall clock for the lifetime of a test.
struct FixedClock {
    // The clock returns ms from construction until destruction, where nullptr removes the
    // override; ms defaults to kNow.
    explicit FixedClock(std::int64_t ms = kNow) {
        setWallClockForTesting([ms] { return ms; });
    }
    ~FixedClock() { setWallClockForTesting(nullptr); }
};

} // namespace taktora::test
