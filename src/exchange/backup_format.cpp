#include "exchange/backup_format.h"

#include "exchange/import_support.h"
#include "exchange/save_file.h"
#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"

#include <unordered_set>

namespace taktora::exchange {
namespace {

constexpr int kBackupVersion = 2;

bool ownedStep(const Json& step, const std::unordered_set<Id>& sessionIds) {
    const auto it = step.find("sessionId");
    return it != step.end() && it->is_number_integer() && sessionIds.count(it->get<Id>()) > 0;
}

int lengthOf(const Json& content, const std::string& name) { return int(arrayOrEmpty(content, name).size()); }

} // namespace

QString invalidBackupText() { return QStringLiteral("Ungültiges Backup-Format"); }

Json backupContent(Database& db, std::int64_t exportedAtMs) {
    Json content = Json::object();
    content["version"] = kBackupVersion;
    content["exportedAt"] = toStd(isoTimestampUtc(exportedAtMs));
    for (const std::string& table : exchangeTables()) {
        Json records = Json::array();
        for (Json& record : db.all(table))
            records.push_back(std::move(record));
        content[table] = std::move(records);
    }
    return content;
}

QString backupFileName(std::int64_t ms) {
    return QStringLiteral("taktora-backup-") + isoTimestampUtc(ms).left(10) + QStringLiteral(".json");
}

ReadSummary restoreBackup(Database& db, Json content, const Progress& progress, const ReadLimits& limits) {
    checkExchangeContent(content, invalidBackupText(), limits);
    cleanUserTexts(content);

    ReadSummary counts;
    counts.sessions = lengthOf(content, "sessions");
    counts.steps = lengthOf(content, "steps");
    counts.snapshots = lengthOf(content, "calcSnapshots");
    counts.auditEntries = lengthOf(content, "auditLog");

    int total = 0;
    for (const std::string& table : exchangeTables())
        total += lengthOf(content, table);
    ProgressCounter counter(progress, total);

    const auto& tables = exchangeTables();
    db.transaction(tables, [&] {
        for (const std::string& table : tables)
            db.clear(table);
        std::unordered_set<Id> sessionIds;
        for (const std::string& table : tables) {
            const Json* records = tableArray(content, table);
            if (!records)
                continue;
            const bool isSessions = table == "sessions";
            const bool isSteps = table == "steps";
            for (const Json& record : *records) {
                // A step whose session is not in the file would never be shown: leave it out.
                if (!isSteps || ownedStep(record, sessionIds)) {
                    const Id id = db.insert(table, record);
                    if (isSessions)
                        sessionIds.insert(id);
                }
                counter.step();
            }
        }
    });
    counter.finish();

    logChange(db, "session", 0, "create", nullptr,
              Json{{"operation", "backup-restore"}, {"sessionsRestored", counts.sessions},
                   {"stepsRestored", counts.steps}});
    return counts;
}

ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress, const ReadLimits& limits) {
    return restoreBackup(db, readExchangeFile(path, invalidBackupText(), limits), progress, limits);
}

QString BackupFormat::nameFilter() const { return QStringLiteral("*.json"); }

QString BackupFormat::formatErrorText() const { return invalidBackupText(); }

ReadSummary BackupFormat::read(Database& db, const QString& path, const Progress& progress) const {
    return restoreBackupFile(db, path, progress);
}

WrittenFile BackupFormat::write(Database& db, std::optional<Id>) const {
    const std::int64_t now = nowMs();
    WrittenFile file;
    file.fileName = backupFileName(now);
    file.bytes = jsonFileBytes(backupContent(db, now));
    return file;
}

} // namespace taktora::exchange
