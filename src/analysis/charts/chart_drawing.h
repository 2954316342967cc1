#pragma once
#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// A chart as a list of drawable items in logical coordinates. Renderers
// compute it without any widget; one painter function draws it on screen,
// into an image or onto a PDF page.
namespace taktora::charts {

enum class ItemKind { Rect, Line, Path, Circle, Text };
enum class TextAnchor { Start, Middle, End };

struct ChartItem {
    ItemKind kind = ItemKind::Path;
    QString role; // what the item shows ("bar", "dot", "grid", "tickLabel", ...)
    QRectF rect;  // Rect; Circle: its bounding box
    QLineF line;
    QPainterPath path;
    QColor fill;   // invalid: no fill
    QColor stroke; // invalid: no outline
    double strokeWidth = 0;
    double opacity = 1;     // whole item
    double fillOpacity = 1; // fill only
    double cornerRadius = 0;
    QVector<qreal> dash; // dash and gap lengths in logical units; empty: solid
    bool roundCap = false;
    // Text: drawn with its baseline at `anchor`, aligned by `align`, turned by `rotation` degrees.
    QString text;
    QPointF anchor;
    TextAnchor align = TextAnchor::Start;
    double fontSize = 11;
    bool bold = false;
    bool mono = false;
    double rotation = 0;
};

struct ChartDrawing {
    QRectF viewBox; // the logical area to show; its aspect ratio is kept
    std::vector<ChartItem> items;
    QStringList summary; // plain text of the values, for assistive technology

    bool isEmpty() const { return items.empty(); }
    std::vector<const ChartItem*> withRole(const QString& role) const;
};

// Builders for the common items.
ChartItem rectItem(const QString& role, const QRectF& rect, const QColor& fill, double opacity = 1,
                   double radius = 0);
ChartItem lineItem(const QString& role, const QLineF& line, const QColor& stroke, double width,
                   QVector<qreal> dash = {});
ChartItem circleItem(const QString& role, const QPointF& centre, double r, const QColor& fill,
                     const QColor& stroke = {}, double strokeWidth = 0);
ChartItem pathItem(const QString& role, const QPainterPath& path, const QColor& fill, const QColor& stroke,
                   double strokeWidth);
ChartItem textItem(const QString& role, const QString& text, const QPointF& anchor, TextAnchor align,
                   double size, const QColor& color, bool bold = false);

// `text` cut to `limit` characters followed by "…" when longer.
QString cutLabel(const QString& text, int limit);

} // namespace taktora::charts
