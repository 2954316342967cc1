/*
 * Paints a ring gauge: a full circle as the track, then, when the sweep is not zero, a wide
 * translucent arc under a narrow solid one in the tone's colour, from twelve o'clock clockwise,
 * and the gauge text centred on top. setGauge stores the value and schedules a repaint.
 */
#include "analysis/ui/dashboard_ring_gauge_view.h"

#include "app/theme.h"

#include <QPainter>

namespace taktora::analysis {
namespace {

const QColor kTrack{0x1e, 0x29, 0x3b};
constexpr double kRadius = 28;
constexpr double kWidth = 5;
constexpr double kGlowWidth = 9;

} // namespace

DashboardRingGaugeView::DashboardRingGaugeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardGauge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DashboardRingGaugeView::setGauge(const RingGauge& gauge) {
    m_gauge = gauge;
    update();
}

void DashboardRingGaugeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centre 33,33 in a 66 px widget leaves 5 px around the 28 px radius ring, enough for half of
    // the 9 px glow pen.
    const QPointF centre(33, 33);
    const QRectF ring(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kTrack, kWidth));
    p.drawEllipse(ring);
    const QColor color = toneColor(m_gauge.tone);
    // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
    const int start = 90 * 16;
    // The span is negative to run clockwise, and sweep is a fraction of a full turn: 0.25 gives
    // -1440, a quarter circle. The int cast can turn a very small sweep into 0, and then no arc is
    // drawn.
    const int span = -int(m_gauge.sweep * 360 * 16);
    if (span != 0) {
        QColor glow = color;
        glow.setAlphaF(0.15f);
        p.setPen(QPen(glow, kGlowWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, start, span);
        p.setPen(QPen(color, kWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, start, span);
    }
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(theme::colors().text);
    p.drawText(rect(), Qt::AlignCenter, m_gauge.text);
}

} // namespace taktora::analysis
