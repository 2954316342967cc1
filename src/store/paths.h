#pragma once
#include <QString>

class QCoreApplication;

namespace taktora::paths {
// Sets organisation and application name so that the per-user data folder
// is named after the application identifier. Call before any path lookup.
void applyIdentity();
// Per-user application-data folder; created on demand.
QString dataDir();
QString databaseFile();
QString preferencesFile();
// Where file dialogs start: the user's documents folder, else the home folder.
QString documentsFolder();
} // namespace taktora::paths
