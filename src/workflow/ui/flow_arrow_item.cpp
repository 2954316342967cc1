/*
 * Draws one arrow between two cards. place takes both card outlines in scene coordinates, gets the
 * line, head, middle point and label anchor from arrowGeometry, and caches a bounding rectangle
 * that covers them. paint draws only from that cached geometry, so place must run before the arrow
 * shows anything. The child insert button sits at the middle and is visible only while the
 * geometry is visible and buttons are allowed; FlowCanvas turns them off during export.
 */
#include "workflow/ui/flow_arrow_item.h"

#include "app/theme.h"
#include "workflow/ui/canvas_button_item.h"

#include <QFontMetricsF>
#include <QPainter>

namespace taktora::workflow {
namespace {

// Slate; a shade lighter on the dark canvas so that the line stays visible.
QColor arrowColor() {
    return theme::isDark() ? QColor(0x64, 0x74, 0x8b) : QColor(0x47, 0x55, 0x69);
}
// Diameter of the insert button, in scene units.
constexpr double kInsertButton = 20;

} // namespace

FlowArrowItem::FlowArrowItem(Id source, Id target, std::optional<QString> label, const QFont& font)
    : m_source(source), m_target(target), m_label(std::move(label)) {
    setZValue(0);
    // The button is a child item, so it is deleted together with the arrow.
    m_insert = new CanvasButtonItem(kInsertButton, &CanvasButtonItem::plusGlyph, this);
    setFont(font);
}

void FlowArrowItem::setFont(const QFont& font) {
    m_font = font;
    // The label uses 80% of the view's font; for example, a 10 pt font gives an 8 pt label.
    m_font.setPointSizeF(font.pointSizeF() * 0.8);
    update();
}

void FlowArrowItem::setButtonAllowed(bool allowed) {
    m_buttonAllowed = allowed;
    m_insert->setVisible(allowed && m_geometry.visible);
}

void FlowArrowItem::place(const QRectF& source, const QRectF& target) {
    // The bounding rectangle is about to change, so the scene must be told before m_bounds is
    // replaced.
    prepareGeometryChange();
    m_geometry = arrowGeometry(source, target);
    m_insert->setVisible(m_buttonAllowed && m_geometry.visible);
    if (!m_geometry.visible) {
        // An empty rectangle together with paint's early return means a hidden arrow takes no room
        // and draws nothing.
        m_bounds = QRectF();
        return;
    }
    m_insert->setPos(m_geometry.middle);
    // The box of a horizontal or vertical line is flat, so a 6-unit margin on every side keeps the
    // 1.5-wide pen and the head inside the bounds.
    m_bounds = QRectF(m_geometry.line.p1(), m_geometry.line.p2()).normalized().adjusted(-6, -6, 6, 6);
    if (m_label) {
        const QFontMetricsF fm(m_font);
        const double w = fm.horizontalAdvance(*m_label);
        // This box matches where paint puts the text: it is centred on the anchor, with its bottom
        // 2 below it. For example, with w = 40, a font height of 12 and an anchor at (100, 50),
        // the box is x 78 to 122 and y 36 to 54.
        m_bounds |= QRectF(m_geometry.labelAnchor.x() - w / 2 - 2,
                           m_geometry.labelAnchor.y() - fm.height() - 2, w + 4, fm.height() + 4);
    }
}

QRectF FlowArrowItem::boundingRect() const {
    return m_bounds;
}

void FlowArrowItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_geometry.visible)
        return;
    p->setRenderHint(QPainter::Antialiasing);
    const QColor color = arrowColor();
    p->setPen(QPen(color, 1.5));
    p->drawLine(m_geometry.line);
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawPolygon(m_geometry.head);
    // An empty label draws nothing, even though place still reserved a zero-width box for it.
    if (m_label && !m_label->isEmpty()) {
        p->setFont(m_font);
        p->setPen(theme::colors().textMuted);
        const QFontMetricsF fm(m_font);
        const double w = fm.horizontalAdvance(*m_label);
        // The baseline is set at anchor.y minus the descent, so that the bottom of the text sits
        // on the anchor.
        p->drawText(QPointF(m_geometry.labelAnchor.x() - w / 2, m_geometry.labelAnchor.y() - fm.descent()),
                    *m_label);
    }
}

} // namespace taktora::workflow
