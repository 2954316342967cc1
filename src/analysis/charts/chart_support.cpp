/*
 * Helpers shared by the renderers: category counting and naming, a wrapped legend, and the
 * plain-text summary each renderer adds at the end.
 */
#include "analysis/charts/chart_renderers.h"
#include "analysis/metrics.h"

#include <algorithm>

namespace taktora::charts::detail {

int categoryCount(const std::vector<Series>& series, const QStringList& xLabels) {
    // The count is the larger of the label count and the highest point index plus one: 3 labels
    // and a point at index 4 give 5.
    int n = static_cast<int>(xLabels.size());
    for (const auto& s : series)
        for (const auto& p : s.points)
            n = std::max(n, p.index + 1);
    return n;
}

QString categoryLabel(const std::vector<Series>& series, const QStringList& xLabels, int index) {
    if (index >= 0 && index < xLabels.size())
        return xLabels[index];
    // Without a label, the first point at that index wins, searched in series order; otherwise the
    // label is the 1-based number.
    for (const auto& s : series)
        for (const auto& p : s.points)
            if (p.index == index)
                return p.label;
    return QString::number(index + 1);
}

double addLegend(ChartDrawing& d, const std::vector<LegendEntry>& entries, double left, double top,
                 double width, const ChartTheme& theme) {
    if (entries.empty())
        return 0;
    const double rowH = 18, swatch = 10, font = 11;
    // Without font metrics in the core, a label's width is estimated from its length.
    auto entryWidth = [&](const LegendEntry& e) { return swatch + 5 + e.text.size() * font * 0.58 + 14; };
    std::vector<std::vector<const LegendEntry*>> rows(1);
    std::vector<double> rowWidths(1, 0);
    for (const auto& e : entries) {
        const double w = entryWidth(e);
        // A new row starts only when the current one already holds an entry, so an entry wider
        // than width still gets a row of its own.
        if (!rows.back().empty() && rowWidths.back() + w > width) {
            rows.emplace_back();
            rowWidths.push_back(0);
        }
        rows.back().push_back(&e);
        rowWidths.back() += w;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Each row is centred; a row wider than width starts at left instead of going past it.
        double x = left + std::max(0.0, (width - rowWidths[r]) / 2);
        const double y = top + 6 + r * rowH;
        for (const auto* e : rows[r]) {
            d.items.push_back(
                rectItem(QStringLiteral("legendSwatch"), QRectF(x, y, swatch, swatch), e->color, 1, 2));
            d.items.push_back(textItem(QStringLiteral("legendLabel"), e->text, QPointF(x + swatch + 5, y + 9),
                                       TextAnchor::Start, font, theme.labels));
            x += entryWidth(*e);
        }
    }
    // For example, two rows take 6 + 36 + 4 = 46 units.
    return 6 + rows.size() * rowH + 4;
}

void summarise(ChartDrawing& d, const std::vector<Series>& series, const QString& metric) {
    // Every series adds one line, even one without points, which gives "label — " with nothing
    // after it.
    for (const auto& s : series) {
        QStringList values;
        for (const auto& p : s.points)
            values << p.label + QStringLiteral(": ") +
                          (metric.isEmpty() ? QString::number(p.value, 'f', 1)
                                            : analysis::formatMetric(p.value, metric));
        d.summary << s.label + QStringLiteral(" — ") + values.join(QStringLiteral(", "));
    }
}

} // namespace taktora::charts::detail
