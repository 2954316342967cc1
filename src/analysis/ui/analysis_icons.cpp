/*
 * Draws each glyph as stroked outlines on a grid 16 units wide, scaled to the requested size. It
 * packs the drawing into an icon that holds pixmaps at device pixel ratios 1 and 2, so the icon
 * stays sharp on high-density screens.
 */
#include "analysis/ui/analysis_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace taktora::analysis::glyphs {
namespace {

void draw(QPainter& p, Glyph glyph, qreal s) {
    // One unit is a sixteenth of the logical icon size: at size 16 a unit is one pixel, and at
    // size 24 it is 1.5.
    const qreal u = s / 16.0;
    switch (glyph) {
    case Glyph::Chart:
        p.drawLine(QPointF(2 * u, 14 * u), QPointF(14 * u, 14 * u));
        p.drawLine(QPointF(4 * u, 12 * u), QPointF(4 * u, 8 * u));
        p.drawLine(QPointF(8 * u, 12 * u), QPointF(8 * u, 3 * u));
        p.drawLine(QPointF(12 * u, 12 * u), QPointF(12 * u, 6 * u));
        break;
    case Glyph::List:
        for (int i = 0; i < 3; ++i) {
            const qreal y = (4 + 4 * i) * u;
            p.drawPoint(QPointF(2.5 * u, y));
            p.drawLine(QPointF(5.5 * u, y), QPointF(14 * u, y));
        }
        break;
    case Glyph::EyeOff: {
        QPainterPath eye;
        eye.moveTo(1.5 * u, 8 * u);
        eye.quadTo(8 * u, 1 * u, 14.5 * u, 8 * u);
        eye.quadTo(8 * u, 15 * u, 1.5 * u, 8 * u);
        p.drawPath(eye);
        p.drawEllipse(QPointF(8 * u, 8 * u), 2.2 * u, 2.2 * u);
        // The diagonal stroke crosses out the eye, from lower left to upper right.
        p.drawLine(QPointF(2.5 * u, 14 * u), QPointF(13.5 * u, 2 * u));
        break;
    }
    case Glyph::Plus:
        p.drawLine(QPointF(8 * u, 3 * u), QPointF(8 * u, 13 * u));
        p.drawLine(QPointF(3 * u, 8 * u), QPointF(13 * u, 8 * u));
        break;
    case Glyph::HalfWidth:
        p.drawRoundedRect(QRectF(1.5 * u, 3.5 * u, 6 * u, 9 * u), 1.5 * u, 1.5 * u);
        p.drawRoundedRect(QRectF(9.5 * u, 3.5 * u, 5 * u, 9 * u), 1.5 * u, 1.5 * u);
        break;
    case Glyph::FullWidth:
        p.drawRoundedRect(QRectF(1.5 * u, 3.5 * u, 13 * u, 9 * u), 1.5 * u, 1.5 * u);
        break;
    }
}

} // namespace

QIcon icon(Glyph glyph, const QColor& color, int size) {
    QIcon out;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pm(int(size * ratio), int(size * ratio));
        // The pixmap has size×ratio device pixels but is painted in logical coordinates, so draw
        // gets the logical size and the same drawing fills both pixmaps. At size 16 and ratio 2
        // the pixmap is 32×32 pixels.
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With no brush, closed shapes such as the eye and the rounded rectangles are drawn as
        // outlines only.
        p.setBrush(Qt::NoBrush);
        draw(p, glyph, size);
        out.addPixmap(pm);
    }
    return out;
}

} // namespace taktora::analysis::glyphs
