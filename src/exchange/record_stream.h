#pragma once
#include "exchange/file_checks.h"
#include "store/json.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace taktora::exchange {

// Receives the records of a file as they are read.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // One complete element of the table member `table` (one of exchangeTables()).
    virtual void record(const std::string& table, Json&& record) = 0;
};

// Reads an exchange file event by event and hands every element of a table
// member to `sink` as soon as it is complete: only one record is held at a
// time, whatever the size of the file. Members that are not tables are only
// looked at for `version`. `onRecord(bytesRead)` follows every record.
// Not JSON: Error(invalidJsonText()). Over the limits, a table member that is
// neither an array nor null, an element that is not an object, a table or
// `version` named twice, a root that is not an object: Error(formatError).
// What the sink throws passes through. Returns what the top level holds, to
// be checked by the caller.
TopLevel streamExchangeRecords(std::string_view text, const QString& formatError, const ReadLimits& limits,
                               RecordSink& sink, const std::function<void(std::size_t bytesRead)>& onRecord = {});

} // namespace taktora::exchange
