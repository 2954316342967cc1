#pragma once
#include <QString>

namespace taktora::coaching {

// The first line of an answer, trimmed and cut to `limit` characters with
// "..." appended when it was longer.
QString previewLine(const QString& answer, int limit);

} // namespace taktora::coaching
