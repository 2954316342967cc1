/*
 * Draws radar charts in a 400-unit square around (200, 200): a web of five rings and one spoke per
 * category, one closed polygon with dots per data set, and labels just outside the outer ring.
 * radarChart plots series against per-category scales. istZielRadar plots one IST and one ZIEL
 * polygon from key figures, with a value line under each label. Both need at least three spokes,
 * add a legend below the plot and extend the viewBox by its height.
 */
#include "analysis/charts/chart_renderers.h"

#include <algorithm>
#include <cmath>
#include <QtMath>

namespace taktora::charts {
namespace {

const QPointF kCentre(200, 200);
constexpr double kRadius = 140;

// Subtracting 90° puts spoke 0 straight up, and because y grows downwards, rising k turns
// clockwise: with n = 4, k = 1 gives (200 + r, 200).
QPointF spokePoint(int k, int n, double r) {
    const double a = qDegreesToRadians(k * 360.0 / n - 90); // clockwise from the top
    return {kCentre.x() + r * std::cos(a), kCentre.y() + r * std::sin(a)};
}

void addWeb(ChartDrawing& d, int n, const ChartTheme& theme) {
    // Rings step by a fifth of the radius, 28 to 140, and only the outer ring is solid.
    for (int ring = 1; ring <= 5; ++ring) {
        QPainterPath p;
        for (int k = 0; k < n; ++k)
            k == 0 ? p.moveTo(spokePoint(k, n, kRadius * ring / 5))
                   : p.lineTo(spokePoint(k, n, kRadius * ring / 5));
        p.closeSubpath();
        auto item = pathItem(QStringLiteral("ring"), p, {}, theme.grid, 0.5);
        if (ring < 5)
            item.dash = {3, 3};
        d.items.push_back(item);
    }
    for (int k = 0; k < n; ++k)
        d.items.push_back(
            lineItem(QStringLiteral("spoke"), QLineF(kCentre, spokePoint(k, n, kRadius)), theme.grid, 0.5));
}

// Label position and alignment at spoke k: centred near top and bottom, else pointing outwards.
void addAxisLabel(ChartDrawing& d, int k, int n, const QString& text, const QString& second,
                  const ChartTheme& theme) {
    const double a = qDegreesToRadians(k * 360.0 / n - 90);
    const double cosine = std::cos(a), sine = std::sin(a);
    const QPointF at = spokePoint(k, n, 158);
    // Labels are centred only within about 5.7° of vertical, where |cos| < 0.1.
    const TextAnchor align = std::abs(cosine) < 0.1 ? TextAnchor::Middle
                             : cosine > 0           ? TextAnchor::Start
                                                    : TextAnchor::End;
    // A top label rises 4 above its anchor and a bottom one drops 10 so it hangs below the ring;
    // all others sit 4 lower to line up with the spoke.
    const double dy = std::abs(sine) > 0.9 ? (sine < 0 ? -4 : 10) : 4;
    // A second line is kept clear of the plot: above the label at the top.
    const double firstY = at.y() + dy - (!second.isEmpty() && sine < -0.9 ? 11 : 0);
    d.items.push_back(
        textItem(QStringLiteral("categoryLabel"), text, QPointF(at.x(), firstY), align, 11, theme.labels));
    if (!second.isEmpty())
        d.items.push_back(textItem(QStringLiteral("figureValues"), second, QPointF(at.x(), firstY + 12),
                                   align, 9, theme.labels));
}

void addPolygon(ChartDrawing& d, const std::vector<double>& pct, const std::vector<bool>& present,
                const QColor& color, double fillOpacity, int n) {
    QPainterPath p;
    for (int k = 0; k < n; ++k) {
        // pct and present must both hold n entries, one per spoke.
        const QPointF pt = spokePoint(k, n, kRadius * pct[static_cast<std::size_t>(k)] / 100);
        k == 0 ? p.moveTo(pt) : p.lineTo(pt);
    }
    p.closeSubpath();
    auto poly = pathItem(QStringLiteral("polygon"), p, color, color, 1.5);
    poly.fillOpacity = fillOpacity;
    d.items.push_back(poly);
    for (int k = 0; k < n; ++k)
        if (present[static_cast<std::size_t>(k)])
            d.items.push_back(circleItem(QStringLiteral("dot"),
                                         spokePoint(k, n, kRadius * pct[static_cast<std::size_t>(k)] / 100),
                                         3, color));
}

// The result is capped at 100 and floored at 3, so a point never collapses into the centre. Value
// 50 on scale 120 gives 41.7, or 58.3 inverted; value 0 gives 3, or 100 inverted.
double percentOf(double value, double scale, bool inverted) {
    double pct = std::min(value / scale * 100, 100.0);
    if (inverted)
        pct = 100 - pct;
    return std::max(pct, 3.0);
}

} // namespace

ChartDrawing radarChart(const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                        const ChartTheme& theme) {
    const int n = detail::categoryCount(series, xLabels);
    if (n < 3 || series.empty())
        return {};
    ChartDrawing d;
    addWeb(d, n, theme);
    // Each point's index is used directly as a slot, so it must lie in 0..n-1.
    std::vector<double> scale(static_cast<std::size_t>(n), 0);
    for (const auto& s : series)
        for (const auto& p : s.points)
            scale[static_cast<std::size_t>(p.index)] =
                std::max(scale[static_cast<std::size_t>(p.index)], std::abs(p.value));
    // A spoke's scale is 1.2 times its largest absolute value, so that value reaches 83.3% of the
    // radius; a spoke whose values are all 0 gets scale 1.
    for (double& sc : scale)
        sc = sc > 0 ? 1.2 * sc : 1;
    for (const auto& s : series) {
        // A missing point counts as 0 and gets no dot.
        std::vector<double> pct(static_cast<std::size_t>(n));
        std::vector<bool> present(static_cast<std::size_t>(n), false);
        for (int k = 0; k < n; ++k)
            pct[static_cast<std::size_t>(k)] = percentOf(0, scale[static_cast<std::size_t>(k)], inverted);
        for (const auto& p : s.points) {
            pct[static_cast<std::size_t>(p.index)] =
                percentOf(std::abs(p.value), scale[static_cast<std::size_t>(p.index)], inverted);
            present[static_cast<std::size_t>(p.index)] = true;
        }
        addPolygon(d, pct, present, s.color, 0.1, n);
    }
    for (int k = 0; k < n; ++k)
        addAxisLabel(d, k, n, cutLabel(detail::categoryLabel(series, xLabels, k), 12), {}, theme);
    std::vector<detail::LegendEntry> legend;
    for (const auto& s : series)
        legend.push_back({s.color, s.label});
    // The legend starts at y 400 and spans x -60..460, matching the viewBox width.
    const double legendH = detail::addLegend(d, legend, -60, 400, 520, theme);
    d.viewBox = QRectF(-60, 0, 520, 400 + legendH);
    detail::summarise(d, series, {});
    return d;
}

ChartDrawing istZielRadar(const std::vector<KeyFigure>& figures, bool inverted, const ChartTheme& theme) {
    const int n = static_cast<int>(figures.size());
    if (n < 3)
        return {};
    ChartDrawing d;
    addWeb(d, n, theme);
    std::vector<double> ist, ziel;
    // Every spoke has a figure here, so both polygons get all their dots.
    const std::vector<bool> present(static_cast<std::size_t>(n), true);
    for (const auto& f : figures) {
        // Both polygons share one scale per figure, and the 0.001 keeps it positive when ist and
        // ziel are both 0. For example, ist 80 and ziel 100 give scale 120, which puts them at
        // 66.7 and 83.3.
        const double scale = 1.2 * std::max({f.ist, f.ziel, 0.001});
        ist.push_back(percentOf(f.ist, scale, inverted));
        ziel.push_back(percentOf(f.ziel, scale, inverted));
    }
    const QColor istColor(0x94, 0xa3, 0xb8), zielColor(0x3b, 0x82, 0xf6);
    addPolygon(d, ist, present, istColor, 0.12, n);
    addPolygon(d, ziel, present, zielColor, 0.12, n);
    for (int k = 0; k < n; ++k) {
        const auto& f = figures[static_cast<std::size_t>(k)];
        const QString values = QString::number(f.ist, 'f', 1) + QStringLiteral(" → ") +
                               QString::number(f.ziel, 'f', 1) + QStringLiteral(" ") + f.unit;
        // trimmed drops the trailing space when the unit is empty.
        addAxisLabel(d, k, n, f.label, values.trimmed(), theme);
        d.summary << f.label + QStringLiteral(": IST ") + QString::number(f.ist, 'f', 1) +
                         QStringLiteral(", ZIEL ") + QString::number(f.ziel, 'f', 1) + QStringLiteral(" ") +
                         f.unit;
    }
    const double legendH = detail::addLegend(
        d, {{istColor, QStringLiteral("IST")}, {zielColor, QStringLiteral("ZIEL")}}, -60, 400, 520, theme);
    d.viewBox = QRectF(-60, 0, 520, 400 + legendH);
    return d;
}

} // namespace taktora::charts
