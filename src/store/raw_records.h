#pragma once
#include "store/records.h"

#include <optional>
#include <string>
#include <vector>

namespace taktora {

class Database;

// A stored record as its key and document text, read without parsing, so
// that the parsing can happen on another thread (Database::compose builds
// the record).
struct RawRecord {
    Id key = 0;
    std::string doc;
};

std::optional<RawRecord> rawRecord(Database& db, const std::string& table, Id key);
// Every record of `table`, by key.
std::vector<RawRecord> rawRecords(Database& db, const std::string& table);
// The records whose indexed `field` equals `value`, ordered by the indexed
// `orderField` (where given) and then by key, ascending.
std::vector<RawRecord> rawRecordsWhere(Database& db, const std::string& table, const std::string& field,
                                       Id value, const std::string& orderField = {});

} // namespace taktora
