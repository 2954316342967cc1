#pragma once
#include "store/error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace taktora::sql {

// Owns one SQLite connection. Every error becomes an Error with SQLite's message.
class Connection {
public:
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };
    Connection(const std::string& path, Mode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    // Runs statements without parameters (DDL, pragmas, BEGIN/COMMIT).
    void exec(std::string_view sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    [[noreturn]] void fail(int rc, std::string_view what) const;

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement; values are always bound, never spliced into SQL.
class Statement {
public:
    Statement(Connection& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindNull(int index);
    // True while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    std::string_view text(int column) const;

private:
    Connection& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Quotes an identifier that comes from the program's own schema description.
std::string quoteIdent(std::string_view name);

} // namespace taktora::sql
