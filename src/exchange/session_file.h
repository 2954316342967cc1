#pragma once
#include "exchange/exchange_format.h"
#include "exchange/file_checks.h"
#include "store/json.h"

#include <cstdint>
#include <memory>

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

// A session file read and checked completely, ready to be added to a store.
struct PreparedImport {
    PreparedImport();
    ~PreparedImport();
    Json content; // checked, user texts cleaned
    struct Groups;
    std::unique_ptr<Groups> groups; // the records of each session of the file
};

// Checks and cleans `content` without touching any store: invalidSessionFileText()
// for a file of the wrong shape.
std::shared_ptr<PreparedImport> prepareImport(Json content, const ReadLimits& limits = {});
// Reads and checks a session file without touching any store, so it may run
// on a worker thread. An import builds the whole file in memory: a file over
// the size limit (100 MB) is refused at once, naming the limit. Then
// "Ungültiges JSON-Format" when it is not JSON, invalidSessionFileText() for
// the wrong shape. Progress is per mille, reported on the reading thread.
std::shared_ptr<PreparedImport> readSessionFile(const QString& path, const Progress& progress = {},
                                                const ReadLimits& limits = {});

// Adds the sessions of `prepared` beside the existing ones, with new ids and
// their links remapped, in one transaction; one audit entry per session after
// the commit. Records never attach to local records: a reflection of no
// session of the file is stored without `sessionId`, a snapshot's link to a
// recording outside the file is removed, a waste tag of a step outside the
// file is dropped. Throws the store's Error; the store is then unchanged.
// `sessions` of the summary is the number of sessions added, `steps` and
// `snapshots` what came with them. Progress counts the records.
ReadSummary applyImport(Database& db, PreparedImport& prepared, const Progress& progress = {});

// Both steps at once: for the command line, the demo data and tests.
ReadSummary importSessionContent(Database& db, Json content, const Progress& progress = {},
                                 const ReadLimits& limits = {});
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
