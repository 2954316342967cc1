#include "exchange/backup_format.h"

#include "exchange/import_support.h"
#include "exchange/save_file.h"
#include "store/clock.h"
#include "store/database.h"

namespace taktora::exchange {
namespace {

constexpr int kBackupVersion = 2;

} // namespace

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

QString BackupFormat::nameFilter() const {
    return QStringLiteral("*.json");
}

QString BackupFormat::formatErrorText() const {
    return invalidBackupText();
}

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
