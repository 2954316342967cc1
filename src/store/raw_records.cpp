/*
 * Reads stored records as a key and unparsed document text, building the SQL from the table's
 * spec. Filter and sort fields must be among the spec's indexed fields, and every identifier is
 * quoted. collect drains each statement and resets it.
 */
#include "store/raw_records.h"

#include "store/database.h"
#include "store/error.h"

#include <algorithm>

namespace taktora {
namespace {

// Throws Error for any field the spec does not list as indexed, before a statement is built.
std::string indexedColumn(const TableSpec& def, const std::string& field) {
    const auto fields = def.indexedFields();
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        throw Error("Field " + field + " of table " + def.name + " is not indexed");
    return sql::quoteIdent(field);
}

std::vector<RawRecord> collect(sql::Statement& st) {
    std::vector<RawRecord> out;
    while (st.step())
        out.push_back({st.int64(0), std::string(st.text(1))});
    // Reset after draining so the statement can be stepped again when it is next used.
    st.reset();
    return out;
}

} // namespace

std::optional<RawRecord> rawRecord(Database& db, const std::string& table, Id key) {
    const TableSpec& def = tableSpec(table);
    auto& st = db.statement("SELECT " + sql::quoteIdent(def.key) + ", doc FROM " + sql::quoteIdent(table) +
                            " WHERE " + sql::quoteIdent(def.key) + " = ?1");
    st.bind(1, key);
    std::vector<RawRecord> found = collect(st);
    if (found.empty())
        return std::nullopt;
    // The filter is on the key column, so at most one row is expected, and the first one is taken.
    return std::move(found.front());
}

std::vector<RawRecord> rawRecords(Database& db, const std::string& table) {
    const TableSpec& def = tableSpec(table);
    auto& st = db.statement("SELECT " + sql::quoteIdent(def.key) + ", doc FROM " + sql::quoteIdent(table) +
                            " ORDER BY " + sql::quoteIdent(def.key));
    return collect(st);
}

std::vector<RawRecord> rawRecordsWhere(Database& db, const std::string& table, const std::string& field,
                                       Id value, const std::string& orderField) {
    const TableSpec& def = tableSpec(table);
    // Example: orderField "nr" gives ORDER BY the quoted nr and then the key; an empty orderField
    // sorts by key alone.
    const std::string order = (orderField.empty() ? std::string() : indexedColumn(def, orderField) + ", ") +
                              sql::quoteIdent(def.key);
    auto& st = db.statement("SELECT " + sql::quoteIdent(def.key) + ", doc FROM " + sql::quoteIdent(table) +
                            " WHERE " + indexedColumn(def, field) + " = ?1 ORDER BY " + order);
    st.bind(1, value);
    return collect(st);
}

} // namespace taktora
