#pragma once
#include "exchange/file_checks.h"
#include "store/json.h"

#include <cstddef>
#include <functional>
#include <QString>
#include <string>
#include <string_view>

namespace taktora::exchange {

class ChunkedText;

// Gets each element of a table member as text, unread, with the file offset
// where it began; returns false to end the reading.
using RecordTextSink = std::function<bool(const std::string& table, std::string&& text, std::size_t offset)>;

// Thrown by readExchangeFrame when the sink ended the reading.
struct FrameStopped {};

// Reads the frame of an exchange file event by event and hands every element
// of a table member to `onRecord` as text, in file order, without reading it:
// memory stays at one record whatever the size of the file. Members that are
// not tables are only looked at for `version`.
// Not JSON: Error(invalidJsonText()). Over the limits (a record larger than
// maxRecordBytes too), a table member that is neither an array nor null, an
// element that is not an object, a table or `version` named twice, a root
// that is not an object: Error(formatError). What the sink throws passes
// through. Returns what the top level holds, to be checked by the caller.
TopLevel readExchangeFrame(ChunkedText& text, const QString& formatError, const ReadLimits& limits,
                           const RecordTextSink& onRecord);

} // namespace taktora::exchange
