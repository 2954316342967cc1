#pragma once
#include "exchange/exchange_format.h"

#include <QString>

namespace taktora::exchange {

// The messages of a finished restore or import, in the current language and
// with each count in its plural form; the window and the command line show the same.
// "Backup restored: 1 recording, 12 steps, 0 scenarios"
QString restoreSuccessText(const ReadSummary& counts);
// "1 recording imported"
QString importSuccessText(const ReadSummary& added);
// "Restore failed: " / "Import failed: " followed by `message`.
QString restoreFailedText(const QString& message);
QString importFailedText(const QString& message);

} // namespace taktora::exchange
