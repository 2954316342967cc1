/*
 * Wraps the SQLite C API in two classes that turn every failed call into an Error. Connection
 * opens and owns a database handle, runs SQL without parameters and reports the last rowid and
 * change count. Statement compiles one SQL text on a Connection, takes 1-based parameter bindings
 * in chainable calls, steps through rows and reads 0-based columns of the current row. Both
 * classes send failures through Connection::fail. A Statement keeps a reference to its Connection,
 * so it must be destroyed first.
 */
#include "store/sqlite.h"

#include <sqlite3.h>

namespace taktora::sql {

Connection::Connection(const std::string& path, Mode mode) {
    // ReadWriteCreate gives READWRITE|CREATE, ReadWrite gives READWRITE alone, ReadOnly gives
    // READONLY; NOMUTEX drops SQLite's own locking, so one connection must not be used from two
    // threads at once.
    const int flags = SQLITE_OPEN_NOMUTEX |
                      (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (mode == Mode::ReadWriteCreate ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so its message is copied before
        // the handle is closed; with no handle only the code's text is left.
        std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(msg);
    }
    // With extended codes, rc values carry detail, such as SQLITE_CONSTRAINT_UNIQUE rather than
    // plain SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(m_db, 1);
}

Connection::~Connection() {
    // close_v2 defers the real close until every statement still open on the handle has been
    // finalized.
    sqlite3_close_v2(m_db);
}

void Connection::exec(std::string_view sql) {
    // A string_view need not end in a null character, and sqlite3_exec needs one, so the text is
    // copied first.
    const std::string text(sql);
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message SQLite allocated is copied into a std::string before sqlite3_free releases
        // it.
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw Error(msg);
    }
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const {
    return sqlite3_changes(m_db);
}

void Connection::fail(int rc, std::string_view what) const {
    // errmsg reports the last call on this connection; when it says there is no error, the text
    // for rc is used instead.
    std::string msg = sqlite3_errmsg(m_db);
    if (msg.empty() || msg == "not an error")
        msg = sqlite3_errstr(rc);
    (void)what;
    throw Error(msg);
}

Statement::Statement(Connection& db, std::string_view sql) : m_db(db) {
    // The explicit length lets the SQL come from an unterminated view; with no tail pointer, only
    // the first statement in the text is compiled.
    const int rc = sqlite3_prepare_v2(db.handle(), sql.data(), int(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc, "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int index, std::int64_t value) {
    // Returning *this lets calls chain, as in write.bind(1, ...).bind(2, ...).
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value); rc != SQLITE_OK)
        m_db.fail(rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (const int rc = sqlite3_bind_double(m_stmt, index, value); rc != SQLITE_OK)
        m_db.fail(rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the viewed text may go away right
    // after the call.
    if (const int rc = sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        m_db.fail(rc, "bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (const int rc = sqlite3_bind_null(m_stmt, index); rc != SQLITE_OK)
        m_db.fail(rc, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is rewound before the throw, so it can be stepped again from the start.
    sqlite3_reset(m_stmt);
    m_db.fail(rc, "query");
}

void Statement::run() {
    // Any rows are read and dropped. The reset keeps the bindings, so the next run can change only
    // some of them.
    while (step()) {
    }
    sqlite3_reset(m_stmt);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // Unlike run, this also sets every parameter back to NULL.
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::int64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::string_view Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The view points into SQLite's buffer and stays valid only until the next step, reset or
    // finalize, so callers must copy it to keep it. A NULL column gives an empty view.
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

std::string quoteIdent(std::string_view name) {
    // Each embedded double quote is doubled inside the quotes: a"b becomes "a""b".
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace taktora::sql
