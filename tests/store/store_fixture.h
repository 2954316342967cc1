#pragma once
#include "store/database.h"
#include "store/preferences.h"

#include <memory>
#include <QTemporaryDir>

namespace taktora::test {

// A fresh database and preference file in a temporary folder.
struct TempStore {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    QString path = dir.filePath(QStringLiteral("kata-db.sqlite"));
    std::unique_ptr<Database> db = Database::open(path, &prefs);
};

// Raw access to a database file, bypassing the store (older versions, damaged data).
inline void rawExec(const QString& path, const std::string& sql) {
    sql::Connection conn(path.toStdString(), sql::Connection::Mode::ReadWrite);
    conn.exec(sql);
}

inline void rawInsert(const QString& path, const std::string& table, Id id, const std::string& doc) {
    sql::Connection conn(path.toStdString(), sql::Connection::Mode::ReadWrite);
    sql::Statement st(conn, "INSERT INTO " + sql::quoteIdent(table) + " (id, doc) VALUES (?1, ?2)");
    st.bind(1, id).bind(2, doc);
    st.run();
}

} // namespace taktora::test
