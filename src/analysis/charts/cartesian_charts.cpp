/*
 * Builds line and bar charts on the shared 600 × 300 Cartesian geometry. Each public renderer
 * finds the value range, gets a scale from niceTicks and scaleTop, and maps categories and values
 * to logical x and y through small lambdas. It then pushes grid, axis labels, series marks and
 * axes into one ChartDrawing in paint order. The helpers in the anonymous namespace serve both
 * chart types. The side-by-side line layout instead tiles one small chart per series that has
 * points. Every drawing ends with detail::summarise, so its text summary follows the series order.
 */
#include "analysis/charts/chart_renderers.h"
#include "analysis/metrics.h"

#include <algorithm>
#include <cmath>

namespace taktora::charts {
namespace {

using detail::categoryCount;
using detail::categoryLabel;

// An empty metric shows the plain number; otherwise analysis::formatMetric gives the text, so
// ticks read like the values elsewhere.
QString tickText(double v, const QString& metric) {
    return metric.isEmpty() ? QString::number(v) : analysis::formatMetric(v, metric);
}

ChartItem tickLabel(const QString& text, double x, double y, double size, const ChartTheme& theme) {
    // End-anchored so the label finishes at x, just left of the axis. The baseline drops by 0.35
    // of the font size to centre the digits on the tick line: 3.85 units for size 11.
    auto it = textItem(QStringLiteral("tickLabel"), text, QPointF(x, y + size * 0.35), TextAnchor::End, size,
                       theme.labels);
    it.mono = true;
    return it;
}

// X labels `below` the plot, centred, or turned by −45 degrees past `rotateAbove` categories.
void addXLabels(ChartDrawing& d, const std::vector<Series>& series, const QStringList& xLabels, int n,
                const std::function<double(int)>& xOf, double below, int rotateAbove,
                const ChartTheme& theme) {
    // Rotation is decided once for all labels: the line chart passes 15 and the bar chart 10, so
    // 16 or 11 categories turn every label. Turned labels sit 30 below the plot and end at their
    // category, so the text runs down and left from it.
    const bool rotate = n > rotateAbove;
    for (int i = 0; i < n; ++i) {
        auto it = textItem(QStringLiteral("xLabel"), categoryLabel(series, xLabels, i),
                           QPointF(xOf(i), kTop + kPlotH + (rotate ? 30 : below)),
                           rotate ? TextAnchor::End : TextAnchor::Middle, 11, theme.labels);
        if (rotate)
            it.rotation = -45;
        d.items.push_back(it);
    }
}

// One series as a line that breaks where a category has no point (a gap),
// with a dot on every point that is not 0.
void addSeriesLine(ChartDrawing& d, const Series& s, const std::function<double(int)>& xOf,
                   const std::function<double(double)>& yOf, double dotRadius, double dotOutline,
                   const ChartTheme& theme) {
    QPainterPath path;
    // Starting at -2 means the first point joins only if its index is -1, so a series beginning at
    // index 0 opens with moveTo.
    int prev = -2;
    for (const auto& p : s.points) {
        const QPointF pt(xOf(p.index), yOf(p.value));
        // Only an index that follows the previous one is joined. Indexes 0, 1, 3 draw a segment
        // from 0 to 1 and then start anew at 3, leaving a gap at 2. Points are taken in stored
        // order, so a series listed out of index order breaks into separate pieces.
        p.index == prev + 1 ? path.lineTo(pt) : path.moveTo(pt);
        prev = p.index;
    }
    // The fill is an invalid QColor, so the open path is only stroked and never filled as an area.
    auto line = pathItem(QStringLiteral("line"), path, {}, s.color, 2);
    line.roundCap = true;
    line.opacity = 0.9;
    d.items.push_back(line);
    // Dots are pushed after the line so they are painted over it; a point of exactly 0 gets no
    // dot.
    for (const auto& p : s.points)
        if (p.value != 0)
            d.items.push_back(circleItem(QStringLiteral("dot"), QPointF(xOf(p.index), yOf(p.value)),
                                         dotRadius, s.color, theme.dotOutline, dotOutline));
}

void addGrid(ChartDrawing& d, const std::vector<double>& ticks, const std::function<double(double)>& yOf,
             const QString& metric, const ChartTheme& theme) {
    for (double t : ticks) {
        const double y = yOf(t);
        // Dashes are 4 on and 4 off in logical units; the painter converts them to pen widths.
        d.items.push_back(
            lineItem(QStringLiteral("grid"), QLineF(kLeft, y, kLeft + kPlotW, y), theme.grid, 0.5, {4, 4}));
        d.items.push_back(tickLabel(tickText(t, metric), kLeft - 8, y, 11, theme));
    }
}

ChartDrawing sideBySideLines(const std::vector<Series>& series, const QStringList& xLabels,
                             const QString& metric, const ChartTheme& theme, int columns) {
    ChartDrawing d;
    // Each panel is 280 × 160 plus an 18-unit title strip, with 12 between panels. After its
    // margins the plot inside is 220 × 115.
    const double w = 280, h = 160, top = 15, right = 10, bottom = 30, left = 50, title = 18, gap = 12;
    const double pw = w - left - right, ph = h - top - bottom;
    // A columns value below 1 would make k % columns divide by zero.
    columns = std::max(1, columns);
    const int n = categoryCount(series, xLabels);
    // k counts only the panels drawn, so a series without points leaves no hole in the grid.
    int k = 0;
    for (const auto& s : series) {
        if (s.points.empty())
            continue;
        // For example, with columns 2 the fourth panel (k = 3) has ox = 292 and oy = 190.
        const double ox = (k % columns) * (w + gap), oy = (k / columns) * (h + title + gap);
        ++k;
        d.items.push_back(textItem(QStringLiteral("title"), s.label, QPointF(ox + left, oy + 13),
                                   TextAnchor::Start, 11, theme.labels, true));
        const double y0 = oy + title;
        // hi starts at 0, so each panel scales from 0 to its own maximum; panels do not share a
        // scale.
        double hi = 0;
        for (const auto& p : s.points)
            hi = std::max(hi, p.value);
        const auto ticks = niceTicks(hi, 3);
        const double topValue = scaleTop(ticks);
        // The lambdas capture ox, y0 and topValue by reference and are rebuilt for each panel.
        // With a single category the divisor is 1, so that point sits at the panel's left edge.
        auto xOf = [&](int i) { return ox + left + double(i) / std::max(n - 1, 1) * pw; };
        auto yOf = [&](double v) { return y0 + top + ph - v / topValue * ph; };
        for (double t : ticks) {
            d.items.push_back(lineItem(QStringLiteral("grid"),
                                       QLineF(ox + left, yOf(t), ox + left + pw, yOf(t)), theme.grid, 0.5,
                                       {3, 3}));
            d.items.push_back(tickLabel(tickText(t, metric), ox + left - 6, yOf(t), 9, theme));
        }
        addSeriesLine(d, s, xOf, yOf, 2.5, 1, theme);
        for (int i = 0; i < n; ++i)
            d.items.push_back(textItem(QStringLiteral("xLabel"), categoryLabel(series, xLabels, i),
                                       QPointF(xOf(i), y0 + top + ph + 14), TextAnchor::Middle, 9,
                                       theme.labels));
        d.items.push_back(lineItem(QStringLiteral("xAxis"),
                                   QLineF(ox + left, y0 + top + ph, ox + left + pw, y0 + top + ph),
                                   theme.axis, 1));
    }
    // When no series has a point, nothing was pushed, and the result is the empty drawing without
    // a summary.
    if (k == 0)
        return {};
    // For example, with k = 3 and columns 2 there are 2 columns and 2 rows, giving a view box of
    // 572 × 368.
    const int cols = std::min(k, columns), rows = (k + columns - 1) / columns;
    d.viewBox = QRectF(0, 0, cols * w + (cols - 1) * gap, rows * (h + title) + (rows - 1) * gap);
    detail::summarise(d, series, metric);
    return d;
}

} // namespace

ChartDrawing lineChart(const std::vector<Series>& series, const QStringList& xLabels, const QString& metric,
                       const QString& layout, const ChartTheme& theme, int columns) {
    if (layout == QLatin1String("side-by-side"))
        return sideBySideLines(series, xLabels, metric, theme, columns);
    double lo = 0, hi = 0;
    bool any = false;
    for (const auto& s : series)
        for (const auto& p : s.points) {
            // lo and hi start from the first point, not from 0. If every value is negative, hi
            // stays negative and niceTicks(hi) gives only the 0 tick.
            lo = any ? std::min(lo, p.value) : p.value;
            hi = any ? std::max(hi, p.value) : p.value;
            any = true;
        }
    if (!any)
        return {};
    std::vector<double> ticks;
    // The negative side mirrors niceTicks of -lo. It is listed from most negative upward and skips
    // its 0, so 0 comes once, from the positive ticks. If niceTicks(12) gave 0, 5, 10, 15, this
    // would add -15, -10, -5 first.
    if (lo < 0) {
        auto neg = niceTicks(-lo);
        for (auto it = neg.rbegin(); it != neg.rend(); ++it)
            if (*it != 0)
                ticks.push_back(-*it);
    }
    for (double t : niceTicks(hi))
        ticks.push_back(t);
    // The scale starts at the lowest tick when any value is negative, and otherwise at 0.
    const double bottomValue = lo < 0 ? ticks.front() : 0;
    double range = ticks.back() - bottomValue;
    // When all values are 0 the ticks are just {0} and the range is 0; using 1 avoids dividing by
    // zero and puts 0 on the plot bottom.
    if (range == 0)
        range = 1;

    ChartDrawing d;
    d.viewBox = QRectF(0, 0, kWidth, kHeight);
    const int n = categoryCount(series, xLabels);
    auto xOf = [&](int i) { return kLeft + double(i) / std::max(n - 1, 1) * kPlotW; };
    // For example, with bottom -15 and top tick 45 (range 60), the value 0 maps to 20 + 230 −
    // 15/60 × 230 = 192.5.
    auto yOf = [&](double v) { return kTop + kPlotH - (v - bottomValue) / range * kPlotH; };
    addGrid(d, ticks, yOf, metric, theme);
    addXLabels(d, series, xLabels, n, xOf, 20, 15, theme);
    for (const auto& s : series)
        addSeriesLine(d, s, xOf, yOf, 3.5, 1.5, theme);
    d.items.push_back(
        lineItem(QStringLiteral("yAxis"), QLineF(kLeft, kTop, kLeft, kTop + kPlotH), theme.axis, 1));
    // The x axis lies on the plot bottom, which is bottomValue, not on the value 0.
    d.items.push_back(lineItem(QStringLiteral("xAxis"),
                               QLineF(kLeft, kTop + kPlotH, kLeft + kPlotW, kTop + kPlotH), theme.axis, 1));
    detail::summarise(d, series, metric);
    return d;
}

ChartDrawing barChart(const std::vector<Series>& series, const QStringList& xLabels, const QString& metric,
                      const QString& layout, const ChartTheme& theme) {
    if (!analysis::hasAnyPoint(series))
        return {};
    const int n = categoryCount(series, xLabels);
    const bool stacked = layout == QLatin1String("stacked");
    double hi = 0;
    if (stacked) {
        // Stacked bars scale to the largest per-category total: 3 and 4 at the same index give 7.
        // Indexing is in range because categoryCount makes n exceed every point index.
        std::vector<double> totals(static_cast<std::size_t>(n), 0);
        for (const auto& s : series)
            for (const auto& p : s.points)
                totals[static_cast<std::size_t>(p.index)] += p.value;
        for (double t : totals)
            hi = std::max(hi, t);
    } else {
        for (const auto& s : series)
            for (const auto& p : s.points)
                hi = std::max(hi, p.value);
    }
    const auto ticks = niceTicks(hi);
    const double top = scaleTop(ticks);
    const double bottomY = kTop + kPlotH;
    // Each category gets an equal band; with 5 categories each band is 103 wide.
    const double band = kPlotW / std::max(n, 1);

    ChartDrawing d;
    d.viewBox = QRectF(0, 0, kWidth, kHeight);
    addGrid(
        d, ticks, [&](double v) { return bottomY - v / top * kPlotH; }, metric, theme);
    addXLabels(
        d, series, xLabels, n, [&](int i) { return kLeft + (i + 0.5) * band; }, 18, 10, theme);

    if (stacked) {
        // A stacked bar takes 60% of its band, and never less than 8 units.
        const double w = std::max(band * 0.6, 8.0);
        // base holds the height already stacked in each category, in logical units. Each series
        // therefore starts on top of the earlier ones, and series order runs bottom-up.
        std::vector<double> base(static_cast<std::size_t>(n), 0);
        for (const auto& s : series)
            for (const auto& p : s.points) {
                if (p.value <= 0)
                    continue;
                // The minimum of 1 keeps a tiny positive value visible.
                const double h = std::max(p.value / top * kPlotH, 1.0);
                double& b = base[static_cast<std::size_t>(p.index)];
                const double x = kLeft + (p.index + 0.5) * band - w / 2;
                d.items.push_back(
                    rectItem(QStringLiteral("bar"), QRectF(x, bottomY - b - h, w, h), s.color, 0.85, 1));
                b += h;
            }
    } else {
        // Every series takes a slot, even one with no points, so a series keeps the same position
        // in each group.
        const int g = std::max(static_cast<int>(series.size()), 1);
        // For example, with band 103 and 3 series, w = (103 − 8)/3 ≈ 31.7 and groupW ≈ 99. The
        // slots start 0, 33.7 and 67.3 from the group's left edge.
        const double w = std::max((band - 2.0 * (g + 1)) / g, 4.0);
        const double groupW = g * w + (g - 1) * 2.0;
        for (int j = 0; j < static_cast<int>(series.size()); ++j)
            for (const auto& p : series[static_cast<std::size_t>(j)].points) {
                const double x = kLeft + (p.index + 0.5) * band - groupW / 2 + j * (w + 2);
                const QColor& c = series[static_cast<std::size_t>(j)].color;
                // The scale has no negative side, so a negative value becomes a 1-unit mark just
                // below the baseline.
                if (p.value < 0) {
                    d.items.push_back(rectItem(QStringLiteral("bar"), QRectF(x, bottomY, w, 1), c, 0.85, 1));
                    continue;
                }
                // A value of 0 also gets a 1-unit bar, since the height is at least 1.
                const double h = std::max(p.value / top * kPlotH, 1.0);
                d.items.push_back(rectItem(QStringLiteral("bar"), QRectF(x, bottomY - h, w, h), c, 0.85, 1));
            }
    }
    // The axes are pushed after the bars so they are painted on top of them.
    d.items.push_back(lineItem(QStringLiteral("yAxis"), QLineF(kLeft, kTop, kLeft, bottomY), theme.axis, 1));
    d.items.push_back(
        lineItem(QStringLiteral("xAxis"), QLineF(kLeft, bottomY, kLeft + kPlotW, bottomY), theme.axis, 1));
    detail::summarise(d, series, metric);
    return d;
}

} // namespace taktora::charts
