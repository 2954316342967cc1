/*
 * Exports one session to the version 2 JSON exchange file and imports such files as new records.
 * Export gathers the session, its steps by nr, its muda tags, reflections and notes, and the calc
 * snapshots whose state links to it. Import runs in two stages: prepareImport checks and cleans
 * the content and groups each table's records by their session's position in the file. applyImport
 * then inserts sessions, steps, tags, reflections, notes and snapshots in that order inside one
 * transaction, mapping old ids to new ones. Audit entries are written after the transaction.
 * SessionFileFormat wraps these for reading, writing and hand-over.
 */
#include "exchange/session_file.h"

#include "exchange/import_support.h"
#include "exchange/safe_file_name.h"
#include "exchange/save_file.h"
#include "i18n/catalog.h"
#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"

#include <algorithm>
#include <QFileInfo>
#include <QRegularExpression>
#include <unordered_map>

namespace taktora::exchange {
namespace {

constexpr int kFileVersion = 2;

// Only integer values count; a missing, string or fractional field gives no value.
std::optional<Id> idField(const Json& record, const char* field) {
    const auto it = record.find(field);
    if (it == record.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<Id>();
}

// A snapshot belongs to the session when state.linkedSessionId equals the session's id.
bool linksToSession(const Json& snapshot, Id sessionId) {
    const auto state = snapshot.find("state");
    return state != snapshot.end() && state->is_object() && idField(*state, "linkedSessionId") == sessionId;
}

// The file's id is dropped before insert; the old id serves only for mapping.
Json withoutId(const Json& record) {
    Json copy = record;
    copy.erase("id");
    return copy;
}

// The file's records of each session of the file, by the session's position;
// the records of no session of the file apart.
struct Grouped {
    // Indexed like the file's sessions array; the pointers point into the prepared content and
    // stay valid only while it is not moved.
    std::vector<std::vector<const Json*>> bySession;
    std::vector<const Json*> rest;
    // How many records went into bySession; used for the progress total.
    int grouped = 0;
};

// A record joins a session only when its integer sessionId is the old id of a session in the file;
// all others go to rest.
Grouped groupBySession(const Json& records, const std::unordered_map<Id, size_t>& sessionIndex,
                       size_t sessions) {
    Grouped g;
    g.bySession.resize(sessions);
    for (const Json& record : records) {
        const auto sid = idField(record, "sessionId");
        const auto it = sid ? sessionIndex.find(*sid) : sessionIndex.end();
        if (it != sessionIndex.end()) {
            g.bySession[it->second].push_back(&record);
            ++g.grouped;
        } else {
            g.rest.push_back(&record);
        }
    }
    return g;
}

// Points a link at the imported copy of its session, or removes it when the
// session is not in the file: it must not attach to an unrelated local one.
void relink(Json& holder, const std::function<std::optional<Id>(Id)>& newSessionId) {
    const auto it = holder.find("linkedSessionId");
    if (it == holder.end())
        return;
    // A link that is not an integer, or that names a session outside the file, is erased.
    const auto mapped = it->is_number_integer() ? newSessionId(it->get<Id>()) : std::nullopt;
    if (mapped)
        *it = *mapped;
    else
        holder.erase(it);
}

// Remaps both the state's own link and each object entry of zielKennzahlen; other shapes are left
// as they are.
void relinkSnapshot(Json& snapshot, const std::function<std::optional<Id>(Id)>& newSessionId) {
    const auto state = snapshot.find("state");
    if (state == snapshot.end() || !state->is_object())
        return;
    relink(*state, newSessionId);
    const auto targets = state->find("zielKennzahlen");
    if (targets == state->end() || !targets->is_array())
        return;
    for (Json& entry : *targets)
        if (entry.is_object())
            relink(entry, newSessionId);
}

// The tables applyImport writes, passed to its transaction.
const std::vector<std::string> kImportTables = {"sessions",    "steps",        "mudaTags",
                                                "reflections", "sessionNotes", "calcSnapshots"};

} // namespace

QString invalidSessionFileText() {
    return QStringLiteral("Ungültiges Taktora-JSON-Format");
}

Json sessionFileContent(Database& db, Id sessionId, std::int64_t exportedAtMs) {
    const auto session = db.get("sessions", sessionId);
    if (!session)
        throw Error(i18n::tr(QStringLiteral("export.sessionNotFound"),
                             {{QStringLiteral("id"), qlonglong(sessionId)}}));

    std::vector<Json> steps = db.where("steps", "sessionId", sessionId);
    // A missing or non-numeric nr sorts as 0.
    const auto nrOf = [](const Json& step) {
        const auto nr = step.find("nr");
        return (nr != step.end() && nr->is_number()) ? nr->get<double>() : 0.0;
    };
    // By `nr`; equal numbers keep the lower id first.
    std::stable_sort(steps.begin(), steps.end(),
                     [&](const Json& a, const Json& b) { return nrOf(a) < nrOf(b); });

    Json snapshots = Json::array();
    // Every snapshot is scanned, and only those linking to this session are moved into the file.
    for (Json& snapshot : db.all("calcSnapshots"))
        if (linksToSession(snapshot, sessionId))
            snapshots.push_back(std::move(snapshot));

    Json content = Json::object();
    content["version"] = kFileVersion;
    content["exportedAt"] = toStd(isoTimestampUtc(exportedAtMs));
    content["sessions"] = Json::array({*session});
    content["steps"] = Json(std::move(steps));
    content["calcSnapshots"] = std::move(snapshots);
    // auditLog is always written as an empty array.
    content["auditLog"] = Json::array();
    content["mudaTags"] = Json(db.where("mudaTags", "sessionId", sessionId));
    content["reflections"] = Json(db.where("reflections", "sessionId", sessionId));
    content["sessionNotes"] = Json(db.where("sessionNotes", "sessionId", sessionId));
    return content;
}

QString sessionFileName(const Json& session) {
    const auto text = [&](const char* field) {
        const auto it = session.find(field);
        return (it != session.end() && it->is_string()) ? toQString(it->get_ref<const std::string&>())
                                                        : QString();
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString prozess = text("prozess");
    prozess.replace(blanks, QStringLiteral("_"));
    return safeFileName(QStringLiteral("Taktora_") + prozess + QLatin1Char('_') + text("aufnahmedatum") +
                        QStringLiteral(".json"));
}

void noteSessionExported(Database& db, Id sessionId, int stepCount) {
    // Logged as an update of the session, with the number of steps written.
    logChange(db, "session", sessionId, "update", nullptr,
              Json{{"operation", "export-json"}, {"stepsExported", stepCount}});
}

struct PreparedImport::Groups {
    // Maps an old session id to its position in the file's sessions array; when ids repeat,
    // emplace keeps the first position.
    std::unordered_map<Id, size_t> sessionIndex;
    Grouped steps;
    Grouped tags;
    Grouped reflections;
    Grouped notes;
};

PreparedImport::PreparedImport() = default;
PreparedImport::~PreparedImport() = default;

std::shared_ptr<PreparedImport> prepareImport(Json content, const ReadLimits& limits) {
    checkExchangeContent(content, invalidSessionFileText(), limits);
    cleanUserTexts(content);
    auto prepared = std::make_shared<PreparedImport>();
    // The content is moved into its final place before grouping, because the groups hold pointers
    // into it.
    prepared->content = std::move(content);
    prepared->groups = std::make_unique<PreparedImport::Groups>();
    PreparedImport::Groups& g = *prepared->groups;
    const Json& file = prepared->content;
    const Json& sessions = arrayOrEmpty(file, "sessions");
    // Sessions without an integer id are not indexed: they are imported, but no record can join
    // them.
    for (size_t i = 0; i < sessions.size(); ++i)
        if (const auto old = idField(sessions[i], "id"))
            g.sessionIndex.emplace(*old, i);
    g.steps = groupBySession(arrayOrEmpty(file, "steps"), g.sessionIndex, sessions.size());
    g.tags = groupBySession(arrayOrEmpty(file, "mudaTags"), g.sessionIndex, sessions.size());
    g.reflections = groupBySession(arrayOrEmpty(file, "reflections"), g.sessionIndex, sessions.size());
    g.notes = groupBySession(arrayOrEmpty(file, "sessionNotes"), g.sessionIndex, sessions.size());
    return prepared;
}

std::shared_ptr<PreparedImport> readSessionFile(const QString& path, const Progress& progress,
                                                const ReadLimits& limits) {
    const QFileInfo info(path);
    // A missing file skips this check. The limit in the message is in MiB, rounded down.
    if (info.exists() && info.size() > limits.maxFileBytes)
        throw Error(i18n::tr(QStringLiteral("import.sessionFileTooLarge"),
                             {{QStringLiteral("limit"), limits.maxFileBytes / (1024 * 1024)}}));
    if (progress)
        progress(0, kProgressScale);
    // Reading takes the first 90 % of the scale; preparing is reported only by the final 100 %.
    Json content = readExchangeFile(path, invalidSessionFileText(), limits,
                                    byteProgress(progress, 0, kProgressScale * 9 / 10));
    auto prepared = prepareImport(std::move(content), limits);
    if (progress)
        progress(kProgressScale, kProgressScale);
    return prepared;
}

ReadSummary applyImport(Database& db, PreparedImport& prepared, const Progress& progress) {
    const Json& content = prepared.content;
    const PreparedImport::Groups& g = *prepared.groups;
    const Json& sessions = arrayOrEmpty(content, "sessions");
    const Json& snapshots = arrayOrEmpty(content, "calcSnapshots");

    // The total matches what the loops step. It counts all reflections, since those of no session
    // are inserted too, and every grouped tag, inserted or not. Steps and notes of no session are
    // neither inserted nor counted.
    ProgressCounter counter(progress, int(sessions.size()) + g.steps.grouped + g.tags.grouped +
                                          int(arrayOrEmpty(content, "reflections").size()) + g.notes.grouped +
                                          int(snapshots.size()));
    std::vector<Id> newIds(sessions.size());
    std::vector<int> stepCounts(sessions.size());
    ReadSummary summary;
    const std::int64_t now = nowMs();

    db.transaction(kImportTables, [&] {
        for (size_t i = 0; i < sessions.size(); ++i) {
            // Sessions go first so that newIds is filled for every later record; updatedAt becomes
            // the import time.
            Json record = withoutId(sessions[i]);
            record["updatedAt"] = now;
            newIds[i] = db.insert("sessions", record);
            counter.step();
        }
        // Old step id -> new step id, for the whole file.
        std::unordered_map<Id, Id> stepIds;
        for (size_t i = 0; i < sessions.size(); ++i) {
            for (const Json* step : g.steps.bySession[i]) {
                Json record = withoutId(*step);
                record["sessionId"] = newIds[i];
                const Id id = db.insert("steps", record);
                // A step without an integer id is inserted, but no tag can refer to it.
                if (const auto old = idField(*step, "id"))
                    stepIds.emplace(*old, id);
                ++stepCounts[i];
                counter.step();
            }
        }
        for (size_t i = 0; i < sessions.size(); ++i) {
            for (const Json* tag : g.tags.bySession[i]) {
                const auto old = idField(*tag, "stepId");
                const auto mapped = old ? stepIds.find(*old) : stepIds.end();
                // A tag of a step outside the file would tag some local step.
                if (mapped != stepIds.end()) {
                    Json record = withoutId(*tag);
                    record["sessionId"] = newIds[i];
                    record["stepId"] = mapped->second;
                    db.insert("mudaTags", record);
                }
                // Counted even when the tag is skipped, to match the progress total.
                counter.step();
            }
        }
        for (size_t i = 0; i < sessions.size(); ++i) {
            for (const Json* reflection : g.reflections.bySession[i]) {
                Json record = withoutId(*reflection);
                record["sessionId"] = newIds[i];
                db.insert("reflections", record);
                counter.step();
            }
        }
        // Reflections whose session is not in the file are kept, detached from any session.
        for (const Json* reflection : g.reflections.rest) {
            Json record = withoutId(*reflection);
            record.erase("sessionId");
            db.insert("reflections", record);
            counter.step();
        }
        for (size_t i = 0; i < sessions.size(); ++i) {
            for (const Json* note : g.notes.bySession[i]) {
                Json record = withoutId(*note);
                record["sessionId"] = newIds[i];
                db.insert("sessionNotes", record);
                counter.step();
            }
        }
        // Gives the new id of an old session id, or nothing when that session is not in the file;
        // snapshots are relinked through it.
        const auto newSessionId = [&](Id old) -> std::optional<Id> {
            const auto it = g.sessionIndex.find(old);
            return it == g.sessionIndex.end() ? std::nullopt : std::optional<Id>(newIds[it->second]);
        };
        // Snapshots come last, and each is inserted even when its link was erased.
        for (const Json& snapshot : snapshots) {
            Json record = withoutId(snapshot);
            relinkSnapshot(record, newSessionId);
            db.insert("calcSnapshots", record);
            counter.step();
        }
    });
    counter.finish();

    // One audit entry per created session, with its step count, written after the transaction.
    for (size_t i = 0; i < sessions.size(); ++i) {
        logChange(db, "session", newIds[i], "create", nullptr,
                  Json{{"operation", "json-import"}, {"stepsImported", stepCounts[i]}});
        summary.steps += stepCounts[i];
    }
    summary.sessions = int(sessions.size());
    // Counts every snapshot of the file, since all are inserted.
    summary.snapshots = int(snapshots.size());
    return summary;
}

ReadSummary importSessionContent(Database& db, Json content, const Progress& progress,
                                 const ReadLimits& limits) {
    // The same two stages for content already in memory, with progress only for inserting.
    const auto prepared = prepareImport(std::move(content), limits);
    return applyImport(db, *prepared, progress);
}

ReadSummary importSessionFile(Database& db, const QString& path, const Progress& progress,
                              const ReadLimits& limits) {
    // Reading takes about as long as writing the records.
    constexpr int kRead = kProgressScale / 2;
    // Reading gets the first half of the scale and inserting the second.
    const auto prepared = readSessionFile(path, progressPhase(progress, 0, kRead), limits);
    return applyImport(db, *prepared, progressPhase(progress, kRead, kProgressScale));
}

QString SessionFileFormat::nameFilter() const {
    return QStringLiteral("*.json");
}

QString SessionFileFormat::formatErrorText() const {
    return invalidSessionFileText();
}

ReadSummary SessionFileFormat::read(Database& db, const QString& path, const Progress& progress) const {
    return importSessionFile(db, path, progress);
}

WrittenFile SessionFileFormat::write(Database& db, std::optional<Id> sessionId) const {
    // Without a session there is nothing to export; the error names id 0.
    if (!sessionId)
        throw Error(i18n::tr(QStringLiteral("export.sessionNotFound"), {{QStringLiteral("id"), 0}}));
    const Json content = sessionFileContent(db, *sessionId, nowMs());
    WrittenFile file;
    // The name comes from the exported session, which is the only element of sessions.
    file.fileName = sessionFileName(content["sessions"][0]);
    file.bytes = jsonFileBytes(content);
    file.sessionId = sessionId;
    // stepCount travels with the file so that noteHandedOver can log it after the save.
    file.stepCount = int(content["steps"].size());
    return file;
}

void SessionFileFormat::noteHandedOver(Database& db, const WrittenFile& file) const {
    // A file without a session leaves no audit entry.
    if (file.sessionId)
        noteSessionExported(db, *file.sessionId, file.stepCount);
}

} // namespace taktora::exchange
