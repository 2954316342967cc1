/*
 * Converts chart configurations between stored JSON records and the struct, and keeps a
 * configuration's choices valid for its chart type. Reading is lenient: a missing or wrongly typed
 * field keeps the struct's default, or 0 for numbers.
 */
#include "analysis/chart_config.h"

#include "analysis/metrics.h"

#include <algorithm>

namespace taktora::analysis {
namespace {

QString text(const Json& r, const char* key, const QString& fallback) {
    auto it = r.find(key);
    return it != r.end() && it->is_string() ? toQString(it->get<std::string>()) : fallback;
}

// Numbers are read as double and truncated, so 3.9 gives 3; a missing or non-numeric value gives
// 0.
std::int64_t integer(const Json& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_number() ? static_cast<std::int64_t>(it->get<double>()) : 0;
}

} // namespace

// Without a list, every recording is drawn.
bool ChartConfig::drawsRecording(int index) const {
    return !recordings || std::find(recordings->begin(), recordings->end(), index) != recordings->end();
}

ChartConfig chartConfigFromJson(const Json& r) {
    ChartConfig c;
    c.id = integer(r, "id");
    c.name = text(r, "name", {});
    c.chartType = text(r, "chartType", c.chartType);
    c.xAxis = text(r, "xAxis", c.xAxis);
    c.yAxis = text(r, "yAxis", c.yAxis);
    c.layoutMode = text(r, "layoutMode", c.layoutMode);
    // A stored 0 is read as `sessionId` 0, not as nullopt.
    if (auto it = r.find("sessionId"); it != r.end() && it->is_number())
        c.sessionId = static_cast<Id>(it->get<double>());
    // A non-array value such as "all" leaves `recordings` unset; non-numeric entries in a list are
    // dropped.
    if (auto it = r.find("recordings"); it != r.end() && it->is_array()) {
        std::vector<int> list;
        for (const auto& v : *it)
            if (v.is_number())
                list.push_back(static_cast<int>(v.get<double>()));
        c.recordings = list;
    }
    c.sortOrder = static_cast<int>(integer(r, "sortOrder"));
    c.createdAt = integer(r, "createdAt");
    c.updatedAt = integer(r, "updatedAt");
    return c;
}

Json chartConfigToJson(const ChartConfig& c) {
    Json j = Json::object();
    j["name"] = toStd(c.name);
    j["chartType"] = toStd(c.chartType);
    j["xAxis"] = toStd(c.xAxis);
    j["yAxis"] = toStd(c.yAxis);
    j["layoutMode"] = toStd(c.layoutMode);
    // No session is written as 0, so a read-back gives 0 rather than nullopt.
    j["sessionId"] = c.sessionId.value_or(0);
    if (c.recordings) {
        Json list = Json::array();
        for (int r : *c.recordings)
            list.push_back(r);
        j["recordings"] = list;
    } else {
        j["recordings"] = "all";
    }
    j["sortOrder"] = c.sortOrder;
    j["createdAt"] = c.createdAt;
    j["updatedAt"] = c.updatedAt;
    return j;
}

// An empty allowed list leaves that field as it is.
ChartConfig withValidChoice(ChartConfig c) {
    const QStringList layoutsOk = allowedLayouts(c.chartType);
    if (!layoutsOk.isEmpty() && !layoutsOk.contains(c.layoutMode))
        c.layoutMode = layoutsOk.front();
    const QStringList metricsOk = allowedMetrics(c.chartType);
    if (!metricsOk.isEmpty() && !metricsOk.contains(c.yAxis))
        c.yAxis = metricsOk.front();
    return c;
}

} // namespace taktora::analysis
