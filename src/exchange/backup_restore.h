#pragma once
#include "exchange/exchange_format.h"
#include "exchange/file_checks.h"
#include "store/json.h"

namespace taktora::exchange {

// "Ungültiges Backup-Format": a file without the backup's shape. Shown as it stands in every language.
QString invalidBackupText();

// Replaces the content of the thirteen tables with the backup in `path`, in
// one transaction, keeping the file's ids (a record without id gets the next
// free one); steps of sessions missing from the file are removed; autosave
// targets and preferences stay; after the commit one audit entry. The file is
// read as it is stored: records are checked on worker threads (types, ids,
// links, nesting, lengths) while this thread reads on and stores them, so
// memory does not grow with the file. Refused: the size limit, "Ungültiges
// JSON-Format" when it is not JSON, invalidBackupText() for the wrong shape;
// a refusal or a failing write rolls everything back. Progress is per mille
// of the bytes read. Give it a connection of its own to run off the
// interface thread (Database::openAlongside).
ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress = {},
                              const ReadLimits& limits = restoreLimits());
// The same for a parsed document; progress counts its records.
ReadSummary restoreBackup(Database& db, Json content, const Progress& progress = {},
                          const ReadLimits& limits = restoreLimits());

} // namespace taktora::exchange
