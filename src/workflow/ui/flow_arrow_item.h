#pragma once
#include "store/records.h"
#include "workflow/canvas_geometry.h"

#include <optional>
#include <QFont>
#include <QGraphicsItem>

namespace taktora::workflow {

class CanvasButtonItem;

// One arrow between two cards, with its label and the insert button at its middle.
class FlowArrowItem : public QGraphicsItem {
public:
    FlowArrowItem(Id source, Id target, std::optional<QString> label, const QFont& font);

    Id source() const { return m_source; }
    Id target() const { return m_target; }
    // The two cards' outlines in scene coordinates.
    void place(const QRectF& source, const QRectF& target);
    void setFont(const QFont& font);
    CanvasButtonItem* insertButton() const { return m_insert; }
    void setButtonAllowed(bool allowed);
    const ArrowGeometry& geometry() const { return m_geometry; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Id m_source;
    Id m_target;
    std::optional<QString> m_label;
    QFont m_font;
    ArrowGeometry m_geometry;
    QRectF m_bounds;
    CanvasButtonItem* m_insert = nullptr;
    bool m_buttonAllowed = true;
};

} // namespace taktora::workflow
