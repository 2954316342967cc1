/*
 * Draws a small round button on the canvas, with a glyph drawn by a callback, and emits `clicked`
 * on a left-button release. Hovering switches the outline, fill and glyph colours, and paints
 * again. The press is accepted so that the item also receives the matching release. The plus,
 * pencil and trash glyphs are static painters that stroke on a 24-unit grid.
 */
#include "workflow/ui/canvas_button_item.h"

#include "app/theme.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace taktora::workflow {
namespace {

void strokeOnGrid(QPainter& p, const QRectF& r, const QColor& c) {
    // Only the width sets the scale, so the glyph rectangle is expected to be square.
    const double scale = r.width() / 24.0;
    p.translate(r.topLeft());
    p.scale(scale, scale);
    QPen pen(c, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

} // namespace

CanvasButtonItem::CanvasButtonItem(double diameter, Glyph glyph, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_diameter(diameter), m_glyph(std::move(glyph)) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

QRectF CanvasButtonItem::boundingRect() const {
    // One extra unit on each side makes room for the 1 px outline; a diameter of 20 gives a box
    // from −11 to 11.
    const double r = m_diameter / 2 + 1;
    return QRectF(-r, -r, 2 * r, 2 * r);
}

void CanvasButtonItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const ThemeColors& c = theme::colors();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(m_hover ? c.accent : c.border, 1));
    p->setBrush(m_hover ? c.surfaceAlt : c.surface);
    const double r = m_diameter / 2;
    p->drawEllipse(QPointF(0, 0), r, r);
    // The glyph square is 62% of the diameter; with a diameter of 20 it is 12.4 units wide and
    // centred.
    const double g = m_diameter * 0.62;
    // Glyphs translate and scale the painter, so save and restore keep that out of the rest of the
    // item's painting.
    p->save();
    m_glyph(*p, QRectF(-g / 2, -g / 2, g, g), m_hover ? c.accent : c.text);
    p->restore();
}

void CanvasButtonItem::plusGlyph(QPainter& p, const QRectF& r, const QColor& c) {
    strokeOnGrid(p, r, c);
    p.drawLine(QPointF(12, 5), QPointF(12, 19));
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
}

void CanvasButtonItem::pencilGlyph(QPainter& p, const QRectF& r, const QColor& c) {
    strokeOnGrid(p, r, c);
    p.drawPolygon(QPolygonF({{16.5, 3.5}, {20.5, 7.5}, {8, 20}, {3.5, 20.5}, {4, 16}}));
}

void CanvasButtonItem::trashGlyph(QPainter& p, const QRectF& r, const QColor& c) {
    strokeOnGrid(p, r, c);
    p.drawLine(QPointF(4, 7), QPointF(20, 7));
    p.drawPolyline(QPolygonF({{6, 7}, {7, 20}, {17, 20}, {18, 7}}));
    p.drawPolyline(QPolygonF({{9, 7}, {9, 4}, {15, 4}, {15, 7}}));
}

void CanvasButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    m_hover = true;
    update();
}

void CanvasButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    m_hover = false;
    update();
}

void CanvasButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting the press makes this item receive the release that follows.
    event->accept();
}

void CanvasButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // The release counts when it falls inside the bounding square, so a press that is dragged off
    // the button emits nothing.
    if (boundingRect().contains(event->pos()))
        Q_EMIT clicked();
}

} // namespace taktora::workflow
