/*
 * Implements "info": opens the store and prints its file path, schema version and, for each table
 * from currentTables(), its row count; arguments are ignored.
 */
#include "cli/command.h"
#include "store/database.h"

namespace taktora::cli {
namespace {

int info(const QStringList&) {
    auto db = openStore();
    out(QStringLiteral("database: %1\nschema version: %2\n").arg(db->filePath()).arg(db->version()));
    for (const auto& table : currentTables())
        out(QStringLiteral("%1: %2\n").arg(QString::fromStdString(table.name)).arg(db->count(table.name)));
    return 0;
}

const Registration registration{{"info", "", "database path, schema version and rows per table", info}};

} // namespace
} // namespace taktora::cli
