#include "store/file_check.h"

#include "store/schema.h"

#include <exception>
#include <QFileInfo>

namespace taktora {

bool fullCheckAtOpen(const QString& filePath, int storedVersion, qint64 maxBytes) {
    if (storedVersion < kSchemaVersion)
        return true;
    const QFileInfo wal(filePath + QStringLiteral("-wal"));
    if (wal.exists() && wal.size() > 0)
        return true;
    return QFileInfo(filePath).size() <= maxBytes;
}

std::optional<std::string> damageIn(sql::Connection& conn) {
    sql::Statement check(conn, "PRAGMA quick_check(1)");
    check.step();
    const std::string result(check.text(0));
    if (result == "ok")
        return std::nullopt;
    return result;
}

std::optional<std::string> checkDatabaseFile(const QString& filePath) {
    try {
        sql::Connection conn(filePath.toStdString(), sql::Connection::Mode::ReadOnly);
        return damageIn(conn);
    } catch (const std::exception& e) {
        const std::string reason = e.what();
        // A damaged file can fail before the check gets to run.
        if (reason.find("malformed") != std::string::npos ||
            reason.find("not a database") != std::string::npos)
            return reason;
        return std::nullopt;
    }
}

} // namespace taktora
