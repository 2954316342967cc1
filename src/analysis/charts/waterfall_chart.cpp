/*
 * Draws a waterfall of the first series only. Each category is a floating bar from the running
 * total to the total after its value, and a final ∑ bar rises from 0 to the end total. Grid lines,
 * tick labels, a zero line, value labels, dashed connectors between bar ends and x labels are
 * appended to one ChartDrawing of fixed kWidth × kHeight size. Values are written through
 * formatMetric when a metric is named.
 */
#include "analysis/charts/chart_renderers.h"
#include "analysis/metrics.h"

#include <algorithm>

namespace taktora::charts {

ChartDrawing waterfallChart(const std::vector<Series>& series, const QStringList& xLabels,
                            const QString& metric, bool inverted, const ChartTheme& theme) {
    if (series.empty())
        return {};
    const Series& first = series.front();
    const int n = detail::categoryCount({first}, xLabels);
    if (n == 0)
        return {};
    struct Bar {
        QString label;
        double from, to, value;
        bool sum;
    };
    std::vector<Bar> bars;
    double total = 0;
    for (int i = 0; i < n; ++i) {
        // A category without a point adds 0, and inverted negates every value, so the ∑ bar shows
        // the negated total.
        double v = 0;
        for (const auto& p : first.points)
            if (p.index == i)
                v = p.value;
        if (inverted)
            v = -v;
        // For example, values 10 and -4 give bars 0→10 and 10→6, then ∑ 0→6.
        bars.push_back({detail::categoryLabel({first}, xLabels, i), total, total + v, v, false});
        total += v;
    }
    bars.push_back({QStringLiteral("∑"), 0, total, total, true});

    // Both bounds start at 0, so the zero line and the ∑ bar's base lie within them.
    double lo = 0, hi = 0;
    for (const auto& b : bars) {
        lo = std::min({lo, b.from, b.to});
        hi = std::max({hi, b.from, b.to});
    }
    // Ticks cover the height of the range and are labelled as offsets from lo, so the lowest grid
    // line is at lo, not necessarily at 0.
    auto ticks = niceTicks(hi - lo > 0 ? hi - lo : 1);
    const double m = ticks.back();
    const double bottomY = kTop + kPlotH;
    auto yOf = [&](double v) { return bottomY - (v - lo) / (m - lo + 0.001) * kPlotH; };
    auto format = [&](double v) {
        return metric.isEmpty() ? QString::number(v, 'f', 1) : analysis::formatMetric(v, metric);
    };

    ChartDrawing d;
    d.viewBox = QRectF(0, 0, kWidth, kHeight);
    for (double t : ticks) {
        const double y = yOf(lo + t);
        auto grid = lineItem(QStringLiteral("grid"), QLineF(kLeft, y, kLeft + kPlotW, y), theme.grid, 0.5);
        grid.opacity = 0.4;
        d.items.push_back(grid);
        auto label = textItem(QStringLiteral("tickLabel"), format(lo + t), QPointF(kLeft - 6, y + 3),
                              TextAnchor::End, 9, theme.labels);
        label.mono = true;
        d.items.push_back(label);
    }
    d.items.push_back(
        lineItem(QStringLiteral("zeroLine"), QLineF(kLeft, yOf(0), kLeft + kPlotW, yOf(0)), theme.axis, 1));

    // Each bar gets an equal band and is centred in it, taking at most 60% of the band and at most
    // 40 units.
    const double band = kPlotW / bars.size();
    const double w = std::min(band * 0.6, 40.0);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const Bar& b = bars[k];
        const double x = kLeft + k * band + (band - w) / 2;
        const double yTop = std::min(yOf(b.from), yOf(b.to)), yBottom = std::max(yOf(b.from), yOf(b.to));
        const QColor color = b.sum          ? QColor(0x3b, 0x82, 0xf6)
                             : b.value >= 0 ? QColor(0x10, 0xb9, 0x81)
                                            : QColor(0xf4, 0x3f, 0x5e);
        // Height is at least 1, so a zero step still shows.
        auto bar = rectItem(b.sum ? QStringLiteral("sumBar") : QStringLiteral("bar"),
                            QRectF(x, yTop, w, std::max(yBottom - yTop, 1.0)), color, 1, 2);
        bar.fillOpacity = 0.8;
        d.items.push_back(bar);
        d.items.push_back(textItem(QStringLiteral("valueLabel"), format(b.value),
                                   QPointF(x + w / 2, b.value >= 0 ? yTop - 4 : yBottom + 12),
                                   TextAnchor::Middle, 9, theme.labels));
        // A connector links each bar's end level to the next bar's left edge; the last bar has
        // none.
        if (k + 1 < bars.size()) {
            const double nextX = kLeft + (k + 1) * band + (band - w) / 2;
            d.items.push_back(lineItem(QStringLiteral("connector"),
                                       QLineF(x + w, yOf(b.to), nextX, yOf(b.to)), theme.axis, 0.8, {3, 2}));
        }
        d.items.push_back(textItem(QStringLiteral("xLabel"), cutLabel(b.label, 8),
                                   QPointF(x + w / 2, kHeight - 8), TextAnchor::Middle, 11, theme.labels));
    }
    detail::summarise(d, {first}, metric);
    return d;
}

} // namespace taktora::charts
