#pragma once
#include "store/json.h"
#include "store/raw_records.h"
#include "store/records.h"

#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QString>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::exchange {

// The stored documents that make up one session's automatic copy, read as
// text: reading is quick, parsing a large recording is not, so the parsing
// happens where the file is written.
struct AutosaveSnapshot {
    Id sessionId = 0;
    std::int64_t savedAtMs = 0;
    RawRecord session;
    std::vector<RawRecord> steps;         // by `nr`, equal numbers by id
    std::vector<RawRecord> calcSnapshots; // all of them; the linked ones are kept when parsed
    std::vector<RawRecord> mudaTags;
    std::vector<RawRecord> reflections;
    std::vector<RawRecord> sessionNotes;
};

// Reads the session's records; nothing when there is no such session.
std::optional<AutosaveSnapshot> readAutosaveSnapshot(Database& db, Id sessionId, std::int64_t savedAtMs);
// The automatic copy: the session file's records under `version` 2,
// `autosave` true, `sessionId` and `savedAt`. Touches no store: safe on a
// worker thread.
Json autosaveContent(const AutosaveSnapshot& snapshot);
// Both at once. Throws Error when there is no such session.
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
