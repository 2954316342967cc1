#pragma once
#include <QString>

namespace taktora::exchange {

// Turns a proposed name into one valid file name on every platform: the
// characters <>:"/\|?* and control characters become "_", no trailing dot or
// blank, no reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9), never
// "." or "..", at most 200 characters (the extension kept). Never empty.
QString safeFileName(const QString& proposed);

} // namespace taktora::exchange
