/*
 * Draws the line symbols used for block types, the flow section and session links. Each painter
 * function first maps a 24 x 24 grid onto the target rectangle with `onGrid()`, then strokes fixed
 * grid coordinates. `paintBlockIcon` chooses the drawing by type key and falls back to a diamond
 * for any key it does not list. Each paint function wraps its work in save and restore, so the
 * grid transform and pen changes do not leak to the caller. `iconFrom()` renders the same drawing
 * into transparent pixmaps at 1x, 2x and the application's pixel ratio and gathers them into one
 * QIcon.
 */
#include "workflow/ui/block_icons.h"

#include <cmath>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace taktora::workflow {
namespace {

// Drawings are made on a 24 x 24 grid and scaled into the rectangle.
void onGrid(QPainter& p, const QRectF& rect, const QColor& color) {
    // The grid is scaled by the shorter side and centred. For example, a 48 x 36 rectangle at the
    // origin gives a scale of 1.5 and a translation of (24,18) − (18,18) = (6,0), so the drawing
    // fills the height and is centred across.
    const double scale = std::min(rect.width(), rect.height()) / 24.0;
    p.translate(rect.center() - QPointF(12 * scale, 12 * scale));
    p.scale(scale, scale);
    // The pen width is given in grid units, so it scales with the drawing; at a scale of 1.5 a
    // stroke is 3 px wide.
    QPen pen(color, 2.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing);
}

void gear(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 3, 3);
    p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
    // Eight spokes, 45° apart, run from the rim at radius 6.5 out to 9.5.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                   QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)));
    }
}

void cube(QPainter& p) {
    p.drawPolygon(QPolygonF({{12, 3}, {20, 7.5}, {20, 16.5}, {12, 21}, {4, 16.5}, {4, 7.5}}));
    p.drawPolyline(QPolygonF({{4, 7.5}, {12, 12}, {20, 7.5}}));
    p.drawLine(QPointF(12, 12), QPointF(12, 21));
}

void inventory(QPainter& p) {
    p.drawPolygon(QPolygonF({{12, 3.5}, {21, 20}, {3, 20}}));
    p.drawLine(QPointF(12, 10), QPointF(12, 16));
}

void truck(QPainter& p) {
    p.drawRect(QRectF(2.5, 6, 11, 10));
    p.drawPolyline(QPolygonF({{13.5, 9}, {18, 9}, {21.5, 12.5}, {21.5, 16}, {13.5, 16}}));
    // The brush is set only after the outlines are drawn, so just the two wheels are filled; the
    // restore in the caller resets it.
    p.setBrush(p.pen().color());
    p.drawEllipse(QPointF(7, 18), 1.8, 1.8);
    p.drawEllipse(QPointF(17.5, 18), 1.8, 1.8);
}

void clock(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawPolyline(QPolygonF({{12, 6.5}, {12, 12}, {15.5, 14}}));
}

void magnifier(QPainter& p) {
    p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
    p.drawLine(QPointF(15.2, 15.2), QPointF(21, 21));
}

void changeover(QPainter& p) {
    QPainterPath upper;
    // Two 160° arcs on the same circle, starting at 20° and 200°, leave 20° gaps at 0° and 180°.
    // The polylines below draw arrowheads at those gaps.
    upper.arcMoveTo(QRectF(4, 4, 16, 16), 20);
    upper.arcTo(QRectF(4, 4, 16, 16), 20, 160);
    QPainterPath lower;
    lower.arcMoveTo(QRectF(4, 4, 16, 16), 200);
    lower.arcTo(QRectF(4, 4, 16, 16), 200, 160);
    p.drawPath(upper);
    p.drawPath(lower);
    p.drawPolyline(QPolygonF({{3.5, 8.5}, {4.3, 12.5}, {8, 11}}));
    p.drawPolyline(QPolygonF({{20.5, 15.5}, {19.7, 11.5}, {16, 13}}));
}

void diamond(QPainter& p) {
    p.drawPolygon(QPolygonF({{12, 3}, {21, 12}, {12, 21}, {3, 12}}));
    p.drawEllipse(QPointF(12, 12), 1.5, 1.5);
}

QIcon iconFrom(const std::function<void(QPainter&, const QRectF&)>& paint, int size) {
    QIcon icon;
    // The pixel ratio is read only when the application is a QGuiApplication; otherwise 1.0 is
    // used.
    const qreal ratio =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qApp->devicePixelRatio() : 1.0;
    // Size 18 at a ratio of 1.5 gives a 27 x 27 pixmap tagged with a ratio of 1.5, so it is drawn
    // at 18 logical pixels.
    for (qreal dpr : {1.0, 2.0, ratio}) {
        QPixmap pm(qRound(size * dpr), qRound(size * dpr));
        // A transparent fill leaves only the strokes visible on any background.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(p, QRectF(0, 0, size * dpr, size * dpr));
        p.end();
        pm.setDevicePixelRatio(dpr);
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

void paintBlockIcon(QPainter& painter, const QString& type, const QRectF& rect, const QColor& color) {
    painter.save();
    onGrid(painter, rect, color);
    if (type == QLatin1String("process"))
        gear(painter);
    else if (type == QLatin1String("assembly"))
        cube(painter);
    else if (type == QLatin1String("storage"))
        inventory(painter);
    else if (type == QLatin1String("transport"))
        truck(painter);
    else if (type == QLatin1String("idleTime"))
        clock(painter);
    else if (type == QLatin1String("inspection"))
        magnifier(painter);
    else if (type == QLatin1String("setup"))
        changeover(painter);
    else
        diamond(painter);
    painter.restore();
}

QIcon blockIcon(const QString& type, const QColor& color, int size) {
    // The lambda holds references to `type` and `color`; it is only called inside `iconFrom()`,
    // before this function returns.
    return iconFrom([&](QPainter& p, const QRectF& r) { paintBlockIcon(p, type, r, color); }, size);
}

void paintFlowIcon(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.save();
    onGrid(painter, rect, color);
    painter.drawRoundedRect(QRectF(2, 3, 7, 6), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(15, 3, 7, 6), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(8.5, 15, 7, 6), 1.5, 1.5);
    painter.drawLine(QPointF(9, 6), QPointF(15, 6));
    painter.drawPolyline(QPolygonF({{18.5, 9}, {18.5, 12}, {12, 12}, {12, 15}}));
    painter.restore();
}

QIcon flowIcon(const QColor& color, int size) {
    return iconFrom([&](QPainter& p, const QRectF& r) { paintFlowIcon(p, r, color); }, size);
}

void paintLinkIcon(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.save();
    onGrid(painter, rect, color);
    // Two 11 x 7 pill shapes overlap by 3 grid units to form the links of a chain.
    painter.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 3.5, 3.5);
    painter.drawRoundedRect(QRectF(10.5, 8.5, 11, 7), 3.5, 3.5);
    painter.restore();
}

} // namespace taktora::workflow
