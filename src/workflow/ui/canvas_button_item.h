/*
 * Declares a round scene item of a given diameter whose face is drawn by a Glyph callback, with
 * hover state and a clicked signal. FlowArrowItem gives it plusGlyph for its insert button, and
 * FlowCanvas forwards each button's clicked to a request about one block.
 */
#pragma once
#include <functional>
#include <QGraphicsObject>

class QPainter;

namespace taktora::workflow {

// A small round button on the canvas (edit, remove, insert) with its tooltip.
class CanvasButtonItem : public QGraphicsObject {
    Q_OBJECT
public:
    using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

    // The diameter is in scene units; for example, FlowArrowItem passes 20 with
    // CanvasButtonItem::plusGlyph and makes the arrow its parent.
    CanvasButtonItem(double diameter, Glyph glyph, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Glyphs of the three buttons.
    static void plusGlyph(QPainter& p, const QRectF& r, const QColor& c);
    static void pencilGlyph(QPainter& p, const QRectF& r, const QColor& c);
    static void trashGlyph(QPainter& p, const QRectF& r, const QColor& c);

Q_SIGNALS:
    // FlowCanvas connects this signal, per item, to editRequested, removeRequested or
    // insertRequested, with the block id captured by value.
    void clicked();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    double m_diameter;
    Glyph m_glyph;
    // Set by the hover handlers, so that paint can tell a hovered button from a resting one.
    bool m_hover = false;
};

} // namespace taktora::workflow
