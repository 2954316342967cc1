#pragma once
#include "store/json.h"
#include "store/records.h"
#include "store/schema.h"
#include "store/sqlite.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QObject>
#include <QString>
#include <set>
#include <string>
#include <vector>

namespace taktora {

class Preferences;

// What one committed write touched in one table: some keys, or everything.
struct TableChange {
    bool all = false;
    std::set<Id> ids;
    bool touches(Id id) const { return all || ids.count(id) > 0; }
};
using ChangeSet = std::map<std::string, TableChange>;

// The local database `kata-db`: one SQLite file. Each record is stored whole as
// one JSON document beside its key; indexed fields are generated columns.
// Everything throws Error with a readable message.
class Database : public QObject {
    Q_OBJECT
public:
    // Opens `filePath` (creating it when absent) and upgrades it to the current
    // version in one transaction. A file that is locked, damaged, not a
    // database or from a newer version is left untouched; the Error names it.
    static std::unique_ptr<Database> open(const QString& filePath, Preferences* prefs = nullptr);
    // A second connection to a store that `running` opened and checked, for one
    // long write on a worker thread while `running` stays with its own thread.
    // No checks, no upgrade, no preferences; it sees what `running` committed.
    static std::unique_ptr<Database> openAlongside(const Database& running);
    // Creates an empty database with the tables of an older schema version (tests, tools).
    static void createAtVersion(const QString& filePath, int version);
    ~Database() override;

    QString filePath() const { return m_path; }
    // Whether opening checked every page; large files are left to checkDatabaseFile().
    bool checkedAtOpen() const { return m_checkedAtOpen; }
    int version() const;
    Preferences* preferences() const { return m_prefs; }

    // Inserts `record`; its key is kept when it carries one. Returns the key.
    Id insert(const std::string& table, const Json& record);
    void insertMany(const std::string& table, const std::vector<Json>& records);
    std::optional<Json> get(const std::string& table, Id key);
    // Changes only the named fields (and removes `removeFields`). False when no such record.
    bool update(const std::string& table, Id key, const Json& changes,
                const std::vector<std::string>& removeFields = {});
    void remove(const std::string& table, Id key);
    // Deletes every record whose indexed `field` equals `value`; returns how many.
    int removeWhere(const std::string& table, const std::string& field, const Json& value);
    void clear(const std::string& table);
    std::int64_t count(const std::string& table);
    std::vector<Json> all(const std::string& table);
    // Ordered by an indexed field or the key; equal values by the key, in the same direction.
    std::vector<Json> orderedBy(const std::string& table, const std::string& field, bool descending = false);
    std::vector<Json> where(const std::string& table, const std::string& field, const Json& value);

    // Runs `steps` all-or-nothing over the named tables; writes to other tables
    // inside fail. A transaction started inside another joins it.
    void transaction(const std::vector<std::string>& tables, const std::function<void()>& steps);
    bool inTransaction() const { return m_txDepth > 0; }

    // A prepared statement kept for reuse; `sqlText` is the program's own SQL.
    sql::Statement& statement(const std::string& sqlText);
    // Rows changed by the last statement.
    int changes() const { return m_conn->changes(); }
    // Builds a record from its key and stored document.
    static Json compose(const std::string& keyName, Id key, std::string_view doc);
    // Marks a write to `table` (key or everything) for the change announcement.
    void noteChange(const std::string& table, std::optional<Id> key);
    // Counts a write for fault injection; throws when it is the one told to fail.
    void countWrite();

    // Test support: the n-th write from now fails (1 = the next); 0 = never.
    void failWriteAfter(int n);

Q_SIGNALS:
    // After every committed write: the tables (and keys) it touched.
    void changed(const taktora::ChangeSet& changes);

private:
    Database(const QString& path, std::unique_ptr<sql::Connection> conn, Preferences* prefs);
    void upgradeFrom(int storedVersion);
    void applySchemaChange(const SchemaVersion* from, const SchemaVersion& to);
    void checkWritable(const std::string& table) const;
    std::vector<Json> select(const std::string& table, const std::string& sqlText,
                             const std::function<void(sql::Statement&)>& bind);

    QString m_path;
    std::unique_ptr<sql::Connection> m_conn;
    Preferences* m_prefs = nullptr;
    std::map<std::string, std::unique_ptr<sql::Statement>> m_statements;
    int m_txDepth = 0;
    std::set<std::string> m_txTables;
    ChangeSet m_pending;
    int m_failCountdown = 0;
    bool m_checkedAtOpen = false;
};

} // namespace taktora
