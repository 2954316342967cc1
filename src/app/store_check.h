#pragma once
#include <QString>

namespace taktora::startup {

// Checks the data file on a worker thread a little after the start, once per
// run, when opening it skipped the full check; damage is reported as an error
// toast so the user can still save a backup of what is readable.
void checkStoreLater(const QString& filePath);

} // namespace taktora::startup
