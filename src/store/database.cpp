#include "store/database.h"

#include "store/file_check.h"
#include "store/index_name.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace taktora {

std::string indexName(const std::string& table, const std::vector<std::string>& fields) {
    std::string name = table;
    for (const auto& f : fields)
        name += "_" + f;
    return name;
}

namespace {

std::string docColumnDdl(const TableSpec& t) {
    std::string ddl = "CREATE TABLE " + sql::quoteIdent(t.name) + " (" + sql::quoteIdent(t.key) +
                      " INTEGER PRIMARY KEY" + (t.autoIncrement ? " AUTOINCREMENT" : "") +
                      ", doc TEXT NOT NULL)";
    return ddl;
}

std::string generatedColumnDdl(const std::string& table, const std::string& field) {
    return "ALTER TABLE " + sql::quoteIdent(table) + " ADD COLUMN " + sql::quoteIdent(field) +
           " GENERATED ALWAYS AS (json_extract(doc, '$.\"" + field + "\"')) VIRTUAL";
}

std::string indexDdl(const std::string& table, const std::vector<std::string>& fields) {
    std::string cols;
    for (const auto& f : fields)
        cols += (cols.empty() ? "" : ", ") + sql::quoteIdent(f);
    return "CREATE INDEX " + sql::quoteIdent(indexName(table, fields)) + " ON " + sql::quoteIdent(table) +
           " (" + cols + ")";
}

const TableSpec* findTable(const SchemaVersion& v, const std::string& name) {
    for (const auto& t : v.tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

// The column that orders or filters by `field`: the key itself or a generated column.
std::string columnFor(const TableSpec& def, const std::string& field) {
    if (field == def.key)
        return sql::quoteIdent(def.key);
    const auto fields = def.indexedFields();
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        throw Error("Field " + field + " of table " + def.name + " is not indexed");
    return sql::quoteIdent(field);
}

void bindJson(sql::Statement& st, int index, const Json& value) {
    if (value.is_number_integer())
        st.bind(index, value.get<std::int64_t>());
    else if (value.is_number())
        st.bind(index, value.get<double>());
    else if (value.is_string())
        st.bind(index, value.get_ref<const std::string&>());
    else if (value.is_boolean())
        st.bind(index, std::int64_t(value.get<bool>() ? 1 : 0));
    else
        st.bindNull(index);
}

std::optional<Id> keyOf(const Json& record, const std::string& keyName) {
    const auto it = record.find(keyName);
    if (it == record.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer())
        throw Error("The key " + keyName + " must be an integer");
    return it->get<Id>();
}

std::string withoutKey(const Json& record, const std::string& keyName) {
    if (!record.is_object())
        throw Error("A record must be an object");
    if (!record.contains(keyName))
        return record.dump();
    Json doc = record;
    doc.erase(keyName);
    return doc.dump();
}

OpenError openFailure(const QString& path, const std::exception& e) {
    QString reason = QString::fromUtf8(e.what());
    if (reason.contains(QStringLiteral("not a database")))
        reason = QStringLiteral("the file is not a database");
    else if (reason.contains(QStringLiteral("locked")))
        reason = QStringLiteral("the database is locked by another program");
    else if (reason.contains(QStringLiteral("malformed")))
        reason = QStringLiteral("the file is damaged (%1)").arg(reason);
    return OpenError(QDir::toNativeSeparators(path), reason);
}

} // namespace

Database::Database(const QString& path, std::unique_ptr<sql::Connection> conn, Preferences* prefs)
    : m_path(path), m_conn(std::move(conn)), m_prefs(prefs) {}

Database::~Database() {
    m_statements.clear();
}

std::unique_ptr<Database> Database::open(const QString& filePath, Preferences* prefs) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    std::unique_ptr<sql::Connection> conn;
    int stored = 0;
    bool checked = false;
    try {
        conn =
            std::make_unique<sql::Connection>(filePath.toStdString(), sql::Connection::Mode::ReadWriteCreate);
        sqlite3_busy_timeout(conn->handle(), 2000);
        // Reads only: a file that fails here stays exactly as it was.
        sql::Statement versionQuery(*conn, "PRAGMA user_version");
        versionQuery.step();
        stored = int(versionQuery.int64(0));
        sql::Statement tables(
            *conn, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        tables.step();
        const auto tableCount = tables.int64(0);
        if (stored == 0 && tableCount > 0)
            throw Error(std::string("the file holds another program's database"));
        if (stored > kSchemaVersion)
            throw Error("the file was written by a newer version of Taktora (data version " +
                        std::to_string(stored) + ", this version knows " + std::to_string(kSchemaVersion) +
                        ")");
        checked = stored == 0 || fullCheckAtOpen(filePath, stored);
        if (stored > 0 && checked)
            if (const auto damage = damageIn(*conn))
                throw Error("the file is damaged: " + *damage);
    } catch (const std::exception& e) {
        throw openFailure(filePath, e);
    }

    auto db = std::unique_ptr<Database>(new Database(filePath, std::move(conn), prefs));
    db->m_checkedAtOpen = checked;
    try {
        db->m_conn->exec("PRAGMA journal_mode = WAL");
        db->m_conn->exec("PRAGMA synchronous = NORMAL");
        if (stored < kSchemaVersion)
            db->upgradeFrom(stored);
    } catch (const std::exception& e) {
        throw openFailure(filePath, e);
    }
    return db;
}

std::unique_ptr<Database> Database::openAlongside(const Database& running) {
    try {
        auto conn =
            std::make_unique<sql::Connection>(running.m_path.toStdString(), sql::Connection::Mode::ReadWrite);
        sqlite3_busy_timeout(conn->handle(), 2000);
        conn->exec("PRAGMA synchronous = NORMAL");
        auto db = std::unique_ptr<Database>(new Database(running.m_path, std::move(conn), nullptr));
        // A write failure a test arranged for `running` happens here too.
        db->m_failCountdown = running.m_failCountdown;
        return db;
    } catch (const std::exception& e) {
        throw openFailure(running.m_path, e);
    }
}

void Database::createAtVersion(const QString& filePath, int version) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    sql::Connection conn(filePath.toStdString(), sql::Connection::Mode::ReadWriteCreate);
    const SchemaVersion& v = schemaAt(version);
    conn.exec("BEGIN");
    for (const auto& t : v.tables) {
        conn.exec(docColumnDdl(t));
        for (const auto& f : t.indexedFields())
            conn.exec(generatedColumnDdl(t.name, f));
        for (const auto& index : t.indexes)
            conn.exec(indexDdl(t.name, index));
    }
    conn.exec("PRAGMA user_version = " + std::to_string(version));
    conn.exec("COMMIT");
}

int Database::version() const {
    sql::Statement st(*m_conn, "PRAGMA user_version");
    st.step();
    return int(st.int64(0));
}

void Database::applySchemaChange(const SchemaVersion* from, const SchemaVersion& to) {
    for (const auto& t : to.tables) {
        const TableSpec* old = from ? findTable(*from, t.name) : nullptr;
        if (!old)
            m_conn->exec(docColumnDdl(t));
        const auto oldFields = old ? old->indexedFields() : std::vector<std::string>{};
        for (const auto& f : t.indexedFields())
            if (std::find(oldFields.begin(), oldFields.end(), f) == oldFields.end())
                m_conn->exec(generatedColumnDdl(t.name, f));
        for (const auto& index : t.indexes)
            if (!old || std::find(old->indexes.begin(), old->indexes.end(), index) == old->indexes.end())
                m_conn->exec(indexDdl(t.name, index));
    }
}

void Database::upgradeFrom(int storedVersion) {
    UpgradeEffects effects;
    std::vector<std::string> allTables;
    for (const auto& t : currentTables())
        allTables.push_back(t.name);
    transaction(allTables, [&] {
        if (storedVersion == 0) {
            applySchemaChange(nullptr, schemaAt(kSchemaVersion));
        } else {
            for (int v = storedVersion + 1; v <= kSchemaVersion; ++v) {
                const SchemaVersion& to = schemaAt(v);
                applySchemaChange(&schemaAt(v - 1), to);
                if (to.upgrade)
                    to.upgrade(*this, effects);
            }
        }
        m_conn->exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    });
    // Statements prepared against the old schema must not be reused.
    m_statements.clear();
    for (const auto& effect : effects.afterCommit)
        effect();
}

sql::Statement& Database::statement(const std::string& sqlText) {
    auto it = m_statements.find(sqlText);
    if (it == m_statements.end())
        it = m_statements.emplace(sqlText, std::make_unique<sql::Statement>(*m_conn, sqlText)).first;
    it->second->reset();
    return *it->second;
}

Json Database::compose(const std::string& keyName, Id key, std::string_view doc) {
    std::string text = "{" + sql::quoteIdent(keyName) + ":" + std::to_string(key);
    // The stored document is an object without the key: splice the key in front.
    const auto body = doc.find_first_not_of(" \t\r\n", 1);
    if (body != std::string_view::npos && doc[body] != '}')
        text += ",";
    text.append(doc.substr(1));
    return Json::parse(text);
}

void Database::noteChange(const std::string& table, std::optional<Id> key) {
    TableChange& change = m_pending[table];
    if (key)
        change.ids.insert(*key);
    else
        change.all = true;
}

void Database::countWrite() {
    if (m_failCountdown > 0 && --m_failCountdown == 0)
        throw Error(std::string("Simulated write failure"));
}

void Database::failWriteAfter(int n) {
    m_failCountdown = n;
}

void Database::checkWritable(const std::string& table) const {
    if (m_txDepth > 0 && !m_txTables.count(table))
        throw Error("Table " + table + " is not part of the current transaction");
}

void Database::transaction(const std::vector<std::string>& tables, const std::function<void()>& steps) {
    if (m_txDepth > 0) {
        for (const auto& t : tables)
            checkWritable(t);
        steps();
        return;
    }
    statement("BEGIN IMMEDIATE").run();
    m_txDepth = 1;
    m_txTables = std::set<std::string>(tables.begin(), tables.end());
    try {
        steps();
        statement("COMMIT").run();
    } catch (...) {
        m_txDepth = 0;
        m_txTables.clear();
        m_pending.clear();
        try {
            m_conn->exec("ROLLBACK");
        } catch (const Error&) {
            // SQLite may already have rolled back on its own.
        }
        throw;
    }
    m_txDepth = 0;
    m_txTables.clear();
    ChangeSet committed;
    committed.swap(m_pending);
    if (!committed.empty())
        Q_EMIT changed(committed);
}

Id Database::insert(const std::string& table, const Json& record) {
    const TableSpec& def = tableSpec(table);
    Id id = 0;
    transaction({table}, [&] {
        const auto key = keyOf(record, def.key);
        if (!key && !def.autoIncrement)
            throw Error("A record of " + table + " needs its key " + def.key);
        auto& st = statement("INSERT INTO " + sql::quoteIdent(table) + " (" + sql::quoteIdent(def.key) +
                             ", doc) VALUES (?1, ?2)");
        if (key)
            st.bind(1, *key);
        else
            st.bindNull(1);
        st.bind(2, withoutKey(record, def.key));
        countWrite();
        st.run();
        id = key ? *key : m_conn->lastInsertId();
        noteChange(table, id);
    });
    return id;
}

void Database::insertMany(const std::string& table, const std::vector<Json>& records) {
    transaction({table}, [&] {
        for (const auto& r : records)
            insert(table, r);
    });
}

std::optional<Json> Database::get(const std::string& table, Id key) {
    const TableSpec& def = tableSpec(table);
    auto& st = statement("SELECT doc FROM " + sql::quoteIdent(table) + " WHERE " + sql::quoteIdent(def.key) +
                         " = ?1");
    st.bind(1, key);
    if (!st.step())
        return std::nullopt;
    Json out = compose(def.key, key, st.text(0));
    st.reset();
    return out;
}

bool Database::update(const std::string& table, Id key, const Json& changes,
                      const std::vector<std::string>& removeFields) {
    const TableSpec& def = tableSpec(table);
    bool found = false;
    transaction({table}, [&] {
        auto& read = statement("SELECT doc FROM " + sql::quoteIdent(table) + " WHERE " +
                               sql::quoteIdent(def.key) + " = ?1");
        read.bind(1, key);
        if (!read.step())
            return;
        Json doc = Json::parse(read.text(0));
        read.reset();
        found = true;
        for (const auto& [name, value] : changes.items())
            if (name != def.key)
                doc[name] = value;
        for (const auto& name : removeFields)
            doc.erase(name);
        auto& write = statement("UPDATE " + sql::quoteIdent(table) + " SET doc = ?2 WHERE " +
                                sql::quoteIdent(def.key) + " = ?1");
        write.bind(1, key).bind(2, doc.dump());
        countWrite();
        write.run();
        noteChange(table, key);
    });
    return found;
}

void Database::remove(const std::string& table, Id key) {
    const TableSpec& def = tableSpec(table);
    transaction({table}, [&] {
        auto& st = statement("DELETE FROM " + sql::quoteIdent(table) + " WHERE " + sql::quoteIdent(def.key) +
                             " = ?1");
        st.bind(1, key);
        countWrite();
        st.run();
        noteChange(table, key);
    });
}

int Database::removeWhere(const std::string& table, const std::string& field, const Json& value) {
    const TableSpec& def = tableSpec(table);
    int removed = 0;
    transaction({table}, [&] {
        const std::string column = columnFor(def, field);
        auto& ids = statement("SELECT " + sql::quoteIdent(def.key) + " FROM " + sql::quoteIdent(table) +
                              " WHERE " + column + " = ?1");
        bindJson(ids, 1, value);
        std::vector<Id> keys;
        while (ids.step())
            keys.push_back(ids.int64(0));
        ids.reset();
        if (keys.empty())
            return;
        auto& st = statement("DELETE FROM " + sql::quoteIdent(table) + " WHERE " + column + " = ?1");
        bindJson(st, 1, value);
        countWrite();
        st.run();
        removed = m_conn->changes();
        for (Id k : keys)
            noteChange(table, k);
    });
    return removed;
}

void Database::clear(const std::string& table) {
    tableSpec(table);
    transaction({table}, [&] {
        countWrite();
        statement("DELETE FROM " + sql::quoteIdent(table)).run();
        noteChange(table, std::nullopt);
    });
}

std::int64_t Database::count(const std::string& table) {
    tableSpec(table);
    auto& st = statement("SELECT count(*) FROM " + sql::quoteIdent(table));
    st.step();
    const auto n = st.int64(0);
    st.reset();
    return n;
}

std::vector<Json> Database::select(const std::string& table, const std::string& sqlText,
                                   const std::function<void(sql::Statement&)>& bind) {
    const TableSpec& def = tableSpec(table);
    auto& st = statement(sqlText);
    if (bind)
        bind(st);
    std::vector<Json> out;
    while (st.step())
        out.push_back(compose(def.key, st.int64(0), st.text(1)));
    st.reset();
    return out;
}

std::vector<Json> Database::all(const std::string& table) {
    const TableSpec& def = tableSpec(table);
    return select(table,
                  "SELECT " + sql::quoteIdent(def.key) + ", doc FROM " + sql::quoteIdent(table) +
                      " ORDER BY " + sql::quoteIdent(def.key),
                  nullptr);
}

std::vector<Json> Database::orderedBy(const std::string& table, const std::string& field, bool descending) {
    const TableSpec& def = tableSpec(table);
    const std::string dir = descending ? " DESC" : "";
    return select(table,
                  "SELECT " + sql::quoteIdent(def.key) + ", doc FROM " + sql::quoteIdent(table) +
                      " ORDER BY " + columnFor(def, field) + dir + ", " + sql::quoteIdent(def.key) + dir,
                  nullptr);
}

std::vector<Json> Database::where(const std::string& table, const std::string& field, const Json& value) {
    const TableSpec& def = tableSpec(table);
    return select(table,
                  "SELECT " + sql::quoteIdent(def.key) + ", doc FROM " + sql::quoteIdent(table) + " WHERE " +
                      columnFor(def, field) + " = ?1 ORDER BY " + sql::quoteIdent(def.key),
                  [&](sql::Statement& st) { bindJson(st, 1, value); });
}

} // namespace taktora
