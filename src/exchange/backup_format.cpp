#include "exchange/backup_format.h"

#include "exchange/import_support.h"
#include "exchange/record_stream.h"
#include "exchange/save_file.h"
#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace taktora::exchange {
namespace {

constexpr int kBackupVersion = 2;

// Checks, cleans and stores the records of a restore as they come, inside
// the restore's transaction.
class RestoreWriter : public RecordSink {
public:
    RestoreWriter(Database& db, const ReadLimits& limits) : m_db(db), m_checker(invalidBackupText(), limits) {}

    void record(const std::string& table, Json&& record) override {
        m_checker.check(table, record);
        cleanRecordTexts(table, record);
        const Id id = m_db.insert(table, record);
        if (table == "sessions") {
            m_sessionIds.insert(id);
            ++m_counts.sessions;
        } else if (table == "steps") {
            const auto sid = record.find("sessionId");
            m_steps.push_back({id, (sid != record.end() && sid->is_number_integer()) ? sid->get<Id>() : Id(0)});
            ++m_counts.steps;
        } else if (table == "calcSnapshots") {
            ++m_counts.snapshots;
        } else if (table == "auditLog") {
            ++m_counts.auditEntries;
        }
    }

    // A step whose session is not in the file would never be shown: it goes.
    void removeOrphanSteps() {
        for (const auto& [id, sessionId] : m_steps)
            if (!m_sessionIds.count(sessionId))
                m_db.remove("steps", id);
    }

    const ReadSummary& counts() const { return m_counts; }

private:
    struct StoredStep {
        Id id;
        Id sessionId; // 0 where the step names no session
    };
    Database& m_db;
    RecordChecker m_checker;
    std::unordered_set<Id> m_sessionIds;
    std::vector<StoredStep> m_steps;
    ReadSummary m_counts;
};

void clearTables(Database& db) {
    for (const std::string& table : exchangeTables())
        db.clear(table);
}

void logRestore(Database& db, const ReadSummary& counts) {
    logChange(db, "session", 0, "create", nullptr,
              Json{{"operation", "backup-restore"}, {"sessionsRestored", counts.sessions},
                   {"stepsRestored", counts.steps}});
}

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
    checkTopLevel(topLevelOf(content), invalidBackupText());
    int total = 0;
    for (const std::string& table : exchangeTables())
        total += int(arrayOrEmpty(content, table).size());
    ProgressCounter counter(progress, total);

    RestoreWriter writer(db, limits);
    db.transaction(exchangeTables(), [&] {
        clearTables(db);
        for (const std::string& table : exchangeTables()) {
            const auto member = content.find(table);
            if (member == content.end() || member->is_null())
                continue;
            if (!member->is_array() || member->size() > limits.maxRecords)
                throw Error(invalidBackupText());
            for (Json& record : *member) {
                writer.record(table, std::move(record));
                counter.step();
            }
        }
        writer.removeOrphanSteps();
    });
    counter.finish();
    logRestore(db, writer.counts());
    return writer.counts();
}

ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress, const ReadLimits& limits) {
    const QByteArray bytes = readWholeFile(path, limits);
    const std::size_t size = std::size_t(bytes.size());
    const auto onBytes = byteProgress(progress, 0, kProgressScale - 1);
    if (progress)
        progress(0, kProgressScale);

    RestoreWriter writer(db, limits);
    db.transaction(exchangeTables(), [&] {
        clearTables(db);
        const TopLevel top = streamExchangeRecords(std::string_view(bytes.constData(), size), invalidBackupText(),
                                                   limits, writer, [&](std::size_t read) {
                                                       if (onBytes)
                                                           onBytes(read, size);
                                                   });
        checkTopLevel(top, invalidBackupText());
        writer.removeOrphanSteps();
    });
    if (progress)
        progress(kProgressScale, kProgressScale);
    logRestore(db, writer.counts());
    return writer.counts();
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
