#pragma once
#include "exchange/exchange_format.h"
#include "exchange/file_checks.h"
#include "exchange/record_spool.h"
#include "store/json.h"

#include <memory>

namespace taktora::exchange {

// "Ungültiges Backup-Format": a file without the backup's shape. Shown as it stands in every language.
QString invalidBackupText();

// A backup read and checked completely, ready to replace the store.
struct PreparedRestore {
    std::unique_ptr<RecordSpool> records;
    // The lengths of `sessions`, `steps`, `calcSnapshots` and `auditLog`.
    ReadSummary counts;
};

// Reads and checks a backup file without touching any store, so it may run
// on a worker thread: the size limit, then "Ungültiges JSON-Format" when it is
// not JSON, invalidBackupText() for the wrong shape (every record is checked:
// types, ids, links, nesting, lengths). The records are read in parallel and
// kept in a spool, so memory does not grow with the file. Progress is per
// mille of the bytes read, reported on the reading thread.
std::shared_ptr<PreparedRestore> readBackupFile(const QString& path, const Progress& progress = {},
                                                const ReadLimits& limits = restoreLimits());
// The same for a parsed document.
std::shared_ptr<PreparedRestore> prepareRestore(Json content, const ReadLimits& limits = restoreLimits());

// Replaces the content of the thirteen tables with `prepared` in one
// transaction, keeping the file's ids (the id sequence goes on after the
// highest of them; a record without id gets the next free one). Steps of
// sessions missing from the file are removed. Autosave targets and
// preferences stay. After the commit one audit entry. Throws the store's
// Error when the transaction fails; the store is then unchanged. `prepared`
// is used up. Progress counts the records.
ReadSummary applyRestore(Database& db, PreparedRestore& prepared, const Progress& progress = {});

// Both steps at once: for the command line and tests.
ReadSummary restoreBackup(Database& db, Json content, const Progress& progress = {},
                          const ReadLimits& limits = restoreLimits());
ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress = {},
                              const ReadLimits& limits = restoreLimits());

} // namespace taktora::exchange
