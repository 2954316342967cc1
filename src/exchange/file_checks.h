#pragma once
#include "store/json.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QFile;

namespace taktora::exchange {

// What a file from outside may hold at most. Files are checked against these
// before anything is written, so a hostile or damaged file cannot exhaust
// memory or the stack, nor leave records the readers would trip over.
struct ReadLimits {
    // A session import builds the whole file in memory; restoreLimits() raises this.
    qint64 maxFileBytes = 100LL * 1024 * 1024;
    int maxDepth = 64;
    std::size_t maxRecords = 1'000'000;              // per table array
    std::size_t maxListLength = 100'000;             // any other list
    std::size_t maxSlots = 10'000;                   // cycles of one recording
    std::size_t maxArchives = 1'000;                 // archived recordings of one step
    std::size_t maxTextBytes = 100'000;              // any text or member name
    std::size_t maxRecordBytes = 256u * 1024 * 1024; // one element of a table, blanks left out
};

// A restore reads record by record, so its memory does not grow with the
// file: only the size limit differs (4 GB).
ReadLimits restoreLimits();

// "Ungültiges JSON-Format": the file is not JSON. Shown as it stands in every language.
QString invalidJsonText();

// Throws Error with a clear message when a file of `size` bytes is over the limit.
void checkFileSize(qint64 size, const ReadLimits& limits = {});
// Opens `file` (named by `path`) for reading and checks its size; throws
// "import.fileUnreadable" with the system's reason, or the size error.
void openToRead(QFile& file, const QString& path, const ReadLimits& limits);

// Parses `text` as JSON. Not JSON (also ill-formed UTF-8): Error(invalidJsonText()).
// Deeper, longer or wider than the limits: Error(formatError).
// `onProgress(bytesRead)` follows every object near the top (the records).
Json parseLimitedJson(std::string_view text, const QString& formatError, const ReadLimits& limits = {},
                      const std::function<void(std::size_t bytesRead)>& onProgress = {});

// One element of a table member, read on its own: the limits apply as if it
// stood at its place in the file. Errors as parseLimitedJson.
Json parseRecordText(std::string_view text, const QString& formatError, const ReadLimits& limits = {});

// Reads and parses a file: the size limit, then parseLimitedJson. The file's
// bytes are let go before the document is returned.
Json readExchangeFile(
    const QString& path, const QString& formatError, const ReadLimits& limits = {},
    const std::function<void(std::size_t bytesRead, std::size_t fileBytes)>& onProgress = {});

// True for a `version` that is present and neither 0, false, null nor an empty text.
bool hasVersion(const Json& content);

// What an exchange file must be at its top: an object with a version and
// `sessions` and `steps` arrays.
struct TopLevel {
    bool isObject = false;
    bool hasVersion = false;
    bool sessionsIsArray = false;
    bool stepsIsArray = false;
};
TopLevel topLevelOf(const Json& content);
// Throws Error(formatError) unless all of `top` holds.
void checkTopLevel(const TopLevel& top, const QString& formatError);

// Throws Error(formatError) unless `record` is an object of the shape its
// table needs: integer keys and links, recordings of empty slots or
// measurements with a finite `deltaMs`, lists within the limits.
void checkRecordShape(const std::string& table, const Json& record, const QString& formatError,
                      const ReadLimits& limits = {});

// Checks the records of one file one at a time: an object, integer keys and
// links, recordings of empty slots or measurements with a finite `deltaMs`,
// lists within the limits, no id twice in one table.
class RecordChecker {
public:
    RecordChecker(QString formatError, const ReadLimits& limits);
    ~RecordChecker();
    // Throws Error(formatError) at the first violation.
    void check(const std::string& table, const Json& record);

private:
    QString m_formatError;
    const ReadLimits& m_limits;
    std::map<std::string, std::unordered_set<std::int64_t>> m_ids;
};

// The shape shared by backups and session files: an object with a version,
// `sessions` and `steps` arrays, every known table member an array of objects
// (or absent), integer keys and links, no key twice in one table, recordings
// as lists of empty slots or measurements with a finite `deltaMs`, and lists
// within the limits. Throws Error(formatError) at the first violation.
void checkExchangeContent(const Json& content, const QString& formatError, const ReadLimits& limits = {});

// The table members an exchange file may carry, in file order (every table but
// the autosave targets).
const std::vector<std::string>& exchangeTables();

// The member `name` of `content` when it is a non-empty array, else null.
const Json* tableArray(const Json& content, const std::string& name);

} // namespace taktora::exchange
