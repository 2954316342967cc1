/*
 * Draws a heatmap with one row per series and one column per category, colouring each cell by
 * where its value lies between the smallest and largest point value of all series. Cells, row and
 * column labels, a 20-swatch colour key and the key's two end labels are appended to one
 * ChartDrawing. The viewBox is sized from the clamped cell size, and summarise adds the text
 * summary last.
 */
#include "analysis/charts/chart_renderers.h"

#include <algorithm>
#include <cmath>

namespace taktora::charts {

// Maps 0..1 linearly through two halves that share the colour at 0.5: t = 0 gives (59, 130, 246),
// t = 0.5 gives (245, 158, 11), t = 1 gives (244, 63, 94). Input outside 0..1 is clamped first.
QColor heatColor(double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t < 0.5) {
        const double u = 2 * t;
        return QColor(int(std::lround(59 + 186 * u)), int(std::lround(130 + 28 * u)),
                      int(std::lround(246 - 235 * u)));
    }
    const double u = 2 * t - 1;
    return QColor(int(std::lround(245 - u)), int(std::lround(158 - 95 * u)), int(std::lround(11 + 83 * u)));
}

ChartDrawing heatmapChart(const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                          const ChartTheme& theme) {
    const int rows = static_cast<int>(series.size());
    const int cols = detail::categoryCount(series, xLabels);
    if (rows == 0 || cols == 0)
        return {};
    // The first point replaces both bounds; with no points at all they stay 0 and 1.
    double lo = 0, hi = 1;
    bool any = false;
    for (const auto& s : series)
        for (const auto& p : s.points) {
            lo = any ? std::min(lo, p.value) : p.value;
            hi = any ? std::max(hi, p.value) : p.value;
            any = true;
        }
    // Equal values would divide by zero, so a range of 1 is used and cells at that value get t =
    // 0.
    const double range = hi - lo != 0 ? hi - lo : 1;
    // Cells narrow as columns are added but stay within 30..60: 10 columns give 50 each, while 40
    // columns give 30 each and widen the viewBox.
    const double cw = std::clamp(500.0 / cols, 30.0, 60.0);
    const double ch = std::clamp(300.0 / rows, 20.0, 40.0);
    const double top = 10, right = 20, bottom = 40, left = 80;
    ChartDrawing d;
    d.viewBox = QRectF(0, 0, left + cols * cw + right + 40, top + rows * ch + bottom);
    for (int r = 0; r < rows; ++r) {
        const Series& s = series[static_cast<std::size_t>(r)];
        for (int c = 0; c < cols; ++c) {
            // A missing category shows as 0, and with repeated indices the last point wins. That 0
            // may lie outside lo..hi, and heatColor clamps the resulting t.
            double v = 0;
            for (const auto& p : s.points)
                if (p.index == c)
                    v = p.value;
            double t = (v - lo) / range;
            if (inverted)
                t = 1 - t;
            const QRectF cell(left + c * cw, top + r * ch, cw - 1, ch - 1);
            d.items.push_back(rectItem(QStringLiteral("cell"), cell, heatColor(t), 0.85, 2));
            if (cw > 35 && ch > 18)
                d.items.push_back(textItem(QStringLiteral("cellValue"),
                                           v >= 100 ? QString::number(v, 'f', 0) : QString::number(v, 'f', 1),
                                           QPointF(cell.center().x(), cell.center().y() + 3),
                                           TextAnchor::Middle, 9, Qt::white, true));
        }
        d.items.push_back(textItem(QStringLiteral("rowLabel"), cutLabel(s.label, 10),
                                   QPointF(left - 6, top + r * ch + ch / 2 + 4), TextAnchor::End, 11,
                                   theme.labels));
    }
    for (int c = 0; c < cols; ++c)
        d.items.push_back(textItem(
            QStringLiteral("xLabel"), cutLabel(detail::categoryLabel(series, xLabels, c), 6),
            QPointF(left + c * cw + cw / 2, top + rows * ch + 14), TextAnchor::Middle, 10, theme.labels));
    // Swatches stack upwards from the grid's bottom, so the hi label sits at the top and lo at the
    // bottom; inverting flips the swatch colours, not the labels.
    const double keyX = left + cols * cw + 8, keyH = rows * ch, swatchH = keyH / 20;
    for (int k = 0; k < 20; ++k) {
        double t = k / 19.0;
        if (inverted)
            t = 1 - t;
        d.items.push_back(rectItem(QStringLiteral("keySwatch"),
                                   QRectF(keyX, top + keyH - (k + 1) * swatchH, 12, swatchH), heatColor(t)));
    }
    d.items.push_back(textItem(QStringLiteral("keyLabel"), QString::number(hi, 'f', 1),
                               QPointF(keyX + 15, top + 8), TextAnchor::Start, 9, theme.labels));
    d.items.push_back(textItem(QStringLiteral("keyLabel"), QString::number(lo, 'f', 1),
                               QPointF(keyX + 15, top + keyH), TextAnchor::Start, 9, theme.labels));
    detail::summarise(d, series, {});
    return d;
}

} // namespace taktora::charts
