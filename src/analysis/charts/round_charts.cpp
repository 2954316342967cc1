/*
 * Draws the round charts: a donut of series shares, a polar-area chart with one wedge per point,
 * and a grid of half-circle gauges, one per series. Angles stay in degrees clockwise from the top
 * and go through qtAngle only where QPainterPath arcs are built. Each function appends items to
 * one ChartDrawing, adds summary lines itself or through summarise, and sets the viewBox last.
 * Donut and polar area also add a legend and grow the viewBox by its height.
 */
#include "analysis/charts/chart_renderers.h"

#include <algorithm>
#include <cmath>
#include <QtMath>

namespace taktora::charts {
namespace {

// Degrees clockwise from the top to a point at radius r around c.
QPointF polar(const QPointF& c, double r, double degrees) {
    // Because y grows downwards, 90° gives (c.x + r, c.y) and 180° gives (c.x, c.y + r).
    const double a = qDegreesToRadians(degrees);
    return {c.x() + r * std::sin(a), c.y() - r * std::cos(a)};
}

QRectF circleRect(const QPointF& c, double r) {
    return {c.x() - r, c.y() - r, 2 * r, 2 * r};
}

// Qt measures arcs counter-clockwise from three o'clock.
double qtAngle(double clockwiseFromTop) {
    // The top (0) becomes 90 and three o'clock (90) becomes 0, so a negative Qt sweep runs
    // clockwise.
    return 90 - clockwiseFromTop;
}

QPainterPath ringSegment(const QPointF& c, double inner, double outer, double from, double sweep) {
    // Traces the outer arc clockwise, then the inner arc back counter-clockwise. arcTo joins the
    // current point to each arc's start with a straight line, which forms the two radial edges.
    QPainterPath p;
    p.arcMoveTo(circleRect(c, outer), qtAngle(from));
    p.arcTo(circleRect(c, outer), qtAngle(from), -sweep);
    p.arcTo(circleRect(c, inner), qtAngle(from + sweep), sweep);
    p.closeSubpath();
    return p;
}

QPainterPath wedge(const QPointF& c, double r, double from, double sweep) {
    // Starting at the centre makes arcTo draw the first radius and closeSubpath the second.
    QPainterPath p(c);
    p.arcTo(circleRect(c, r), qtAngle(from), -sweep);
    p.closeSubpath();
    return p;
}

} // namespace

ChartDrawing donutChart(const std::vector<Series>& series, const ChartTheme& theme) {
    struct Slice {
        const Series* s;
        double size;
    };
    std::vector<Slice> slices;
    double total = 0;
    // A slice's size is the sum of its series' absolute values; series summing to 0 are left out
    // entirely, including from the legend.
    for (const auto& s : series) {
        double size = 0;
        for (const auto& p : s.points)
            size += std::abs(p.value);
        if (size > 0) {
            slices.push_back({&s, size});
            total += size;
        }
    }
    // !(total > 0) also rejects a NaN total.
    if (slices.empty() || !(total > 0))
        return {};
    ChartDrawing d;
    const QPointF c(150, 150);
    const double outer = 110, inner = 65;
    std::vector<detail::LegendEntry> legend;
    // A lone slice is drawn as a full disc with the hole circle on top, rather than as a 360° ring
    // segment.
    if (slices.size() == 1) {
        auto disc = circleItem(QStringLiteral("slice"), c, outer, slices[0].s->color);
        disc.opacity = 0.85;
        d.items.push_back(disc);
        d.items.push_back(circleItem(QStringLiteral("hole"), c, inner, theme.donutCentre));
        d.items.push_back(textItem(QStringLiteral("centreText"), QStringLiteral("100%"), QPointF(150, 158),
                                   TextAnchor::Middle, 24, theme.donutCentreText, true));
        legend.push_back({slices[0].s->color, slices[0].s->label});
        d.summary << slices[0].s->label + QStringLiteral(": 100%");
    } else {
        // Slices run clockwise from the top in series order: sizes 30 and 10 give sweeps of 270°
        // and 90° and shares of 75.0 and 25.0.
        double angle = 0;
        for (const auto& sl : slices) {
            const double sweep = sl.size / total * 360;
            const QString share = QString::number(sl.size / total * 100, 'f', 1);
            auto seg = pathItem(QStringLiteral("slice"), ringSegment(c, inner, outer, angle, sweep),
                                sl.s->color, {}, 0);
            seg.opacity = 0.85;
            d.items.push_back(seg);
            // The separator, in the centre colour, marks each slice's start edge.
            d.items.push_back(lineItem(QStringLiteral("separator"),
                                       QLineF(polar(c, inner, angle), polar(c, outer, angle)),
                                       theme.donutCentre, 1.5));
            // In-ring labels appear only from 15°, about 4.2% of the total; the share still goes
            // into the legend and the summary.
            if (sweep >= 15) {
                const QPointF mid = polar(c, (inner + outer) / 2, angle + sweep / 2);
                d.items.push_back(textItem(QStringLiteral("share"), share + QStringLiteral("%"),
                                           QPointF(mid.x(), mid.y() + 4), TextAnchor::Middle, 11, Qt::white,
                                           true));
            }
            legend.push_back(
                {sl.s->color, sl.s->label + QStringLiteral(" (") + share + QStringLiteral("%)")});
            d.summary << sl.s->label + QStringLiteral(": ") + share + QStringLiteral("%");
            angle += sweep;
        }
    }
    const double legendH = detail::addLegend(d, legend, 0, 300, 300, theme);
    d.viewBox = QRectF(0, 0, 300, 300 + legendH);
    return d;
}

ChartDrawing polarAreaChart(const std::vector<Series>& series, const QStringList& xLabels, bool inverted,
                            const ChartTheme& theme) {
    const int n = detail::categoryCount(series, xLabels);
    if (series.empty() || n == 0)
        return {};
    const QPointF c(200, 200);
    const double radius = 150, sector = 360.0 / n;
    double scale = 0;
    for (const auto& s : series)
        for (const auto& p : s.points)
            scale = std::max(scale, std::abs(p.value));
    // When every value is 0 those points are skipped below anyway, and 1 keeps the division
    // defined.
    if (scale == 0)
        scale = 1;
    ChartDrawing d;
    for (int k = 1; k <= 4; ++k) {
        auto ring = circleItem(QStringLiteral("ring"), c, radius * k / 4, {}, theme.grid, 0.5);
        ring.dash = {3, 3};
        d.items.push_back(ring);
    }
    for (int k = 0; k < n; ++k)
        d.items.push_back(
            lineItem(QStringLiteral("spoke"), QLineF(c, polar(c, radius, k * sector)), theme.grid, 0.5));
    for (const auto& s : series)
        for (const auto& p : s.points) {
            // Zero values draw no wedge, and negative values use their magnitude.
            if (p.value == 0)
                continue;
            // Wedge radius is linear in the value, with a minimum of 4: value 20 on scale 80 gives
            // 37.5, or 112.5 inverted. Wedges from several series share a sector and overlap at
            // 0.25 fill opacity.
            double f = std::abs(p.value) / scale;
            if (inverted)
                f = 1 - f;
            auto w =
                pathItem(QStringLiteral("wedge"),
                         wedge(c, std::max(f * radius, 4.0), p.index * sector, sector), s.color, s.color, 1);
            w.fillOpacity = 0.25;
            d.items.push_back(w);
        }
    for (int k = 0; k < n; ++k) {
        const double mid = (k + 0.5) * sector;
        const QPointF at = polar(c, 166, mid);
        // The sine of the clockwise-from-top angle is the horizontal part, so labels are centred
        // within about 8.6° of vertical.
        const double cosine = std::sin(qDegreesToRadians(mid)); // horizontal component
        const TextAnchor align = std::abs(cosine) < 0.15 ? TextAnchor::Middle
                                 : cosine > 0            ? TextAnchor::Start
                                                         : TextAnchor::End;
        d.items.push_back(textItem(QStringLiteral("categoryLabel"),
                                   cutLabel(detail::categoryLabel(series, xLabels, k), 10),
                                   QPointF(at.x(), at.y() + 4), align, 11, theme.labels));
    }
    std::vector<detail::LegendEntry> legend;
    for (const auto& s : series)
        legend.push_back({s.color, s.label});
    const double legendH = detail::addLegend(d, legend, -60, 400, 520, theme);
    d.viewBox = QRectF(-60, 0, 520, 400 + legendH);
    detail::summarise(d, series, {});
    return d;
}

ChartDrawing gaugeChart(const std::vector<Series>& series, bool inverted, const ChartTheme& theme,
                        int columns) {
    std::vector<const Series*> shown;
    // Starting at 1 keeps the scale at least 1, so values below 1 never fill the whole dial.
    double scale = 1;
    for (const auto& s : series)
        if (!s.points.empty()) {
            shown.push_back(&s);
            // Only each series' first point is shown, and the scale is the largest first value by
            // magnitude.
            scale = std::max(scale, std::abs(s.points.front().value));
        }
    if (shown.empty())
        return {};
    // There is at least one column and never more columns than gauges.
    columns = std::clamp(columns, 1, static_cast<int>(shown.size()));
    const double w = 300, h = 180, r = 120;
    ChartDrawing d;
    const QColor red(0xf4, 0x3f, 0x5e), amber(0xf5, 0x9e, 0x0b), green(0x10, 0xb9, 0x81);
    // Fractions are of the half circle, with 0 at the left end (Qt 180°) and 1 at the right; from
    // 1/3 sweeping 1/3 gives the middle zone.
    auto arc = [&](const QPointF& c, double fromFraction, double sweepFraction) {
        QPainterPath p;
        // The dial runs clockwise over the upper half, left end to right end.
        p.arcMoveTo(circleRect(c, r), 180 - fromFraction * 180);
        p.arcTo(circleRect(c, r), 180 - fromFraction * 180, -sweepFraction * 180);
        return p;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Series& s = *shown[i];
        const analysis::SeriesPoint& p = s.points.front();
        // Gauges fill rows left to right, each in a 300 × 180 cell with the dial centre at (150,
        // 155) inside it.
        const double ox = (i % columns) * w, oy = (i / columns) * h;
        const QPointF c(ox + 150, oy + 155);
        // With inverted, the zone order is reversed to go with the reversed fraction.
        const QColor zones[3] = {inverted ? green : red, amber, inverted ? red : green};
        for (int z = 0; z < 3; ++z) {
            auto zone = pathItem(QStringLiteral("zone"), arc(c, z / 3.0, 1 / 3.0), {}, zones[z], 14);
            zone.roundCap = true;
            zone.opacity = 0.3;
            d.items.push_back(zone);
        }
        // Value 45 on scale 90 gives 0.5 either way, while value 90 gives 1, or 0 when inverted.
        double fraction = std::min(std::abs(p.value) / scale, 1.0);
        if (inverted)
            fraction = 1 - fraction;
        auto value = pathItem(QStringLiteral("valueArc"), arc(c, 0, fraction), {}, s.color, 14);
        value.opacity = 0.85;
        value.roundCap = true;
        d.items.push_back(value);
        // In screen angles, 180° points left, 270° up (y grows downwards) and 360° right; the
        // needle is 112 long, inside the dial's radius of 120.
        const double a = qDegreesToRadians(180 + fraction * 180);
        d.items.push_back(lineItem(QStringLiteral("needle"),
                                   QLineF(c, QPointF(c.x() + 112 * std::cos(a), c.y() + 112 * std::sin(a))),
                                   Qt::white, 2));
        d.items.push_back(circleItem(QStringLiteral("hub"), c, 5, Qt::white));
        d.items.push_back(textItem(QStringLiteral("value"), QString::number(p.value, 'f', 1),
                                   QPointF(c.x(), c.y() - 20), TextAnchor::Middle, 22, theme.donutCentreText,
                                   true));
        d.items.push_back(textItem(QStringLiteral("title"), s.label, QPointF(c.x(), c.y() - 2),
                                   TextAnchor::Middle, 11, theme.labels));
        d.items.push_back(textItem(QStringLiteral("subtitle"), p.label, QPointF(c.x(), c.y() + 14),
                                   TextAnchor::Middle, 10, theme.labels));
        d.items.push_back(textItem(QStringLiteral("scaleLabel"), QStringLiteral("0"),
                                   QPointF(c.x() - r, c.y() + 18), TextAnchor::Middle, 10, theme.labels));
        // The end labels stay 0 on the left and the scale on the right, also when inverted.
        d.items.push_back(textItem(QStringLiteral("scaleLabel"), QString::number(scale, 'f', 0),
                                   QPointF(c.x() + r, c.y() + 18), TextAnchor::Middle, 10, theme.labels));
        d.summary << s.label + QStringLiteral(" — ") + p.label + QStringLiteral(": ") +
                         QString::number(p.value, 'f', 1);
    }
    // Rows round up: 5 gauges in 3 columns give 2 rows and a 900 × 360 viewBox.
    const int rows = static_cast<int>((shown.size() + columns - 1) / columns);
    d.viewBox = QRectF(0, 0, columns * w, rows * h);
    return d;
}

} // namespace taktora::charts
