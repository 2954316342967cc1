#pragma once
#include "exchange/exchange_format.h"
#include "exchange/file_checks.h"
#include "store/json.h"

#include <cstdint>

namespace taktora::exchange {

// "Ungültiges Taktora-JSON-Format": a file without the session file's shape.
// Shown as it stands in every language.
QString invalidSessionFileText();

// One session with everything that belongs to it: the session, its steps by
// `nr`, the calculator snapshots linked to it, its waste tags, reflections and
// notes; `auditLog` empty. Throws Error when there is no such session.
Json sessionFileContent(Database& db, Id sessionId, std::int64_t exportedAtMs);
// "Taktora_" + `prozess` (white space runs as "_") + "_" + `aufnahmedatum` + ".json", made safe.
QString sessionFileName(const Json& session);

// Writes the audit marker of a session export once the file was handed over.
void noteSessionExported(Database& db, Id sessionId, int stepCount);

// Adds the sessions of `content` beside the existing ones, with new ids and
// their links remapped, in one transaction; one audit entry per session after
// the commit. Records never attach to local records: a reflection of no
// session of the file is stored without `sessionId`, a snapshot's link to a
// recording outside the file is removed, a waste tag of a step outside the
// file is dropped. Returns the number of sessions added. Throws Error:
// invalidSessionFileText() for a file of the wrong shape, or the store's
// message; the store is then unchanged. `sessions` of the summary is the
// number of sessions added, `steps` and `snapshots` what came with them.
// Progress counts the records.
ReadSummary importSessionContent(Database& db, Json content, const Progress& progress = {},
                                 const ReadLimits& limits = {});
// The same for a file: the size limit, then "Ungültiges JSON-Format" when it
// is not JSON. Progress is per mille: reading the first half, writing the second.
ReadSummary importSessionFile(Database& db, const QString& path, const Progress& progress = {},
                              const ReadLimits& limits = {});

class SessionFileFormat : public ExchangeFormat {
public:
    QString nameFilter() const override;
    QString formatErrorText() const override;
    ReadSummary read(Database& db, const QString& path, const Progress& progress = {}) const override;
    // Needs `sessionId`; throws Error without it or when there is no such session.
    WrittenFile write(Database& db, std::optional<Id> sessionId) const override;
    void noteHandedOver(Database& db, const WrittenFile& file) const override;
};

} // namespace taktora::exchange
