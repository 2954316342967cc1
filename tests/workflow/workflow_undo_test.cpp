// Undo and redo of the value stream map's edits: each kind puts the store
// back exactly, a deleted block returns with its id and edges, keyboard moves
// of one block are one edit, and an edit overtaken elsewhere fails cleanly.
#include "store/edit_history.h"
#include "workflow/block_draft.h"
#include "workflow/workflow_document.h"
#include "workflow_fixture.h"

#include <functional>
#include <QSignalSpy>

namespace taktora {
namespace {

using workflow::BlockDraft;
using workflow::BlockNumber;
using workflow::WorkflowDocument;

// The workflow, its blocks and its edges as stored, stamps left out.
struct Snapshot {
    // Optional, so a deleted workflow compares as absent.
    std::optional<Workflow> workflow;
    std::vector<FlowBlock> blocks;
    std::vector<FlowEdge> edges;
    // The defaulted comparison covers every field, which is why snapshot() zeroes the stamps
    // first.
    bool operator==(const Snapshot&) const = default;
};

// gtest uses this to print snapshots in failure messages. A block with no stored position is shown
// at -1,-1.
void PrintTo(const Snapshot& s, std::ostream* os) {
    for (const FlowBlock& b : s.blocks)
        *os << "block " << b.id << " '" << b.name.toStdString() << "' #" << b.sortOrder << " at "
            << b.posX.value_or(-1) << ',' << b.posY.value_or(-1) << "; ";
    for (const FlowEdge& e : s.edges)
        *os << "edge " << e.id << ' ' << e.sourceBlockId << "->" << e.targetBlockId << "; ";
}

class WorkflowUndo : public test::WorkflowTest {
protected:
    // Builds Saw 0, Drill 1 and Pack 2, with only Drill given a stored position (0.3, 0.4), and
    // the edges Saw to Drill and Drill to Pack. The document is created last, so it starts after
    // all these writes.
    void SetUp() override {
        WorkflowTest::SetUp();
        flow = addWorkflow(QStringLiteral("Line 4"));
        a = addBlock(flow, QStringLiteral("Saw"), 0);
        b = addBlock(flow, QStringLiteral("Drill"), 1);
        c = addBlock(flow, QStringLiteral("Pack"), 2);
        moveBlock(db, b, 0.3, 0.4);
        ab = addEdge(flow, a, b);
        bc = addEdge(flow, b, c);
        doc = std::make_unique<WorkflowDocument>(db, flow);
    }

    Snapshot snapshot() {
        Snapshot s;
        s.workflow = readWorkflow(db, flow);
        if (s.workflow)
            s.workflow->createdAt = s.workflow->updatedAt = 0;
        s.blocks = readBlocks(db, flow);
        for (FlowBlock& block : s.blocks)
            block.createdAt = block.updatedAt = 0;
        s.edges = readEdges(db, flow);
        for (FlowEdge& e : s.edges)
            e.createdAt = 0;
        return s;
    }

    // The ASSERT ends only this helper when it fails. The calling test goes on.
    void submit(BlockDraft draft) { ASSERT_TRUE(doc->submitBlock(draft)); }
    static BlockDraft named(const QString& name) {
        BlockDraft d;
        d.name = name;
        return d;
    }
    EditHistory& history() { return doc->history(); }

