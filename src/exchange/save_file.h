#pragma once
#include "store/json.h"

#include <QByteArray>
#include <QString>

namespace taktora::exchange {

// Replaces `path` with `bytes` all at once: a crash or a full disk leaves the
// old file in place. Throws Error naming the file.
void saveFile(const QString& path, const QByteArray& bytes);

// A JSON file as the program writes it: two-space indentation, UTF-8.
QByteArray jsonFileBytes(const Json& content);

} // namespace taktora::exchange
