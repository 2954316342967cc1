#pragma once
#include "store/records.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QString>

namespace taktora {
class Database;
}

namespace taktora::exchange {

// Long reads report how far they are, so a window can stay responsive.
// Called on the caller's thread from inside the read's open transaction: a
// caller that lets events run there must keep every other write away from
// the store until the read returns.
using Progress = std::function<void(int done, int total)>;

// What a read brought into the store, for the caller's message.
struct ReadSummary {
    int sessions = 0;
    int steps = 0;
    int snapshots = 0;
    int auditEntries = 0;
};

// A produced file before it is handed over (saved or shared).
struct WrittenFile {
    QString fileName; // proposed name, valid on every platform
    QByteArray bytes;
    std::optional<Id> sessionId; // the session it holds, for the hand-over note
    int stepCount = 0;
};

// One file format of the program: the file chooser's filter, the message for
// a file of the wrong shape, and reading and writing.
class ExchangeFormat {
public:
    virtual ~ExchangeFormat() = default;
    // Filter for file choosers, e.g. "*.json".
    virtual QString nameFilter() const = 0;
    // The message for a file this format refuses.
    virtual QString formatErrorText() const = 0;
    // Reads the file at `path` into `db`. Throws Error; the store is then unchanged.
    virtual ReadSummary read(Database& db, const QString& path, const Progress& progress = {}) const = 0;
    // Builds the file for `sessionId` (formats of one session) or for everything.
    virtual WrittenFile write(Database& db, std::optional<Id> sessionId = std::nullopt) const = 0;
    // Called once the written file was saved or shared (audit markers).
    virtual void noteHandedOver(Database& db, const WrittenFile& file) const {}
};

// Writes `format`'s file to `path` through a safe save, then notes the hand-over.
void writeToPath(const ExchangeFormat& format, Database& db, const QString& path,
                 std::optional<Id> sessionId = std::nullopt);

} // namespace taktora::exchange
