/*
 * Paints one timeline marker: a 30-pixel circle and, unless the marker is last, a connector down
 * to the widget's bottom. A positive number fills the circle with the accent color and prints the
 * number; otherwise the circle is outlined and may hold an icon. Each setter stores its value and
 * schedules a repaint.
 */
#include "guidance/ui/help_timeline_marker.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QPainter>

namespace taktora {

namespace {
constexpr int kDiameter = 30;
constexpr int kIconSize = 16;
} // namespace

HelpTimelineMarker::HelpTimelineMarker(QWidget* parent) : QWidget(parent) {
    // A fixed width with an expanding height lets the connector stretch to the full height of the
    // row beside it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumHeight(kDiameter);
}

void HelpTimelineMarker::setNumber(int number) {
    m_number = number;
    update();
}

void HelpTimelineMarker::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

void HelpTimelineMarker::setLast(bool last) {
    m_last = last;
    update();
}

QSize HelpTimelineMarker::sizeHint() const {
    // The circle starts at offset 1 and its pen is 2 pixels wide, so 2 extra pixels of width keep
    // the outline inside the widget.
    return {kDiameter + 2, kDiameter};
}

void HelpTimelineMarker::paintEvent(QPaintEvent*) {
    const ThemeColors& c = theme::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1, 1, kDiameter, kDiameter);
    if (!m_last) {
        p.setPen(QPen(c.border, 2));
        p.drawLine(QPointF(circle.center().x(), circle.bottom() + 3), QPointF(circle.center().x(), height()));
    }
    p.setPen(QPen(c.accent, 2));
    p.setBrush(m_number > 0 ? c.accent : c.surface);
    p.drawEllipse(circle);
    if (m_number > 0) {
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.accentText);
        p.drawText(circle, Qt::AlignCenter, QString::number(m_number));
    } else if (!m_icon.isEmpty()) {
        const QPixmap pm = icons::pixmap(m_icon, c.accent, kIconSize, devicePixelRatioF());
        // Centers the 16-pixel icon: the circle's center at 16,16 minus 8 gives a top-left corner
        // of 8,8.
        const QPointF at = circle.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0);
        p.drawPixmap(at, pm);
    }
}

} // namespace taktora
