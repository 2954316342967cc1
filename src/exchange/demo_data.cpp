/*
 * Builds the sample content and loads it into an empty store. demoContent turns the kSessions and
 * kSteps tables into the session file's JSON shape, deriving each measurement's start and end from
 * its session's creation time. seedDemoData feeds that JSON to the regular session import, then
 * adds a sample workflow through seedWorkflow. That workflow's blocks link to the imported
 * sessions by their position in id order. Seeding runs only when no session exists, and the
 * workflow is added only when no workflow exists.
 */
#include "exchange/demo_data.h"

#include "exchange/session_file.h"
#include "store/database.h"
#include "store/workflow_seed.h"

#include <array>
#include <cstdint>
#include <optional>

namespace taktora::exchange {
namespace {

// demoContent writes `process` as "prozess", `date` as "aufnahmedatum" and `employee` as
// "mitarbeiter". `createdAt`, in milliseconds, serves as both timestamps and as the base time for
// the session's measurements.
struct DemoSession {
    const char* process;
    const char* employee;
    const char* coach;
    const char* date;
    std::int64_t createdAt;
};

constexpr std::array<DemoSession, 4> kSessions{{
    {"Rüstvorgang CNC-Fräsmaschine F200", "Maschinenbediener", "Schichtleiterin", "2026-02-18",
     1739876400000},
    {"Montage Magnetventil Typ B4", "Monteurin", "Teamleiter", "2026-02-25", 1740481200000},
    {"Kommissionierung Kleinteile Lager A", "Kommissionierer", "Schichtleiterin", "2026-03-04",
     1741086000000},
    {"Erstmusterprüfung Schweißbaugruppe SK-7", "Qualitätsprüferin", "Teamleiter", "2026-03-10",
     1741690800000},
}};

// -1 is never a duration here; demoContent writes a null measurement for it.
constexpr int kNone = -1; // an untimed cycle

// `session` indexes kSessions from 1 and equals the session's id in the file; `nr` orders the
// steps and offsets their start times. Each step has five cycles.
struct DemoStep {
    int session; // 1 to 4
    int nr;      // from 1
    const char* name;
    std::array<int, 5> seconds;
};

constexpr std::array<DemoStep, 30> kSteps{{
    {1, 1, "Maschine stoppen und sichern", {47, 43, 46, 44, 42}},
    {1, 2, "Spannsystem lösen", {118, 108, 115, 112, 109}},
    {1, 3, "Altwerkzeug ausbauen und einlagern", {210, 190, 198, 185, 192}},
    {1, 4, "Neues Werkzeug holen und einspannen", {248, 230, 238, 225, kNone}},
    {1, 5, "Werkzeug vermessen (Messraum)", {198, 182, 178, 188, kNone}},
    {1, 6, "Nullpunkt setzen und programmieren", {312, 278, 290, 281, 275}},
    {1, 7, "Testlauf durchführen", {135, 122, 128, 119, kNone}},
    {1, 8, "Freigabemessung und Dokumentation", {95, 86, 89, 82, kNone}},
    {2, 1, "Teile bereitstellen", {108, 92, 97, 89, 93}},
    {2, 2, "Grundkörper reinigen", {72, 65, 70, 66, kNone}},
    {2, 3, "O-Ringe einlegen", {52, 44, 46, 43, 41}},
    {2, 4, "Spule aufstecken und sichern", {42, 36, 39, 35, 37}},
    {2, 5, "Schrauben anziehen (4× M4)", {60, 52, 57, 53, kNone}},
    {2, 6, "Dichtigkeitsprüfung", {85, 78, 81, 76, 79}},
    {2, 7, "Kennzeichnen / Etikettieren", {25, 21, 23, 20, kNone}},
    {2, 8, "Ablegen Fertigware", {20, 17, 19, 16, kNone}},
    {3, 1, "Auftrag lesen und scannen", {36, 30, 33, 28, 31}},
    {3, 2, "Gang A1 anfahren", {88, 74, 80, 72, kNone}},
    {3, 3, "Positionen 1–3 entnehmen", {58, 49, 53, 47, 50}},
    {3, 4, "Gang C3 anfahren", {108, 91, 97, 88, kNone}},
    {3, 5, "Positionen 4–7 entnehmen", {72, 62, 67, 60, kNone}},
    {3, 6, "Kontrollscan alle Positionen", {48, 40, 44, 38, 41}},
    {3, 7, "Ablage im Kommissionierkorb", {32, 26, 29, 24, kNone}},
    {3, 8, "Quittierung im System", {40, 33, 36, 30, 32}},
    {4, 1, "Bauteil anfordern und bereitstellen", {1380, 1245, 1180, kNone, kNone}},
    {4, 2, "Sichtprüfung Schweißnaht", {158, 140, 148, 135, kNone}},
    {4, 3, "Maßprüfung (5 kritische Maße)", {345, 308, 325, 312, kNone}},
    {4, 4, "Schweißnahtbewertung nach DIN EN ISO 5817", {202, 178, 190, 175, kNone}},
    {4, 5, "Prüfprotokoll ausfüllen", {290, 255, 270, 260, kNone}},
    {4, 6, "Freigabeentscheidung und Unterschrift", {55, 45, 50, 42, kNone}},
}};

// Step nr 3 in cycle 2 starts at createdAt + 2 × 600000 + 2 × 86400000 = createdAt + 174000000 ms.
constexpr std::int64_t kStepOffsetMs = 600000;    // each step ten minutes after the previous one
constexpr std::int64_t kCycleOffsetMs = 86400000; // each cycle one day after the previous one

// An empty `cycleTime` or `changeover` leaves that time unset on the block, while `estimated` is
// always given.
struct DemoBlock {
    const char* type;
    const char* name;
    std::optional<double> cycleTime;
    std::optional<double> changeover;
    double estimated;
    std::array<const char*, 2> waste; // nullptr where unused
    int linkedPosition;               // 1-based among the sessions by ascending id; 0 for none
};

// The array index becomes the block's sortOrder, 0 to 7. A linkedPosition of 3 links the third
// session by ascending id.
const std::array<DemoBlock, 8> kBlocks{{
    {"transport", "Wareneingang", {}, {}, 300, {"transport", nullptr}, 0},
    {"inspection", "Wareneingangsprüfung", 120, {}, 120, {nullptr, nullptr}, 3},
    {"storage", "Rohstofflager", {}, {}, 7200, {"inventory", "waiting"}, 0},
    {"setup", "Rüsten", {}, 600, 600, {nullptr, nullptr}, 2},
    {"assembly", "Montage", 45, {}, 45, {nullptr, nullptr}, 1},
    {"inspection", "Endprüfung", 30, {}, 30, {nullptr, nullptr}, 4},
    {"storage", "Fertigwarenlager", {}, {}, 14400, {"inventory", "waiting"}, 0},
    {"transport", "Versand", {}, {}, 600, {"transport", nullptr}, 0},
}};

void seedWorkflow(Database& db) {
    std::vector<Id> sessionIds;
    // The ids are read from the store after the import, so links point at whatever ids the stored
    // sessions carry.
    for (const Json& s : db.orderedBy("sessions", "id"))
        sessionIds.push_back(s.at("id").get<Id>());
    std::vector<FlowBlock> blocks;
    for (size_t row = 0; row < kBlocks.size(); ++row) {
        const DemoBlock& d = kBlocks[row];
        FlowBlock b;
        b.type = QString::fromUtf8(d.type);
        b.name = QString::fromUtf8(d.name);
        b.cycleTimeSec = d.cycleTime;
        b.changeoverTimeSec = d.changeover;
        b.estimatedTimeSec = d.estimated;
        for (const char* waste : d.waste)
            if (waste)
                b.mudaTypes << QString::fromUtf8(waste);
        // A position beyond the number of stored sessions leaves the block unlinked instead of
        // failing.
        if (d.linkedPosition > 0 && size_t(d.linkedPosition) <= sessionIds.size())
            b.linkedSessionId = sessionIds[size_t(d.linkedPosition) - 1];
        b.sortOrder = int(row);
        blocks.push_back(std::move(b));
    }
    insertWorkflowUnlogged(db,
                           {QStringLiteral("Demo: Produktionslinie"),
                            QStringLiteral("Beispiel-Wertstrom vom Wareneingang bis zum Versand")},
                           blocks);
}

} // namespace

Json demoContent() {
    Json sessions = Json::array();
    for (size_t i = 0; i < kSessions.size(); ++i) {
        const DemoSession& s = kSessions[i];
        // File ids 1 to 4, which the steps refer to through `sessionId`. Both timestamps are set
        // to the creation time.
        sessions.push_back(Json{{"id", Id(i + 1)},
                                {"prozess", s.process},
                                {"aufnahmedatum", s.date},
                                {"mitarbeiter", s.employee},
                                {"coach", s.coach},
                                {"createdAt", s.createdAt},
                                {"updatedAt", s.createdAt}});
    }
    Json steps = Json::array();
    for (size_t i = 0; i < kSteps.size(); ++i) {
        const DemoStep& d = kSteps[i];
        // Each step's times are based on its own session's creation time.
        const std::int64_t createdAt = kSessions[size_t(d.session) - 1].createdAt;
        Json measurements = Json::array();
        for (size_t cycle = 0; cycle < d.seconds.size(); ++cycle) {
            // An untimed cycle stays as a null slot, so the cycle positions keep their index.
            if (d.seconds[cycle] == kNone) {
                measurements.push_back(nullptr);
                continue;
            }
            // Seconds become milliseconds: 47 gives deltaMs 47000, and endMs is start + 47000.
            const std::int64_t delta = std::int64_t(d.seconds[cycle]) * 1000;
            const std::int64_t start =
                createdAt + (d.nr - 1) * kStepOffsetMs + std::int64_t(cycle) * kCycleOffsetMs;
            measurements.push_back(Json{{"startMs", start}, {"endMs", start + delta}, {"deltaMs", delta}});
        }
        // Step ids 1 to 30 follow the table order.
        steps.push_back(Json{{"id", Id(i + 1)},
                             {"sessionId", Id(d.session)},
                             {"nr", d.nr},
                             {"name", d.name},
                             {"measurements", std::move(measurements)},
                             {"previousRecordings", Json::array()}});
    }
    // Version 1, with no snapshots and no previous recordings, the shape importSessionContent
    // reads.
    return Json{{"version", 1},
                {"sessions", std::move(sessions)},
                {"steps", std::move(steps)},
                {"calcSnapshots", Json::array()}};
}

int seedDemoData(Database& db) {
    // Any existing session leaves the store untouched and returns 0.
    if (db.count("sessions") > 0)
        return 0;
    const ReadSummary added = importSessionContent(db, demoContent());
    // The workflow is checked on its own, so an existing workflow is kept even when sessions were
    // just imported.
    if (db.count("workflows") == 0)
        seedWorkflow(db);
    // Returns the session count the import reports.
    return added.sessions;
}

} // namespace taktora::exchange
