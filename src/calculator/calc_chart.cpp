#include "calculator/calc_chart.h"

#include "analysis/charts/chart_renderers.h"

namespace taktora::calc {

const QStringList& calcChartTypes() {
    static const QStringList types{QStringLiteral("radar"), QStringLiteral("polar-area"),
                                   QStringLiteral("bar"),   QStringLiteral("line"),
                                   QStringLiteral("donut"), QStringLiteral("waterfall"),
                                   QStringLiteral("gauge"), QStringLiteral("heatmap")};
    return types;
}

QString calcChartTypeLabel(const QString& type, bool german) {
    struct Label {
        const char* type;
        const char* de;
        const char* other;
    };
    static const Label labels[] = {
        {"radar", "Radar", "Radar"}, {"polar-area", "Polarfläche", "Polar Area"},
        {"bar", "Balken", "Bar"},    {"line", "Linie", "Line"},
        {"donut", "Donut", "Donut"}, {"waterfall", "Wasserfall", "Waterfall"},
        {"gauge", "Tacho", "Gauge"}, {"heatmap", "Heatmap", "Heatmap"},
    };
    for (const Label& l : labels)
        if (type == QLatin1String(l.type))
            return QString::fromUtf8(german ? l.de : l.other);
    return type;
}

bool calcChartInverts(const QString& type) {
    return type != QLatin1String("bar") && type != QLatin1String("line") && type != QLatin1String("donut");
}

charts::ChartDrawing calcChart(const QString& type, const std::vector<ChartMetric>& metrics,
                               const QStringList& labels, int metric, bool inverted,
                               const charts::ChartTheme& theme) {
    analysis::Series ist{QStringLiteral("IST"), QColor(QStringLiteral("#ec4899")), {}};
    analysis::Series ziel{QStringLiteral("ZIEL"), QColor(QStringLiteral("#3b82f6")), {}};
    QStringList categories;
    std::vector<charts::KeyFigure> figures;
    for (int i = 0; i < int(metrics.size()); ++i) {
        if (metric >= 0 && i != metric)
            continue;
        const ChartMetric& m = metrics[size_t(i)];
        const QString label = labels.value(i);
        const int position = int(categories.size());
        ist.points.push_back({position, label, m.ist});
        ziel.points.push_back({position, label, m.ziel});
        categories << label;
        figures.push_back({label, m.ist, m.ziel, QString::fromUtf8(m.unit)});
    }
    const std::vector<analysis::Series> series{ist, ziel};
    if (type == QLatin1String("radar"))
        return charts::istZielRadar(figures, inverted, theme);
    if (type == QLatin1String("polar-area"))
        return charts::polarAreaChart(series, categories, inverted, theme);
    if (type == QLatin1String("bar"))
        return charts::barChart(series, categories, QStringLiteral("avgSec"), QStringLiteral("overlay"),
                                theme);
    if (type == QLatin1String("line"))
        return charts::lineChart(series, categories, QStringLiteral("avgSec"), QStringLiteral("overlay"),
                                 theme);
    if (type == QLatin1String("donut"))
        return charts::donutChart(series, theme);
    if (type == QLatin1String("waterfall"))
        return charts::waterfallChart(series, categories, QString(), inverted, theme);
    if (type == QLatin1String("gauge"))
        return charts::gaugeChart(series, inverted, theme);
    if (type == QLatin1String("heatmap"))
        return charts::heatmapChart(series, categories, inverted, theme);
    return {};
}

} // namespace taktora::calc
