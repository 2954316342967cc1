/*
 * Tests the canvas maths as pure functions, together with CanvasState, which holds block positions
 * and the drag in progress. Positions are fractions of the canvas size. Blocks without a stored
 * position are placed on a grid whose column count is the ceiling of the square root of the block
 * count, and the grid also sets the minimum canvas width. Dragging and nudging keep fractions
 * between 0.05 and 0.95. CanvasState.sync places only blocks it does not know yet, and a drag runs
 * beginDrag → dragTo → endDrag.
 */
#include "store/workflow_records.h"
#include "workflow/canvas_geometry.h"
#include "workflow/canvas_state.h"

#include <cmath>
#include <gtest/gtest.h>

namespace taktora::workflow {
namespace {

// Makes n blocks with ids 100, 101, … and sort order 0, 1, …, none of them with a stored position.
std::vector<FlowBlock> blocks(int n) {
    std::vector<FlowBlock> out;
    for (int i = 0; i < n; ++i) {
        FlowBlock b;
        b.id = 100 + i;
        b.sortOrder = i;
        out.push_back(b);
    }
    return out;
}

// Allows a 1e-9 difference per axis, because positions come out of floating-point division.
void expectNear(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// Height is 320 for up to two blocks, then 360 and 440, and stays at 500 from five blocks on.
// Width is 226 per grid column: 8 blocks need ceil(√8) = 3 columns and 200 blocks need ceil(√200)
// = 15.
TEST(CanvasGeometry, HeightGrowsWithTheBlocksWithinItsLimits) {
    const std::pair<int, int> cases[] = {{0, 320}, {1, 320}, {2, 320}, {3, 360},
                                         {4, 440}, {5, 500}, {10, 500}};
    for (const auto& [count, height] : cases)
        EXPECT_EQ(canvasHeight(count), height) << count;
    // Wide enough for the grid's columns with an arrow between two cards.
    EXPECT_EQ(minimumCanvasWidth(1), 226);
    EXPECT_EQ(minimumCanvasWidth(8), 3 * 226);
    EXPECT_EQ(minimumCanvasWidth(200), 15 * 226);
}

// Each cell centre is ((column + 0.5) / columns, (row + 0.5) / rows). With 10 blocks there are 4
// columns and 3 rows, so block 9 is in column 1, row 2, at (1.5/4, 2.5/3) = (0.375, 5/6).
TEST(CanvasGeometry, UnplacedBlocksFillAGrid) {
    // Five blocks: three columns, two rows.
    expectNear(gridPosition(0, 5), {1.0 / 6, 0.25});
    expectNear(gridPosition(2, 5), {5.0 / 6, 0.25});
    expectNear(gridPosition(3, 5), {1.0 / 6, 0.75});
    expectNear(gridPosition(4, 5), {0.5, 0.75});
    expectNear(gridPosition(0, 1), {0.5, 0.5});
    expectNear(gridPosition(3, 4), {0.75, 0.75});
    expectNear(gridPosition(9, 10), {0.375, 5.0 / 6});
}

// Both offset arguments are subtracted from the point before dividing by the size: (530 − 30) /
// 1000 = 0.5 and (210 − 10) / 400 = 0.5. Results are clamped to the range 0.05 to 0.95.
TEST(CanvasGeometry, DraggingStopsAtTheEdges) {
    const QSizeF size(1000, 400);
    expectNear(dragPosition({500, 200}, {0, 0}, {0, 0}, size), {0.5, 0.5});
    expectNear(dragPosition({530, 210}, {0, 0}, {30, 10}, size), {0.5, 0.5});
    expectNear(dragPosition({-200, 900}, {0, 0}, {0, 0}, size), {0.05, 0.95});
    expectNear(dragPosition({5000, -10}, {0, 0}, {0, 0}, size), {0.95, 0.05});
    expectNear(dragPosition({600, 300}, {100, 100}, {0, 0}, size), {0.5, 0.5});
}

// The label anchor sits 6 px above the middle of the line. The arrowhead has its tip at the line
// end and its base 8 px back, 3 px to each side.
TEST(CanvasGeometry, ArrowsEndOutsideTheCardsWithTheirHeadAtTheTarget) {
    // Centre to centre, 200 px apart; no card: shortened by 8 px at both ends.
    ArrowGeometry plain = arrowGeometry(QRectF(100, 100, 0, 0), QRectF(300, 100, 0, 0));
    ASSERT_TRUE(plain.visible);
    EXPECT_EQ(plain.line, QLineF(108, 100, 292, 100));
    expectNear(plain.middle, {200, 100});
    expectNear(plain.labelAnchor, {200, 94});
    ASSERT_EQ(plain.head.size(), 3);
    expectNear(plain.head[0], {292, 100});
    expectNear(plain.head[1], {284, 103});
    expectNear(plain.head[2], {284, 97});

    // Cards 170 wide: the line starts and ends 8 px beyond their sides.
    ArrowGeometry cards = arrowGeometry(QRectF(15, 60, 170, 80), QRectF(415, 60, 170, 80));
    ASSERT_TRUE(cards.visible);
    EXPECT_EQ(cards.line, QLineF(193, 100, 407, 100));

    // Touching or overlapping cards, or a line under 1 px, draw nothing.
    EXPECT_FALSE(arrowGeometry(QRectF(0, 0, 170, 80), QRectF(100, 0, 170, 80)).visible);
    // With 8 px cut from each end, points 16.5 px apart leave a 0.5 px line, which is not drawn.
    // Points 17.5 px apart leave 1.5 px, which is.
    EXPECT_FALSE(arrowGeometry(QRectF(0, 0, 0, 0), QRectF(16.5, 0, 0, 0)).visible);
    EXPECT_TRUE(arrowGeometry(QRectF(0, 0, 0, 0), QRectF(17.5, 0, 0, 0)).visible);
}

// Block 101 keeps its stored (0.2, 0.9). The others take the grid cell of their index among all
// five. sync reports true when the positions changed and false when repeating it changes nothing.
TEST(CanvasState, BlocksArePlacedOnceAndKeepTheirPlace) {
    CanvasState state;
    auto list = blocks(5);
    list[1].posX = 0.2;
    list[1].posY = 0.9;
    EXPECT_TRUE(state.sync(list));
    expectNear(*state.position(100), {1.0 / 6, 0.25});
    expectNear(*state.position(101), {0.2, 0.9});
    expectNear(*state.position(103), {1.0 / 6, 0.75});

    // More blocks do not move those already placed; a block gone loses its place.
    auto more = blocks(10);
    // Removing index 4 drops block 104. Block 109 is now the ninth of nine, so it gets grid cell 8
    // of 9.
    more.erase(more.begin() + 4);
    EXPECT_TRUE(state.sync(more));
    expectNear(*state.position(100), {1.0 / 6, 0.25});
    EXPECT_FALSE(state.position(104));
    expectNear(*state.position(109), gridPosition(8, 9));
    EXPECT_FALSE(state.sync(more));
}

// The grab 20 px right of the centre is kept: (620 − 20) / 800 = 0.75 and 300 / 400 = 0.75. Ending
// a drag that never moved returns nothing. After endDrag no block counts as being dragged.
TEST(CanvasState, DragKeepsTheGrabOffsetAndReportsOnlyRealMoves) {
    CanvasState state;
    state.sync(blocks(1));
    const QSizeF size(800, 400);
    // The card centre is at (400, 200); grabbed 20 px right of it.
    state.beginDrag(100, {420, 200}, size);
    EXPECT_FALSE(state.endDrag()) << "a click stores nothing";

    state.beginDrag(100, {420, 200}, size);
    EXPECT_EQ(state.dragged(), 100);
    expectNear(*state.dragTo({620, 300}, size), {0.75, 0.75});
    expectNear(*state.dragTo({5000, 5000}, size), {0.95, 0.95});
    const auto stored = state.endDrag();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->first, 100);
    expectNear(stored->second, {0.95, 0.95});
    EXPECT_FALSE(state.dragged());

    // A nudge adds the delta and clamps: 0.95 + 0.02 stays at 0.95, and 0.95 − 0.5 gives 0.45. An
    // id that is not on the canvas yields no position.
    expectNear(*state.nudge(100, {0.02, -0.5}), {0.95, 0.45});
    EXPECT_FALSE(state.nudge(555, {0.1, 0.1}));
}

} // namespace
} // namespace taktora::workflow
