#pragma once
#include <functional>
#include <string>
#include <vector>

namespace taktora {

class Database;

// One table: its key and its indexes. An index of two fields is compound
// (never unique). Indexed fields become generated columns over the document.
struct TableSpec {
    std::string name;
    std::vector<std::vector<std::string>> indexes;
    std::string key = "id";
    bool autoIncrement = true;

    std::vector<std::string> indexedFields() const;
};

// What an upgrade step may leave for after the commit (preference writes).
struct UpgradeEffects {
    std::vector<std::function<void()>> afterCommit;
};

struct SchemaVersion {
    int version = 0;
    std::vector<TableSpec> tables;
    // Rewrites stored records of an older database; null where none.
    std::function<void(Database&, UpgradeEffects&)> upgrade;
};

inline constexpr int kSchemaVersion = 19;

// Versions 1 to 19, oldest first.
const std::vector<SchemaVersion>& schemaHistory();
const SchemaVersion& schemaAt(int version);
// The tables of the current schema, in the order of the backup file.
const std::vector<TableSpec>& currentTables();
const TableSpec& tableSpec(const std::string& name);

} // namespace taktora
