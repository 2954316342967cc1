#include "store/erase_all.h"

#include "store/database.h"
#include "store/schema.h"

#include <string>
#include <utility>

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

std::vector<PrefKey> programPreferenceKeys() {
    // The facade names every key; a key added there is found here without a
    // second list.
    std::vector<PrefKey> keys;
    for (int i = 0; !Preferences::keyName(static_cast<PrefKey>(i)).isEmpty(); ++i)
        keys.push_back(static_cast<PrefKey>(i));
    return keys;
}

void eraseProgramPreferences(Preferences& prefs) {
    std::vector<std::pair<PrefKey, QString>> erased;
    try {
        for (PrefKey key : programPreferenceKeys()) {
            const auto before = prefs.value(key);
            if (!before)
                continue;
            prefs.erase(key);
            erased.emplace_back(key, *before);
        }
    } catch (...) {
        for (const auto& [key, value] : erased)
            prefs.setValue(key, value);
        prefs.sync();
        throw;
    }
}

} // namespace taktora
