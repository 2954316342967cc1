#pragma once
#include <string>
#include <vector>

namespace taktora {

// The name the store gives the index over `fields` of `table`; queries name it
// where SQLite would otherwise read every document instead of the index.
std::string indexName(const std::string& table, const std::vector<std::string>& fields);

} // namespace taktora
