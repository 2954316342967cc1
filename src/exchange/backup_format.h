#pragma once
#include "exchange/backup_restore.h"
#include "exchange/exchange_format.h"
#include "exchange/file_checks.h"
#include "store/json.h"

#include <cstdint>

namespace taktora::exchange {

// The whole store but the autosave targets: `version` 2, `exportedAt` and one
// array per table, each in key order with the records exactly as stored.
Json backupContent(Database& db, std::int64_t exportedAtMs);
// "taktora-backup-2026-03-04.json" for the UTC date of `nowMs`.
QString backupFileName(std::int64_t nowMs);

class BackupFormat : public ExchangeFormat {
public:
    QString nameFilter() const override;
    QString formatErrorText() const override;
    ReadSummary read(Database& db, const QString& path, const Progress& progress = {}) const override;
    // Always the whole store; `sessionId` is ignored.
    WrittenFile write(Database& db, std::optional<Id> sessionId = std::nullopt) const override;
};

} // namespace taktora::exchange
