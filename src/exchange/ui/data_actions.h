#pragma once
#include "exchange/exchange_format.h"

#include <QString>

#include <functional>

class QWidget;

namespace taktora {

class Database;
class ShellServices;

// Backup, restore and import of the home screen. Each asks for its file,
// reports by toast and leaves the screen as it was after a failure.
namespace dataActions {

// Saves the backup of the whole store under its proposed name.
void backup(ShellServices& services, Database& db, QWidget* parent);

// Chooses a ".json" backup, asks before overwriting and restores it.
void restore(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy);
// Restores `path`, shows the counts and restarts the interface; a failure
// only shows its toast. `busy` is told when the work starts and ends. A long
// read shows its progress over `parent` and keeps the window painting;
// `progress` is told every step as well.
void restoreFile(ShellServices& services, Database& db, const QString& path, const std::function<void(bool)>& busy,
                 QWidget* parent = nullptr, const exchange::Progress& progress = {});

// Chooses a session or spreadsheet file and imports it.
void import(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy);
// A name ending in ".json" is a session file: imported, counted in a toast,
// then the interface restarts. Spreadsheets are not read in this version.
// Progress as for restoreFile.
void importFile(ShellServices& services, Database& db, const QString& path, const std::function<void(bool)>& busy,
                QWidget* parent = nullptr, const exchange::Progress& progress = {});

// Asks a destructive question with the catalog's texts; true when confirmed.
bool confirm(ShellServices& services, QWidget* parent, const QString& text, const QString& confirmLabel);

} // namespace dataActions
} // namespace taktora
