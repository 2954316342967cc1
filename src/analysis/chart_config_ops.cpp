/*
 * Reads, watches and writes one session's rows of `chartConfigs`. Every write stamps times and
 * records an audit entry through `logChange` or `removeLogged`.
 */
#include "analysis/chart_config_ops.h"

#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"

#include <algorithm>

namespace taktora::analysis {
namespace {
const std::string kTable = "chartConfigs";
}

// Session 0 returns an empty list without querying. The stable sort keeps the database order for
// equal `sortOrder` values.
ChartConfigList readChartConfigs(Database& db, Id sessionId) {
    ChartConfigList list;
    if (sessionId == 0)
        return list;
    for (const auto& record : db.where(kTable, "sessionId", sessionId))
        list.push_back(chartConfigFromJson(record));
    std::stable_sort(list.begin(), list.end(),
                     [](const ChartConfig& a, const ChartConfig& b) { return a.sortOrder < b.sortOrder; });
    return list;
}

// Rereads the whole list on any change to the table, whatever the change set holds.
std::unique_ptr<LiveQuery<ChartConfigList>> watchChartConfigs(Database& db, Id sessionId) {
    return std::make_unique<LiveQuery<ChartConfigList>>(
        db, std::set<std::string>{kTable},
        [sessionId](Database& d, const ChangeSet&) { return readChartConfigs(d, sessionId); });
}

// A null or missing `sessionId` is stored as 0, and `id` is removed so the database assigns one.
// The audit entry records the stored row, or the written fields if it cannot be read back.
Id createChartConfig(Database& db, Json fields) {
    if (!fields.contains("sessionId") || fields["sessionId"].is_null())
        fields["sessionId"] = 0;
    const auto now = nowMs();
    fields["createdAt"] = now;
    fields["updatedAt"] = now;
    fields.erase("id");
    const Id id = db.insert(kTable, fields);
    logChange(db, "chartConfig", id, "create", nullptr, db.get(kTable, id).value_or(fields));
    return id;
}

// An unknown id returns false and writes nothing; `updatedAt` is always overwritten.
bool updateChartConfig(Database& db, Id id, Json changes) {
    const auto before = db.get(kTable, id);
    if (!before)
        return false;
    if (changes.contains("sessionId") && changes["sessionId"].is_null())
        changes["sessionId"] = 0;
    changes.erase("id");
    changes["updatedAt"] = nowMs();
    db.update(kTable, id, changes);
    logChange(db, "chartConfig", id, "update", *before, changes);
    return true;
}

bool deleteChartConfig(Database& db, Id id) {
    return removeLogged(db, kTable, "chartConfig", id);
}

// Any field other than `ChartType` or `XAxis` writes `yAxis`.
bool setChartConfigField(Database& db, Id id, ChartField field, const QString& value) {
    const char* name = field == ChartField::ChartType ? "chartType"
                       : field == ChartField::XAxis   ? "xAxis"
                                                      : "yAxis";
    return updateChartConfig(db, id, Json{{name, toStd(value)}});
}

} // namespace taktora::analysis
