#include "store/erase_all.h"

#include "store/database.h"
#include "store/schema.h"

#include <string>
#include <vector>

namespace taktora {

void eraseAllRecords(Database& db) {
    // The schema's own list: a table added later is erased without a change here.
    std::vector<std::string> tables;
    for (const TableSpec& table : currentTables())
        tables.push_back(table.name);
    db.transaction(tables, [&] {
        for (const std::string& table : tables)
            db.clear(table);
    });
}

} // namespace taktora
