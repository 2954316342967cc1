#pragma once
#include <QString>

namespace taktora {

class Database;
class PageRegistry;
class Preferences;
class ShellServices;

// The start-up steps, in the order the window runs them. Later areas fill in
// the hooks that are still empty here.
namespace startup {

// Before the shell: the localisation service, the database, persistence, demo data.
void runBeforeShell(Preferences& prefs);
// Once the splash has gone and the shell is visible.
void runWhenShellShown(ShellServices& services);

void startLocalisation(Preferences& prefs);
// Opens (and upgrades) the database once per run; a restart of the interface
// keeps it. The program ends with a message, leaving the file untouched, if it cannot.
void openDatabase();
// The run's database (opened by openDatabase()).
Database& database();
// The message shown before the program ends because its data file cannot be opened.
void showDatabaseOpenFailure(const QString& file, const QString& error);
// Desktop data folders are never discarded under storage pressure: nothing to ask for.
void keepStoredDataPersistent();
// Seeds the demo data when the database holds no session; failures are ignored.
void seedDemoData();
// The database change hooks of automatic saving, installed once per run.
void installAutosaveHooks();
// At closing: writes every automatic save still in its quiet period and waits for running ones.
void finishAutosave();
// Opens the tutorial unless it was dismissed for good. Decided once per run:
// rebuilding the interface after a restore or an import does not ask again.
void openTutorialIfNeeded(ShellServices& services);
// After all data was erased the next rebuild is a fresh start: decide again.
void decideTutorialAgain();

// Every page factory of the program, registered once per run.
void registerPages(PageRegistry& registry);

} // namespace startup
} // namespace taktora
