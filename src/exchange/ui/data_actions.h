#pragma once
#include "exchange/exchange_format.h"
#include "exchange/spreadsheet_import.h"

#include <functional>
#include <QString>

class QWidget;

namespace taktora {

class Database;
class ShellServices;

// Backup, restore and import of the home screen. Each asks for its file,
// reports by toast and leaves the screen as it was after a failure.
namespace dataActions {

// Saves the backup of the whole store where the user chooses and names the file in a toast.
void backup(ShellServices& services, Database& db, QWidget* parent);

// Chooses a ".json" backup and restores it (restoreFile).
void restore(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy);
// Asks before overwriting everything (declined: the file is not read), then
// reads `path` and replaces the store in one transaction on a worker thread
// with a connection of its own; shows the counts and restarts the interface.
// A file that is refused changes nothing and only shows its toast. `busy` is
// told when the work starts and ends; it is not called once `parent` is gone. Progress shows over `parent`;
// `progress` is told every value as well (per mille, only rising).
void restoreFile(ShellServices& services, Database& db, const QString& path,
                 const std::function<void(bool)>& busy, QWidget* parent = nullptr,
                 const exchange::Progress& progress = {});

// Chooses a session file, workbook or CSV file and imports it (importFile).
void import(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy);
// A name ending in ".json" is a session file: read and checked on a worker
// thread, added in one transaction, counted in a toast, then the interface
// restarts. As restoreFile, without the question. Every other file is a
// spreadsheet (importSpreadsheet with the program's reader).
void importFile(ShellServices& services, Database& db, const QString& path,
                const std::function<void(bool)>& busy, QWidget* parent = nullptr,
                const exchange::Progress& progress = {});
// Reads the spreadsheet with `reader` and checks it on a worker thread, adds
// the new session in one transaction and opens its page; no success toast.
void importSpreadsheet(ShellServices& services, Database& db, const QString& path,
                       exchange::SheetReader reader, const std::function<void(bool)>& busy,
                       QWidget* parent = nullptr, const exchange::Progress& progress = {});

} // namespace dataActions
} // namespace taktora
