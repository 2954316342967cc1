/*
 * Tests the flow canvas of a workflow page through the shared UI fixture. Each test first stores a
 * workflow of blocks named "B0", "B1", … and opens the section. It then drives the canvas with
 * synthetic pointer and key events, or clicks its scene buttons. Card positions are checked as
 * fractions of the canvas size, which is the same scale the stored posX and posY use. Results are
 * also read back from the database and from the page's block form, and tests call settle() after
 * an action before reading them.
 */
#include "workflow/canvas_geometry.h"
#include "workflow/ui/block_form.h"
#include "workflow/ui/canvas_button_item.h"
#include "workflow/ui/flow_arrow_item.h"
#include "workflow/workflow_document.h"
#include "workflow_ui_fixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace taktora {
namespace {

using namespace workflow;

// Keeps the created block ids in creation order, so ids[i] is the block named "Bi" with sortOrder
// i, and tests pick blocks and arrows by that index.
class CanvasTest : public test::WorkflowUiTest {
protected:
    // A workflow of `count` blocks "B0", "B1", … without positions, opened in the section.
    FlowCanvas& openWith(int count) {
        // openWith only appends to ids and never clears it, so a test that opens twice must clear
        // ids first, as HeightFollowsTheNumberOfBlocks does.
        workflowId = createWorkflow(db, {QStringLiteral("Flow"), {}});
        for (int i = 0; i < count; ++i) {
            FlowBlock b;
            b.workflowId = workflowId;
            b.name = QStringLiteral("B%1").arg(i);
            b.sortOrder = i;
            ids.push_back(createBlock(db, b));
        }
        openSection();
        return *page().canvas();
    }
    // Divides the card's position by the canvas size, so a card at x 100 on a 1000 px wide canvas
    // gives 0.1, comparable with the stored posX.
    QPointF fractionOf(FlowCanvas& canvas, Id block) {
        const QPointF at = canvas.card(block)->pos();
        return {at.x() / canvas.canvasSize().width(), at.y() / canvas.canvasSize().height()};
    }
    // The window must be active before setFocus takes effect; an ASSERT failing here only returns
    // from this helper, not from the test.
    void focusCanvas(FlowCanvas& canvas) {
        section->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(section.get()));
        canvas.setFocus(Qt::TabFocusReason);
    }
    Id workflowId = 0;
    std::vector<Id> ids;
};

// With five unplaced blocks, ids[0] and ids[3] share x 1/6 but sit at y 0.25 and 0.75, so the
// fourth block starts a second row.
TEST_F(CanvasTest, UnplacedBlocksSitInAGrid) {
    FlowCanvas& canvas = openWith(5);
    EXPECT_NEAR(fractionOf(canvas, ids[0]).x(), 1.0 / 6, 1e-9);
    EXPECT_NEAR(fractionOf(canvas, ids[0]).y(), 0.25, 1e-9);
    EXPECT_NEAR(fractionOf(canvas, ids[3]).x(), 1.0 / 6, 1e-9);
    EXPECT_NEAR(fractionOf(canvas, ids[3]).y(), 0.75, 1e-9);
    EXPECT_EQ(canvas.canvasSize().height(), 500);
    EXPECT_EQ(canvas.canvasSize().width(), canvas.viewport()->width()) << "a wide window needs no scrolling";
    // One arrow joins each pair of neighbours in sort order, giving four for five blocks.
    EXPECT_EQ(canvas.arrows().size(), 4u);
    // The grid position is only computed for display, so posX stays empty in the store until a
    // card is moved.
    EXPECT_TRUE(readBlocks(db, workflowId)[0].posX == std::nullopt) << "placed without dragging: not stored";
}

TEST_F(CanvasTest, HeightFollowsTheNumberOfBlocks) {
    // One block gives a 320 px high canvas and ten give 500 px, and the viewport matches that
    // height in both cases, so no vertical scrolling is needed.
    for (const auto& [count, height] : {std::pair{1, 320}, std::pair{10, 500}}) {
        // openWith appends to ids, so the ids of the previous round are dropped here.
        ids.clear();
        FlowCanvas& canvas = openWith(count);
        EXPECT_EQ(canvas.canvasSize().height(), height) << count;
        EXPECT_EQ(canvas.viewport()->height(), height) << count;
    }
}

