// Undo and redo on the value stream map: a drag is one step, the keys and the
// buttons in the header, and an edit overtaken elsewhere ends in a message.
#include "app/undo_buttons.h"
#include "store/edit_history.h"
#include "workflow/ui/block_form.h"
#include "workflow/ui/flow_canvas.h"
#include "workflow/workflow_document.h"
#include "workflow_ui_fixture.h"

#include <QToolButton>

namespace taktora {
namespace {

using namespace workflow;

// Sets up three blocks B0 to B2 in sort order and keeps their ids in ids, so ids[i] is "Bi".
class UndoKeysTest : public test::WorkflowUiTest {
protected:
    FlowCanvas& open() {
        workflowId = createWorkflow(db, {QStringLiteral("Flow"), {}});
        for (int i = 0; i < 3; ++i) {
            FlowBlock b;
            b.workflowId = workflowId;
            b.name = QStringLiteral("B%1").arg(i);
            b.sortOrder = i;
            ids.push_back(createBlock(db, b));
        }
        openSection();
        return *page().canvas();
    }
    // Drags a card by `steps` pointer moves of 10 px to the right.
    void drag(FlowCanvas& canvas, Id block, int steps) {
        const QPointF start = canvas.card(block)->pos();
        test::pointer(&canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i)
            test::pointer(&canvas, QEvent::MouseMove, start + QPointF(10 * i, 0), Qt::NoButton,
                          Qt::LeftButton);
        test::pointer(&canvas, QEvent::MouseButtonRelease, start + QPointF(10 * steps, 0), Qt::LeftButton,
                      Qt::NoButton);
        settle();
    }
    // Empty while the block has no stored position.
    std::optional<double> storedX(Id block) { return readBlock(db, block)->posX; }
    EditHistory& history() { return page().document().history(); }
    QToolButton* undoButton() { return page().undoButtons()->undoButton(); }
    QToolButton* redoButton() { return page().undoButtons()->redoButton(); }

    Id workflowId = 0;
    std::vector<Id> ids;
};

// All the moves of one drag become one history entry named "Move block". Ctrl+Z, Ctrl+Shift+Z, the
// undo button and Ctrl+Y each take it back or redo it.
TEST_F(UndoKeysTest, ADragIsOneStepThatTheKeysTakeBackAndRedo) {
    FlowCanvas& canvas = open();
    const QPointF shown = canvas.card(ids[1])->pos();
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_FALSE(redoButton()->isEnabled());

    drag(canvas, ids[1], 8);
    EXPECT_EQ(history().count(), 1) << "the moves of one drag are one edit";
    ASSERT_TRUE(storedX(ids[1]));
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_EQ(undoButton()->accessibleName(), QStringLiteral("Undo"));
    EXPECT_EQ(undoButton()->toolTip(), QStringLiteral("Undo: Move block"));
    EXPECT_EQ(undoButton()->accessibleDescription(), QStringLiteral("Undo: Move block"));

    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
    settle();
    // The block had no stored position before the drag, so undo clears posX again, and the card
    // returns to its grid place.
    EXPECT_FALSE(storedX(ids[1])) << "never placed before the drag";
    EXPECT_EQ(canvas.card(ids[1])->pos(), shown);
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_EQ(redoButton()->toolTip(), QStringLiteral("Redo: Move block"));

    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(storedX(ids[1]));
    EXPECT_NEAR(canvas.card(ids[1])->pos().x(), shown.x() + 80, 1e-6);

    QTest::mouseClick(undoButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(storedX(ids[1]));
    QTest::keyClick(&canvas, Qt::Key_Y, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(storedX(ids[1]));
}

// Qt::TabFocus lets these buttons take focus only by tabbing, not by clicking.
TEST_F(UndoKeysTest, ButtonsTakeFocusOnlyByTab) {
    open();
    for (QToolButton* b : {undoButton(), redoButton()})
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << "the pedal's Space and Enter never reach them";
}

// A removal through the document is recorded as "Delete block"; undo brings the card back with
// both arrows for three blocks.
TEST_F(UndoKeysTest, ADeletedBlockComesBackOnTheCanvas) {
    FlowCanvas& canvas = open();
    ASSERT_TRUE(page().document().removeBlock(ids[1]));
    settle();
    ASSERT_EQ(canvas.card(ids[1]), nullptr);
    EXPECT_EQ(undoButton()->toolTip(), QStringLiteral("Undo: Delete block"));
    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_NE(canvas.card(ids[1]), nullptr);
    EXPECT_EQ(canvas.arrows().size(), 2u);
}

// The block is deleted in the database directly, not through the document, so undoing the drag
// fails. The failure raises an error toast, empties the history and disables the undo button.
TEST_F(UndoKeysTest, AnEditOvertakenElsewhereShowsAnErrorAndEmptiesTheHistory) {
    FlowCanvas& canvas = open();
    drag(canvas, ids[0], 3);
    deleteBlock(db, ids[0]);
    settle();
    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_FALSE(toaster.toasts().empty());
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Error);
    EXPECT_TRUE(
        toaster.toasts().back().message.startsWith(QStringLiteral("This edit can no longer be undone")));
    EXPECT_EQ(history().count(), 0);
    EXPECT_FALSE(undoButton()->isEnabled());
}

// Ctrl+Z in the focused name field undoes the field's own typing. The drag stays stored and the
// history keeps its one entry.
TEST_F(UndoKeysTest, TheBlockFormsFieldsKeepTheirOwnUndo) {
    FlowCanvas& canvas = open();
    drag(canvas, ids[2], 3);
    page().document().openEditForm(ids[2]);
    settle();
    auto* name = child<QLineEdit>(page().blockForm(), QStringLiteral("blockName"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("xy"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_NE(name->text(), QStringLiteral("B2xy")) << "the field took back its own typing";
    EXPECT_TRUE(storedX(ids[2])) << "the drag was not undone";
    EXPECT_EQ(history().count(), 1);
}

} // namespace
} // namespace taktora
