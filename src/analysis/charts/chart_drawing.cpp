/*
 * Implements the role lookup on ChartDrawing and the item builders that every renderer uses to
 * fill a drawing's item list.
 */
#include "analysis/charts/chart_drawing.h"

namespace taktora::charts {

// Matches keep the order of items. The pointers aim into items, so they are only valid until items
// grows, because push_back may reallocate.
std::vector<const ChartItem*> ChartDrawing::withRole(const QString& role) const {
    std::vector<const ChartItem*> out;
    for (const auto& item : items)
        if (item.role == role)
            out.push_back(&item);
    return out;
}

ChartItem rectItem(const QString& role, const QRectF& rect, const QColor& fill, double opacity,
                   double radius) {
    // Each builder sets kind, role and only the fields its kind uses; every other field keeps its
    // default, such as opacity 1 and no dash.
    ChartItem it;
    it.kind = ItemKind::Rect;
    it.role = role;
    it.rect = rect;
    it.fill = fill;
    it.opacity = opacity;
    it.cornerRadius = radius;
    return it;
}

ChartItem lineItem(const QString& role, const QLineF& line, const QColor& stroke, double width,
                   QVector<qreal> dash) {
    ChartItem it;
    it.kind = ItemKind::Line;
    it.role = role;
    it.line = line;
    it.stroke = stroke;
    it.strokeWidth = width;
    it.dash = std::move(dash);
    return it;
}

ChartItem circleItem(const QString& role, const QPointF& c, double r, const QColor& fill,
                     const QColor& stroke, double strokeWidth) {
    ChartItem it;
    it.kind = ItemKind::Circle;
    it.role = role;
    // A circle is stored as its bounding box: centre (10, 10) with r 3 gives the rectangle 7, 7, 6
    // × 6.
    it.rect = QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
    it.fill = fill;
    it.stroke = stroke;
    it.strokeWidth = strokeWidth;
    return it;
}

ChartItem pathItem(const QString& role, const QPainterPath& path, const QColor& fill, const QColor& stroke,
                   double strokeWidth) {
    ChartItem it;
    it.kind = ItemKind::Path;
    it.role = role;
    it.path = path;
    it.fill = fill;
    it.stroke = stroke;
    it.strokeWidth = strokeWidth;
    return it;
}

ChartItem textItem(const QString& role, const QString& text, const QPointF& anchor, TextAnchor align,
                   double size, const QColor& color, bool bold) {
    ChartItem it;
    it.kind = ItemKind::Text;
    it.role = role;
    it.text = text;
    it.anchor = anchor;
    it.align = align;
    it.fontSize = size;
    // Text colour goes into fill, which the painter uses as the pen for text.
    it.fill = color;
    it.bold = bold;
    return it;
}

QString cutLabel(const QString& text, int limit) {
    // With limit 5, "Kompressor" becomes "Kompr…", six characters in all. Length counts QString
    // UTF-16 units.
    return text.size() > limit ? text.left(limit) + QStringLiteral("…") : text;
}

} // namespace taktora::charts
