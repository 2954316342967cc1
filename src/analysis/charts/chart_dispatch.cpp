/*
 * Chooses the renderer by the chart type string and passes on only the arguments that renderer
 * takes. The layout reaches the line and bar charts, columns reaches the line and gauge charts,
 * and inverted reaches the radar, polar-area, waterfall, gauge and heatmap charts.
 */
#include "analysis/charts/chart_renderers.h"

namespace taktora::charts {

ChartDrawing renderChart(const QString& type, const QString& layout, const QString& metric,
                         const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                         const ChartTheme& theme, int columns) {
    if (type == QLatin1String("line"))
        return lineChart(series, xLabels, metric, layout, theme, columns);
    if (type == QLatin1String("bar"))
        return barChart(series, xLabels, metric, layout, theme);
    // stacked-bar ignores the given layout and always stacks.
    if (type == QLatin1String("stacked-bar"))
        return barChart(series, xLabels, metric, QStringLiteral("stacked"), theme);
    if (type == QLatin1String("donut"))
        return donutChart(series, theme);
    if (type == QLatin1String("radar"))
        return radarChart(series, xLabels, inverted, theme);
    if (type == QLatin1String("polar-area"))
        return polarAreaChart(series, xLabels, inverted, theme);
    if (type == QLatin1String("waterfall"))
        return waterfallChart(series, xLabels, metric, inverted, theme);
    if (type == QLatin1String("gauge"))
        return gaugeChart(series, inverted, theme, columns);
    if (type == QLatin1String("heatmap"))
        return heatmapChart(series, xLabels, inverted, theme);
    // An unknown or empty type yields the empty drawing, which callers treat as nothing to draw.
    return {};
}

} // namespace taktora::charts
