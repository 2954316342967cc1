#pragma once
#include "analysis/chart_config.h"
#include "store/live_query.h"

#include <memory>
#include <vector>

// Store operations on chart configurations; each writes one audit entry
// (entity type "chartConfig"). They throw taktora::Error when the write fails.
namespace taktora::analysis {

using ChartConfigList = std::vector<ChartConfig>;

// The configurations of a recording by `sortOrder`; empty for session id 0.
ChartConfigList readChartConfigs(Database& db, Id sessionId);
std::unique_ptr<LiveQuery<ChartConfigList>> watchChartConfigs(Database& db, Id sessionId);

// `fields` as stored (name, chartType, ...); a missing sessionId becomes 0.
Id createChartConfig(Database& db, Json fields);
// Applies `changes` plus `updatedAt`; a null sessionId becomes 0. False when no such record.
bool updateChartConfig(Database& db, Id id, Json changes);
// False when no such record.
bool deleteChartConfig(Database& db, Id id);

// A quick change from a chart's header: one field, stored as chosen (no
// adjustment to the chart type). False when no such record.
enum class ChartField { ChartType, XAxis, YAxis };
bool setChartConfigField(Database& db, Id id, ChartField field, const QString& value);

} // namespace taktora::analysis