// Dragging clamps a card to the 5 % to 95 % band of the canvas on each axis, and storing the
// position adds no row to auditLog.
TEST_F(CanvasTest, DraggingBeyondTheEdgeStopsAtTheBorderAndLeavesNoAuditEntry) {
    FlowCanvas& canvas = openWith(3);
    const size_t auditBefore = db.all("auditLog").size();
    const QPointF start = canvas.card(ids[1])->pos();

    // A click stores nothing.
    test::pointer(&canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    test::pointer(&canvas, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    settle();
    EXPECT_FALSE(readBlocks(db, workflowId)[1].posX);

    // The press lands inside the card, 20 px right of and 5 px below its corner; while held the
    // card is raised to z 10, and after release it drops back to 1.
    test::pointer(&canvas, QEvent::MouseButtonPress, start + QPointF(20, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(canvas.card(ids[1])->zValue(), 10) << "the dragged card lies above the others";
    // A pointer far beyond the left and bottom edges pins the card at x 0.05 and y 0.95.
    test::pointer(&canvas, QEvent::MouseMove, QPointF(-400, 2000), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(fractionOf(canvas, ids[1]).x(), 0.05, 1e-9);
    EXPECT_NEAR(fractionOf(canvas, ids[1]).y(), 0.95, 1e-9);
    // Crossing to beyond the right and top edges flips the clamp, and the released card is stored
    // exactly at 0.95 and 0.05.
    test::pointer(&canvas, QEvent::MouseMove, QPointF(5000, -300), Qt::NoButton, Qt::LeftButton);
    test::pointer(&canvas, QEvent::MouseButtonRelease, QPointF(5000, -300), Qt::LeftButton, Qt::NoButton);
    settle();
    const FlowBlock moved = readBlocks(db, workflowId)[1];
    EXPECT_EQ(moved.posX, 0.95);
    EXPECT_EQ(moved.posY, 0.05);
    EXPECT_EQ(db.all("auditLog").size(), auditBefore);
    EXPECT_EQ(canvas.card(ids[1])->zValue(), 1);
    // The arrows follow the card.
    const FlowArrowItem* arrow = canvas.arrows()[0];
    EXPECT_TRUE(QRectF(canvas.card(ids[1])->cardRect().translated(canvas.card(ids[1])->pos()))
                    .adjusted(-10, -10, 10, 10)
                    .contains(arrow->geometry().line.p2()));
}

// Arrow k starts at ids[k], so arrows()[2] runs from B2 to B3. Its insert button opens the Insert
// form, which hides the add-block button until the form closes.
TEST_F(CanvasTest, TheInsertButtonAddsABlockBehindTheArrowsSource) {
    FlowCanvas& canvas = openWith(4);
    ASSERT_EQ(canvas.arrows().size(), 3u);
    FlowArrowItem* arrow = canvas.arrows()[2];
    EXPECT_EQ(arrow->source(), ids[2]);
    EXPECT_EQ(arrow->insertButton()->toolTip(), QStringLiteral("Insert block"));
    EXPECT_TRUE(page().addBlockButton()->isVisible());
    test::clickItem(&canvas, arrow->insertButton());
    BlockForm* form = page().blockForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(page().addBlockButton()->isVisible());
    EXPECT_EQ(page().document().blockForm(), WorkflowDocument::BlockForm::Insert);
    child<QLineEdit>(form, QStringLiteral("blockName"))->setText(QStringLiteral("new"));
    QTest::mouseClick(child<QPushButton>(form, QStringLiteral("blockSubmit")), Qt::LeftButton);
    settle();
    std::vector<QString> names;
    for (const FlowBlock& b : readBlocks(db, workflowId))
        names.push_back(b.name);
    // The new block is placed right after B2, the arrow's source, and before B3, which adds a
    // fourth arrow.
    EXPECT_EQ(names, (std::vector<QString>{"B0", "B1", "B2", "new", "B3"}));
    EXPECT_EQ(page().blockForm(), nullptr);
    EXPECT_EQ(canvas.arrows().size(), 4u);
}

// When the canvas takes focus, the first block becomes current and its card shows its buttons. Tab
// and Backtab step through the blocks in sort order.
TEST_F(CanvasTest, KeyboardMovesBetweenBlocksAndEditsThem) {
    FlowCanvas& canvas = openWith(3);
    focusCanvas(canvas);
    EXPECT_EQ(canvas.currentBlock(), ids[0]);
    EXPECT_TRUE(canvas.card(ids[0])->isCurrent());
    EXPECT_TRUE(canvas.card(ids[0])->editButton()->isVisible()) << "the chosen card shows its buttons";
    EXPECT_TRUE(canvas.accessibleDescription().startsWith(QStringLiteral("Selected: B0")));
    QTest::keyClick(&canvas, Qt::Key_Tab);
    EXPECT_EQ(canvas.currentBlock(), ids[1]);
    QTest::keyClick(&canvas, Qt::Key_Backtab);
    EXPECT_EQ(canvas.currentBlock(), ids[0]);

    const QPointF before = fractionOf(canvas, ids[0]);
    // Right moves the current card by 0.01 of the width and Shift+Down by 0.05 of the height. Both
    // start from the unstored grid position, and the result is written to the store.
    QTest::keyClick(&canvas, Qt::Key_Right);
    QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
    settle();
    const FlowBlock moved = readBlocks(db, workflowId)[0];
    ASSERT_TRUE(moved.posX);
    EXPECT_NEAR(*moved.posX, before.x() + 0.01, 1e-9);
    EXPECT_NEAR(*moved.posY, before.y() + 0.05, 1e-9);

    // Return opens the Edit form for the current block with its name filled in.
    QTest::keyClick(&canvas, Qt::Key_Return);
    ASSERT_NE(page().blockForm(), nullptr);
    EXPECT_EQ(page().document().blockFormTarget(), ids[0]);
    EXPECT_EQ(child<QLineEdit>(page().blockForm(), QStringLiteral("blockName"))->text(),
              QStringLiteral("B0"));
    page().document().closeBlockForm();

    canvas.setFocus(Qt::OtherFocusReason);
    // TestAnswers replies yes to the one confirmation, whose title is the block name. The block
    // then leaves both the store and the canvas.
    dialogs::TestAnswers answers;
    answers.answer(true);
    QTest::keyClick(&canvas, Qt::Key_Delete);
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("B0"));
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Really remove this block?"));
    EXPECT_EQ(readBlocks(db, workflowId).size(), 2u);
    EXPECT_EQ(canvas.card(ids[0]), nullptr);
}

// Tab on the last block leaves the canvas for the first type button of the open append form, and
// Backtab from there returns to the canvas with the same current block.
TEST_F(CanvasTest, TabLeavesTheLastBlockForTheFormUnderTheCanvas) {
    FlowCanvas& canvas = openWith(2);
    focusCanvas(canvas);
    page().document().openAppendForm();
    ASSERT_NE(page().blockForm(), nullptr);
    settle();
    canvas.setFocus(Qt::OtherFocusReason);
    canvas.setCurrentBlock(ids[1]);
    QTest::keyClick(&canvas, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(),
              child<QPushButton>(page().blockForm(), QStringLiteral("blockType_process")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &canvas);
    EXPECT_EQ(canvas.currentBlock(), ids[1]) << "Shift+Tab comes back to the last block";
}

// The current card's edit button opens the Edit form for that block. Its remove button asks first,
// and a no answer keeps both blocks.
TEST_F(CanvasTest, HoverButtonsEditAndRemove) {
    FlowCanvas& canvas = openWith(2);
    focusCanvas(canvas);
    canvas.setCurrentBlock(ids[1]);
    test::clickItem(&canvas, canvas.card(ids[1])->editButton());
    EXPECT_EQ(page().document().blockForm(), WorkflowDocument::BlockForm::Edit);
    EXPECT_EQ(page().document().blockFormTarget(), ids[1]);
    EXPECT_EQ(canvas.card(ids[1])->editButton()->toolTip(), QStringLiteral("Edit block"));

    canvas.setFocus();
    canvas.setCurrentBlock(ids[1]);
    dialogs::TestAnswers answers;
    answers.answer(false);
    test::clickItem(&canvas, canvas.card(ids[1])->removeButton());
    EXPECT_EQ(answers.count(), 1);
    EXPECT_EQ(readBlocks(db, workflowId).size(), 2u) << "refused";
}

// A block linked to a session shows cycle time, changeover time and a measured actual time. The
// 5400 s changeover is 90 minutes, formatted as "1h 30min".
TEST_F(CanvasTest, CardsShowTheLinkedSessionsTimeAsItChanges) {
    FlowCanvas& canvas = openWith(2);
    const Id session = timedSession();
    FlowBlock b = readBlocks(db, workflowId)[0];
    b.linkedSessionId = session;
    b.cycleTimeSec = 30;
    b.changeoverTimeSec = 5400;
    updateBlock(db, b.id, b);
    settle();
    const CardContent& content = canvas.card(ids[0])->content();
    ASSERT_EQ(content.figures.size(), 3u);
    EXPECT_EQ(content.figures[0].text, QStringLiteral("C/T: 30s"));
    EXPECT_EQ(content.figures[1].text, QStringLiteral("C/O: 1h 30min"));
    EXPECT_EQ(content.figures[2].text, QStringLiteral("Actual Time: 32s"));
    EXPECT_TRUE(content.figures[2].measured);
    EXPECT_EQ(content.linkedName, QStringLiteral("Valve assembly"));

    // New times in the recording reach the card by themselves.
    const StepList steps = readSteps(db, session);
    // The card's figures are refreshed after settle() alone, with no reopening, when the session's
    // step times change.
    setStepTimes(db, steps[1]->id, test::rec({80000}));
    settle();
    EXPECT_EQ(canvas.card(ids[0])->content().figures[2].text, QStringLiteral("Actual Time: 2min"));
    // Deleting the linked session drops the actual-time figure and the linked name but keeps the
    // block's own two figures.
    deleteSession(db, session);
    settle();
    EXPECT_EQ(canvas.card(ids[0])->content().figures.size(), 2u) << "a deleted session shows no time";
    EXPECT_FALSE(canvas.card(ids[0])->content().linkedName);
}

// In a 420 px wide window, eight blocks need minimumCanvasWidth(8), which is wider than the
// viewport, so the map scrolls sideways. The viewport keeps the full 500 px height.
TEST_F(CanvasTest, ANarrowWindowScrollsTheMapSideways) {
    FlowCanvas& canvas = openWith(8);
    section->resize(420, 1400);
    settle();
    EXPECT_EQ(canvas.canvasSize().width(), minimumCanvasWidth(8));
    EXPECT_GT(canvas.canvasSize().width(), canvas.viewport()->width());
    EXPECT_EQ(canvas.viewport()->height(), 500) << "the scroll bar does not eat the map";
}

} // namespace
} // namespace taktora
