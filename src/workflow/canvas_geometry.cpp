/*
 * Turns block counts and card rectangles into canvas sizes, grid places and arrow shapes.
 * Positions are fractions of the canvas: gridPosition spreads unplaced blocks over a near-square
 * grid, and dragPosition turns a pointer in pixels back into a clamped fraction. arrowGeometry
 * cuts the centre-to-centre line where it leaves each card and adds a head. Every function here is
 * pure and shares only the constants below.
 */
#include "workflow/canvas_geometry.h"

#include <algorithm>
#include <cmath>

namespace taktora::workflow {
namespace {

constexpr double kEndGap = 8;
constexpr double kHeadLength = 8;
constexpr double kHeadWidth = 6;
constexpr double kLabelGap = 6;
// Room between two cards of the grid for an arrow with its head and insert button.
constexpr double kColumnGap = 56;

// The share of `d` after which a ray from the centre of `rect` leaves it.
double exitShare(const QRectF& rect, const QPointF& d) {
    // Starting at infinity lets either axis lower the share. A direction of zero on both axes
    // gives 0, so the line starts at the centre. Example: a card 170 wide and d = (200, 0) give 85
    // / 200 = 0.425.
    double share = INFINITY;
    if (d.x() != 0)
        share = std::min(share, rect.width() / 2 / std::abs(d.x()));
    if (d.y() != 0)
        share = std::min(share, rect.height() / 2 / std::abs(d.y()));
    return std::isinf(share) ? 0 : share;
}

} // namespace

int canvasHeight(int blockCount) {
    // Example: 3 blocks give 360. 1 block gives 200, which is raised to 320. 6 blocks give 600,
    // which is capped at 500.
    return std::clamp(80 * blockCount + 120, 320, 500);
}

namespace {
int gridColumns(int count) {
    // Example: 5 blocks give ceil(2.24) = 3 columns. 0 blocks still give 1 column, so gridPosition
    // never divides by zero.
    return std::max(1, int(std::ceil(std::sqrt(double(count)))));
}
} // namespace

int minimumCanvasWidth(int blockCount) {
    // Each column takes a card plus the arrow gap (226 px), so 4 blocks in 2 columns need 452 px.
    return gridColumns(blockCount) * int(kCardWidth + kColumnGap);
}

QPointF gridPosition(int index, int count) {
    const int columns = gridColumns(count);
    // Example: 5 blocks in 3 columns give 2 rows. Index 4 lands in column 1, row 1, which is (0.5,
    // 0.75).
    const int rows = std::max(1, (count + columns - 1) / columns);
    return {((index % columns) + 0.5) / columns, (index / columns + 0.5) / rows};
}

double clampFraction(double value) {
    return std::clamp(value, kMinFraction, kMaxFraction);
}

QPointF clampPosition(const QPointF& f) {
    return {clampFraction(f.x()), clampFraction(f.y())};
}

QPointF dragPosition(const QPointF& pointer, const QPointF& origin, const QPointF& offset,
                     const QSizeF& size) {
    const QPointF centre = pointer - origin - offset;
    // A canvas of zero size is treated as 1 px, so the division below never divides by zero.
    const double w = std::max(1.0, size.width());
    const double h = std::max(1.0, size.height());
    return clampPosition({centre.x() / w, centre.y() / h});
}

ArrowGeometry arrowGeometry(const QRectF& source, const QRectF& target) {
    ArrowGeometry a;
    const QPointF from = source.center();
    const QPointF to = target.center();
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return a;
    const double startShare = exitShare(source, d);
    const double endShare = exitShare(target, d);
    // This is what is left after cutting both card halves and the two 8 px gaps. Example: two
    // cards 170 wide with centres 300 apart horizontally give 300 - 85 - 85 - 16 = 114.
    const double visibleLength = length * (1 - startShare - endShare) - 2 * kEndGap;
    // Cards that overlap or nearly touch leave under 1 px, and the arrow stays hidden.
    if (visibleLength < 1)
        return a;
    const QPointF unit = d / length;
    const QPointF start = from + d * startShare + unit * kEndGap;
    const QPointF end = to - d * endShare - unit * kEndGap;
    a.visible = true;
    a.line = QLineF(start, end);
    // The normal is perpendicular to the line. The head's base lies 8 px back from the tip, with
    // its corners 3 px to either side.
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = end - unit * kHeadLength;
    a.head = QPolygonF({end, base + normal * (kHeadWidth / 2), base - normal * (kHeadWidth / 2)});
    a.middle = (start + end) / 2;
    a.labelAnchor = a.middle - QPointF(0, kLabelGap);
    return a;
}

} // namespace taktora::workflow
