#pragma once
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

// Geometry of the value stream canvas. Block positions are the centres of
// their cards as fractions (0 to 1) of the canvas width and height.
namespace taktora::workflow {

inline constexpr double kMinFraction = 0.05;
inline constexpr double kMaxFraction = 0.95;
inline constexpr double kCardWidth = 170;

// 80 px per block plus 120, at least 320 and at most 500.
int canvasHeight(int blockCount);

// The narrowest canvas on which the automatic grid leaves room for an arrow
// between two cards side by side; a narrower window scrolls.
int minimumCanvasWidth(int blockCount);

// Where block `index` (0-based, in sort order) of `count` unplaced blocks goes:
// a grid of ceil(sqrt(count)) columns and as many rows as needed, each block in
// the middle of its cell.
QPointF gridPosition(int index, int count);

double clampFraction(double value);
QPointF clampPosition(const QPointF& fraction);

// The centre of a dragged card: (pointer - canvas origin - grab offset) / canvas
// size, each coordinate kept within 0.05 to 0.95.
QPointF dragPosition(const QPointF& pointer, const QPointF& origin, const QPointF& offset,
                     const QSizeF& size);

struct ArrowGeometry {
    bool visible = false; // false for a line shorter than 1 px
    QLineF line;          // ends at the tip of the head
    QPolygonF head;       // 8 px long, 6 px wide
    QPointF middle;       // where the insert button sits
    QPointF labelAnchor;  // 6 px above the middle: the bottom centre of the label
};

// The arrow from `source` to `target`: the line between the two centres, cut
// where it leaves each card (so that the head stays in view) and shortened by
// 8 px at both ends. Empty rectangles give the plain centre-to-centre line.
ArrowGeometry arrowGeometry(const QRectF& source, const QRectF& target);

} // namespace taktora::workflow
