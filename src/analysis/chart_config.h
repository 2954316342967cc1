#pragma once
#include "store/json.h"
#include "store/records.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <vector>

// A chart configuration (table `chartConfigs`); unsaved, with no session, it
// also describes the built-in chart views of the analysis panels and dashboard.
namespace taktora::analysis {

struct ChartConfig {
    Id id = 0; // 0 while unsaved
    QString name;
    QString chartType = QStringLiteral("line");
    QString xAxis = QStringLiteral("stepNr");
    QString yAxis = QStringLiteral("avgSec");
    QString layoutMode = QStringLiteral("overlay");
    std::optional<Id> sessionId;
    std::optional<std::vector<int>> recordings; // nullopt: "all"
    int sortOrder = 0;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;

    bool drawsRecording(int index) const;
};

ChartConfig chartConfigFromJson(const Json& record);
// The stored fields, `id` left out; `recordings` as "all" or a list.
Json chartConfigToJson(const ChartConfig& config);

// Keeps a dialog's choice valid for its chart type: a layout or metric the type
// does not accept becomes the type's first one.
ChartConfig withValidChoice(ChartConfig config);

} // namespace taktora::analysis
