#pragma once
#include "exchange/exchange_format.h"
#include "exchange/file_checks.h"
#include "store/json.h"

#include <cstdint>

namespace taktora::exchange {

// "Ungültiges Backup-Format": a file without the backup's shape. Shown as it stands in every language.
QString invalidBackupText();

// The whole store but the autosave targets: `version` 2, `exportedAt` and one
// array per table, each in key order with the records exactly as stored.
Json backupContent(Database& db, std::int64_t exportedAtMs);
// "taktora-backup-2026-03-04.json" for the UTC date of `nowMs`.
QString backupFileName(std::int64_t nowMs);

// Replaces the content of the thirteen tables with `content` in one
// transaction, keeping the file's ids (the id sequence goes on after the
// highest of them). Steps of sessions missing from the file are removed.
// Autosave targets and preferences stay. After the commit one audit entry.
// Returns the lengths of `sessions`, `steps`, `calcSnapshots` and `auditLog`.
// Progress counts the records. Throws Error: invalidBackupText() for a file
// of the wrong shape, the store's message when the transaction fails; the
// store is then unchanged.
ReadSummary restoreBackup(Database& db, Json content, const Progress& progress = {},
                          const ReadLimits& limits = {});
// The same for a file: the size limit, then "Ungültiges JSON-Format" when it
// is not JSON. The file is read record by record inside the transaction, so
// only one record is held at a time; progress is per mille of the bytes read.
ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress = {},
                              const ReadLimits& limits = {});

class BackupFormat : public ExchangeFormat {
public:
    QString nameFilter() const override;
    QString formatErrorText() const override;
    ReadSummary read(Database& db, const QString& path, const Progress& progress = {}) const override;
    // Always the whole store; `sessionId` is ignored.
    WrittenFile write(Database& db, std::optional<Id> sessionId = std::nullopt) const override;
};

} // namespace taktora::exchange
