#pragma once
#include "store/json.h"
#include "store/records.h"

#include <cstdint>
#include <QByteArray>
#include <QString>

namespace taktora {
class Database;
}

namespace taktora::exchange {

// The automatic copy of one session: the session file's records under
// `version` 2, `autosave` true, `sessionId` and `savedAt`. Throws Error when
// there is no such session.
Json autosaveContent(Database& db, Id sessionId, std::int64_t savedAtMs);
// "Taktora_Session_<id>_autosave.json"
QString autosaveFileName(Id sessionId);

// How writing one autosave file ended.
struct AutosaveWriteResult {
    enum class Outcome { Written, PermissionDenied, FolderMissing, Failed };
    Outcome outcome = Outcome::Written;
    QString detail; // the system's reason for Failed
};

// Replaces `fileName` in `folder` with `content` through a temporary file and
// a rename, so the file is never half written. Touches no store and no
// catalog: safe on a worker thread.
AutosaveWriteResult writeAutosaveFile(const QString& folder, const QString& fileName,
                                      const QByteArray& content);

} // namespace taktora::exchange
