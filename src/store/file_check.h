#pragma once
#include "store/sqlite.h"

#include <optional>
#include <QString>
#include <QtGlobal>
#include <string>

namespace taktora {

// Reading a whole large file at start keeps a coach waiting for many seconds
// after a reboot (cold file cache); up to this size the check is cheap.
inline constexpr qint64 kFullCheckAtOpenBytes = 32 * 1024 * 1024;

// Whether opening checks every page before anything is written: for small
// files, before an upgrade rewrites the file, and when a write-ahead log was
// left behind by a crash. Other files are checked after the start by
// checkDatabaseFile().
bool fullCheckAtOpen(const QString& filePath, int storedVersion, qint64 maxBytes = kFullCheckAtOpenBytes);

// The first problem SQLite's page check finds, or nothing when the file is sound.
std::optional<std::string> damageIn(sql::Connection& conn);

// Checks the file on a read-only connection of its own, so it can run on a
// worker thread while the program uses the store. Nothing when sound or when
// the file cannot be read at all (opening it has already reported that).
std::optional<std::string> checkDatabaseFile(const QString& filePath);

} // namespace taktora
