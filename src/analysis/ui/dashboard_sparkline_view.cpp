/*
 * Draws a trend line from the values: sparklinePoints maps them to widget coordinates, the line is
 * closed down to the bottom edge and filled faintly, the line is stroked over that fill, and the
 * last point gets a halo and a dot. setValues also turns each value into a short duration text for
 * the accessible description and schedules a repaint.
 */
#include "analysis/ui/dashboard_sparkline_view.h"

#include "analysis/dashboard_figures.h"
#include "analysis/dashboard_widgets.h"

#include <QPainter>
#include <QPainterPath>

namespace taktora::analysis {
namespace {

const QColor kCyan{0x22, 0xd3, 0xee};

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace

DashboardSparklineView::DashboardSparklineView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardSparkline"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DashboardSparklineView::setValues(std::vector<double> values) {
    m_values = std::move(values);
    QStringList texts;
    for (double v : m_values)
        texts << formatShortDuration(v);
    setAccessibleDescription(texts.join(QStringLiteral(", ")));
    update();
}

QSize DashboardSparklineView::sizeHint() const {
    return {int(kSparkWidth), int(kSparkHeight)};
}

void DashboardSparklineView::paintEvent(QPaintEvent*) {
    const std::vector<QPointF> points = sparklinePoints(m_values);
    // When sparklinePoints returns no points the widget stays blank.
    if (points.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath line(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        line.lineTo(points[i]);
    QPainterPath area = line;
    // The area drops from the last point to the bottom edge and returns under the first point, so
    // the fill covers only the x span of the line.
    area.lineTo(points.back().x(), kSparkHeight);
    area.lineTo(points.front().x(), kSparkHeight);
    area.closeSubpath();
    p.fillPath(area, withAlpha(kCyan, 0.12));
    p.setPen(QPen(kCyan, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kCyan, 0.2));
    // The wider translucent disc goes first and the solid 2.5 px dot on top of it, so the last
    // value reads as a ringed point.
    p.drawEllipse(points.back(), 5, 5);
    p.setBrush(kCyan);
    p.drawEllipse(points.back(), 2.5, 2.5);
}

} // namespace taktora::analysis
