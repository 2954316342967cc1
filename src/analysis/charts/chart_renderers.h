#pragma once
#include "analysis/charts/chart_drawing.h"
#include "analysis/charts/chart_theme.h"
#include "analysis/series.h"

#include <QStringList>
#include <vector>

// The renderers: each turns series into a ChartDrawing in the fixed logical
// geometry of its chart type. An empty drawing means nothing to draw.
namespace taktora::charts {

using analysis::Series;

// Cartesian plot: 600 × 300 with margins 20, 20, 50, 65.
inline constexpr double kWidth = 600, kHeight = 300;
inline constexpr double kTop = 20, kRight = 20, kBottom = 50, kLeft = 65;
inline constexpr double kPlotW = kWidth - kLeft - kRight;  // 515
inline constexpr double kPlotH = kHeight - kTop - kBottom; // 230

// `columns`: small charts (line side by side) or gauges per row.
ChartDrawing lineChart(const std::vector<Series>& series, const QStringList& xLabels, const QString& metric,
                       const QString& layout, const ChartTheme& theme, int columns = 2);
ChartDrawing barChart(const std::vector<Series>& series, const QStringList& xLabels, const QString& metric,
                      const QString& layout, const ChartTheme& theme);
ChartDrawing donutChart(const std::vector<Series>& series, const ChartTheme& theme);
ChartDrawing radarChart(const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                        const ChartTheme& theme);
ChartDrawing polarAreaChart(const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                            const ChartTheme& theme);
// `metric` empty: values with one decimal.
ChartDrawing waterfallChart(const std::vector<Series>& series, const QStringList& xLabels,
                            const QString& metric, bool inverted, const ChartTheme& theme);
ChartDrawing gaugeChart(const std::vector<Series>& series, bool inverted, const ChartTheme& theme,
                        int columns = 2);
ChartDrawing heatmapChart(const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                          const ChartTheme& theme);

struct KeyFigure {
    QString label;
    double ist = 0;
    double ziel = 0;
    QString unit;
};
ChartDrawing istZielRadar(const std::vector<KeyFigure>& figures, bool inverted, const ChartTheme& theme);

// The heatmap colour of t in 0..1: blue through amber to rose.
QColor heatColor(double t);

// Shared by the renderers.
namespace detail {
int categoryCount(const std::vector<Series>& series, const QStringList& xLabels);
QString categoryLabel(const std::vector<Series>& series, const QStringList& xLabels, int index);
struct LegendEntry {
    QColor color;
    QString text;
};
// Flows the entries in rows below `top` across `width`; returns the height used.
double addLegend(ChartDrawing& d, const std::vector<LegendEntry>& entries, double left, double top,
                 double width, const ChartTheme& theme);
void summarise(ChartDrawing& d, const std::vector<Series>& series, const QString& metric);
} // namespace detail

} // namespace taktora::charts

namespace taktora::charts {
// The renderer a chart type names: `stacked-bar` is the bar chart stacked; an
// unknown type draws nothing.
ChartDrawing renderChart(const QString& chartType, const QString& layout, const QString& metric,
                         const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                         const ChartTheme& theme, int columns = 2);
} // namespace taktora::charts
