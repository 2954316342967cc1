#pragma once
#include "analysis/charts/chart_drawing.h"
#include "analysis/charts/chart_theme.h"
#include "calculator/calc_overview.h"

#include <QString>
#include <QStringList>
#include <vector>

// The overview's visual comparison of both sides through the chart renderers.
namespace taktora::calc {

// "radar", "polar-area", "bar", "line", "donut", "waterfall", "gauge", "heatmap".
const QStringList& calcChartTypes();
// The type's label: German names in German, English ones in every other language.
QString calcChartTypeLabel(const QString& type, bool german);
// Whether the invert toggle applies to the type.
bool calcChartInverts(const QString& type);

// `labels` are the shown metric labels, parallel to `metrics`; `metric` is
// the index of the one metric drawn, or -1 for all of them.
charts::ChartDrawing calcChart(const QString& type, const std::vector<ChartMetric>& metrics,
                               const QStringList& labels, int metric, bool inverted,
                               const charts::ChartTheme& theme);

} // namespace taktora::calc