    // a, b and c are Saw, Drill and Pack; ab and bc are the two edges between them.
    Id flow = 0, a = 0, b = 0, c = 0, ab = 0, bc = 0;
    std::unique_ptr<WorkflowDocument> doc;
};

TEST_F(WorkflowUndo, EveryEditKindUndoesAndRedoesExactly) {
    using Move = WorkflowDocument::Move;
    struct Case {
        const char* name;
        std::function<void()> edit;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"append",
         [this] {
             doc->openAppendForm();
             submit(named(QStringLiteral("Ship")));
         },
         "addBlock"},
        {"insert moves the blocks behind up",
         [this] {
             doc->openInsertForm(a);
             submit(named(QStringLiteral("Deburr")));
         },
         "insertBlock"},
        {"edit from the form",
         [this] {
             doc->openEditForm(c);
             BlockDraft d(*readBlock(db, c));
             d.name = QStringLiteral("Pack and label");
             d.setNumber(BlockNumber::CycleTime, QStringLiteral("42.5"));
             d.toggleWaste(QStringLiteral("motion"));
             submit(d);
         },
         "editBlock"},
        {"delete a block with edges", [this] { ASSERT_TRUE(doc->removeBlock(b)); }, "removeBlock"},
        {"drag a block never placed",
         [this] {
             // Saw has no stored position, so from is where the canvas shows it. The undo must
             // leave it unplaced again.
             doc->storePosition(a, {0.5, 0.25}, {0.7, 0.8}, Move::Drag);
         },
         "moveBlock"},
        {"drag a placed block",
         [this] {
             doc->storePosition(b, {0.3, 0.4}, {0.1, 0.9}, Move::Drag);
         },
         "moveBlock"},
        {"keyboard moves of one block are one edit",
         [this] {
             // Three keyboard steps of the same block in a row merge into the single history entry
             // checked below.
             doc->storePosition(b, {0.3, 0.4}, {0.31, 0.4}, Move::Keyboard);
             doc->storePosition(b, {0.31, 0.4}, {0.32, 0.4}, Move::Keyboard);
             doc->storePosition(b, {0.32, 0.4}, {0.32, 0.45}, Move::Keyboard);
         },
         "moveBlock"},
        {"rename the value stream",
         [this] {
             ASSERT_TRUE(doc->saveWorkflow({QStringLiteral("Line 5"), QStringLiteral("new")}));
         },
         "editWorkflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calling SetUp again builds a new workflow, new blocks and a new document in the same
        // store. Each case therefore starts with an empty history, and its snapshots cover only
        // its own workflow.
        SetUp();
        const Snapshot before = snapshot();
        c.edit();
        const Snapshot after = snapshot();
        ASSERT_NE(before, after);
        ASSERT_EQ(history().count(), 1);
        // The undo text key is "workflow:undo." followed by the kind of the edit.
        EXPECT_EQ(history().undoTextKey(), QString(QStringLiteral("workflow:undo.") + QLatin1String(c.text)));

        EXPECT_TRUE(history().undo());
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(history().redo());
        EXPECT_EQ(snapshot(), after);
        // Undoing again after a redo shows that the entry can still be undone.
        EXPECT_TRUE(history().undo());
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(WorkflowUndo, ADeletedBlockComesBackWithItsIdEdgesAndACreateEntry) {
    ASSERT_TRUE(doc->removeBlock(b));
    ASSERT_TRUE(readEdges(db, flow).empty());
    // Two rounds check that after redo deletes the block again, a second undo restores the same
    // ids once more.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history().undo());
        const auto edges = readEdges(db, flow);
        ASSERT_EQ(edges.size(), 2u);
        EXPECT_EQ(edges[0].id, ab);
        EXPECT_EQ(edges[1].id, bc);
        EXPECT_EQ(edges[1].sourceBlockId, b);
        EXPECT_EQ(readBlock(db, b)->name, QStringLiteral("Drill"));
        const Json entry = auditOf("flowBlock").back();
        EXPECT_EQ(entry["action"], "create");
        EXPECT_EQ(entry["entityId"], b);
        // The create entry carries the stored position back, 0.3 from SetUp.
        EXPECT_EQ(entry["after"]["posX"], 0.3);
        ASSERT_TRUE(history().redo());
        EXPECT_FALSE(readBlock(db, b));
        EXPECT_TRUE(readEdges(db, flow).empty());
    }
}

TEST_F(WorkflowUndo, MovesOfOtherBlocksAndDragsStaySeparate) {
    using Move = WorkflowDocument::Move;
    doc->storePosition(b, {0.3, 0.4}, {0.31, 0.4}, Move::Keyboard);
    doc->storePosition(c, {0.5, 0.75}, {0.51, 0.75}, Move::Keyboard);
    doc->storePosition(c, {0.51, 0.75}, {0.6, 0.6}, Move::Drag);
    doc->storePosition(c, {0.6, 0.6}, {0.61, 0.6}, Move::Keyboard);
    // There are four entries: the move of Drill, the move of Pack, the drag, and the keyboard step
    // after the drag. Keyboard steps merge only with the directly preceding keyboard step of the
    // same block.
    EXPECT_EQ(history().count(), 4);
}

TEST_F(WorkflowUndo, AnUndoneMoveShowsTheBlockWhereItWas) {
    // Saw has no stored position, so this is the spot the canvas chose for it.
    const QPointF shown = *doc->canvas().position(a);
    doc->canvas().place(a, {0.9, 0.9});
    doc->storePosition(a, shown, {0.9, 0.9}, WorkflowDocument::Move::Drag);
    history().undo();
    EXPECT_EQ(*doc->canvas().position(a), shown);
    // After the undo the store holds no position for Saw, yet the canvas shows it where it was.
    EXPECT_FALSE(readBlock(db, a)->posX) << "a block never placed is placed by the canvas again";
    history().redo();
    EXPECT_EQ(*doc->canvas().position(a), QPointF(0.9, 0.9));
}

TEST_F(WorkflowUndo, EditsOvertakenElsewhereFailCleanly) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<void()> elsewhere;
    };
    // In each case the store is changed behind the document's back after the edit, so its undo no
    // longer fits.
    const std::vector<Case> cases = {
        {"delete, then a joined block is deleted", [this] { doc->removeBlock(b); },
         [this] { deleteBlock(db, c); }},
        {"edit, then the block is deleted",
         [this] {
             doc->openEditForm(c);
             BlockDraft d(*readBlock(db, c));
             d.name = QStringLiteral("Pack and label");
             submit(d);
         },
         [this] { deleteBlock(db, c); }},
        {"move, then the block is deleted",
         [this] {
             doc->storePosition(a, {0.5, 0.25}, {0.7, 0.8}, WorkflowDocument::Move::Drag);
         },
         [this] { deleteBlock(db, a); }},
        {"append, then the workflow is deleted",
         [this] {
             doc->openAppendForm();
             submit(named(QStringLiteral("Ship")));
         },
         [this] { deleteWorkflow(db, flow); }},
        // The undo deletes the new block and moves Drill back before it finds
        // Pack gone: all of it is rolled back.
        {"insert, then a block moved up is deleted",
         [this] {
             doc->openInsertForm(a);
             submit(named(QStringLiteral("Deburr")));
         },
         [this] { deleteBlock(db, c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.edit();
        c.elsewhere();
        const Snapshot now = snapshot();
        // Created after the edit and the outside change, so it counts only what the undo emits.
        QSignalSpy failed(&history(), &EditHistory::failed);
        EXPECT_FALSE(history().undo());
        EXPECT_EQ(failed.count(), 1);
        // The failed entry does not stay in the history.
        EXPECT_EQ(history().count(), 0);
        // The store is exactly as the outside change left it.
        EXPECT_EQ(snapshot(), now);
    }
}

} // namespace
} // namespace taktora
