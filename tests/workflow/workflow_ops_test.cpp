/*
 * Checks the workflow and block write operations against the store: text cleaning and length
 * limits, timestamps from the pinned clock, list and sort order, the audit entry each write
 * leaves, and that operations made of several writes roll back entirely when db.failWriteAfter
 * makes one of them fail. Each test builds its data with the fixture helpers, acts through the
 * operation under test, and reads the result back through the query functions, raw documents from
 * db, or the audit log filtered by entity type.
 */
#include "store/workflow_codec.h"
#include "workflow/flow_links.h"
#include "workflow_fixture.h"

#include <cmath>

namespace taktora {
namespace {

using test::WorkflowTest;

// This is the same instant the fixture pins in SetUp.
constexpr std::int64_t kNow = 1'700'000'000'000;

TEST_F(WorkflowTest, CreateWorkflowCleansTextsAndLogsTheStoredFields) {
    const Id id = createWorkflow(db, {QStringLiteral("  <b>Line</b> 4 ") + QString(150, QLatin1Char('x')),
                                      QString(600, QLatin1Char('d'))});
    const Workflow w = *readWorkflow(db, id);
    EXPECT_EQ(w.name.size(), 100);
    EXPECT_TRUE(w.name.startsWith(QStringLiteral("Line 4 xx")));
    EXPECT_EQ(w.description.size(), 500);
    EXPECT_EQ(w.createdAt, kNow);
    EXPECT_EQ(w.updatedAt, kNow);
    EXPECT_FALSE(w.parentWorkflowId);

    const auto entries = auditOf("workflow");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["action"], "create");
    EXPECT_EQ(entries[0]["entityId"], id);
    // A create entry has no before. Its after holds the stored fields without the id, which is
    // kept in entityId instead.
    EXPECT_FALSE(entries[0].contains("before"));
    EXPECT_EQ(entries[0]["after"]["name"], toStd(w.name));
    EXPECT_EQ(entries[0]["after"]["createdAt"], kNow);
    EXPECT_FALSE(entries[0]["after"].contains("id"));

    // A name that is empty once tags and spaces are removed is refused.
    EXPECT_THROW(createWorkflow(db, {QStringLiteral(" <i></i> "), {}}), Error);
}

TEST_F(WorkflowTest, WorkflowsAreListedNewestFirst) {
    setWallClockForTesting([] { return kNow; });
    const Id older = addWorkflow(QStringLiteral("older"));
    setWallClockForTesting([] { return kNow + 5; });
    const Id newer = addWorkflow(QStringLiteral("newer"));
    // This workflow shares createdAt kNow + 5 with "newer". The expected order shows that ties
    // fall to the higher id first.
    const Id sameTime = addWorkflow(QStringLiteral("same time, higher id"));
    const auto list = readWorkflows(db);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, sameTime);
    EXPECT_EQ(list[1].id, newer);
    EXPECT_EQ(list[2].id, older);
}

TEST_F(WorkflowTest, UpdateWorkflowKeepsTheParentAndLogsTheRecordBefore) {
    const Id parent = addWorkflow(QStringLiteral("Main"));
    // The third argument makes this a sub-workflow of parent, which the update below must leave in
    // place.
    const Id id = createWorkflow(db, {QStringLiteral("Sub"), QStringLiteral("old")}, parent);
    setWallClockForTesting([] { return kNow + 1000; });
    ASSERT_TRUE(updateWorkflow(db, id, {QStringLiteral(" New <x>name</x> "), QStringLiteral("new")}));
    const Workflow w = *readWorkflow(db, id);
    EXPECT_EQ(w.name, QStringLiteral("New name"));
    EXPECT_EQ(w.description, QStringLiteral("new"));
    EXPECT_EQ(w.parentWorkflowId, parent);
    EXPECT_EQ(w.updatedAt, kNow + 1000);
    const Json entry = auditOf("workflow").back();
    EXPECT_EQ(entry["action"], "update");
    EXPECT_EQ(entry["before"]["name"], "Sub");
    // The update entry's after holds exactly the cleaned name, the description and the new stamp.
    // The parent and createdAt are not part of it.
    EXPECT_EQ(entry["after"],
              Json({{"name", "New name"}, {"description", "new"}, {"updatedAt", kNow + 1000}}));
    // An unknown id gives false rather than an exception.
    EXPECT_FALSE(updateWorkflow(db, 999, {QStringLiteral("x"), {}}));
}

TEST_F(WorkflowTest, DeletingAWorkflowTakesItsBlocksAndEdgesAndNothingElse) {
    const Id doomed = addWorkflow(QStringLiteral("doomed"));
    const Id other = addWorkflow(QStringLiteral("other"));
    const Id child = createWorkflow(db, {QStringLiteral("child"), {}}, doomed);
    const Id a = addBlock(doomed, QStringLiteral("A"), 0);
    const Id b = addBlock(doomed, QStringLiteral("B"), 1);
    addEdge(doomed, a, b);
    FlowBlock pointing;
    pointing.workflowId = other;
    pointing.name = QStringLiteral("points at doomed");
    pointing.childWorkflowId = doomed;
    const Id keep = createBlock(db, pointing);
    const Id otherB = addBlock(other, QStringLiteral("C"), 1);
    addEdge(other, keep, otherB);

    // All or nothing: a failing write inside leaves everything in place.
    db.failWriteAfter(3);
    EXPECT_THROW(deleteWorkflow(db, doomed), Error);
    db.failWriteAfter(0);
    EXPECT_EQ(readBlocks(db, doomed).size(), 2u);
    EXPECT_EQ(readEdges(db, doomed).size(), 1u);
    EXPECT_TRUE(readWorkflow(db, doomed));

    deleteWorkflow(db, doomed);
    EXPECT_FALSE(readWorkflow(db, doomed));
    EXPECT_TRUE(readBlocks(db, doomed).empty());
    EXPECT_TRUE(readEdges(db, doomed).empty());
    // Deletion does not follow references from elsewhere. The child workflow still names the
    // deleted parent, and the other workflow's block still names it as its child.
    EXPECT_EQ(readWorkflow(db, child)->parentWorkflowId, doomed);
    EXPECT_EQ(readBlocks(db, other).front().childWorkflowId, doomed);
    EXPECT_EQ(readEdges(db, other).size(), 1u);
    const Json entry = auditOf("workflow").back();
    EXPECT_EQ(entry["action"], "delete");
    EXPECT_EQ(entry["before"]["name"], "doomed");
    EXPECT_FALSE(entry.contains("after"));
}

TEST_F(WorkflowTest, CreateBlockCleansTextsAndKeepsACustomNameOfAnyType) {
    const Id w = addWorkflow();
    FlowBlock b;
    b.workflowId = w;
    b.type = QStringLiteral("process");
    // Cleaning leaves "Kiste " plus 60 k's, 66 characters, cut to 50. It is kept although the type
    // is "process", not "custom".
    b.customTypeName = QStringLiteral("  <b>Kiste</b> ") + QString(60, QLatin1Char('k'));
    b.name = QStringLiteral(" Press ");
    b.notes = QString(520, QLatin1Char('n'));
    // The repeated "waiting" is dropped, and the first occurrence keeps its place.
    b.mudaTypes = {QStringLiteral("waiting"), QStringLiteral("motion"), QStringLiteral("waiting")};
    b.cycleTimeSec = 12.5;
    const Id id = createBlock(db, b);
    const FlowBlock stored = readBlocks(db, w).front();
    EXPECT_EQ(stored.customTypeName->size(), 50);
    EXPECT_TRUE(stored.customTypeName->startsWith(QStringLiteral("Kiste")));
    EXPECT_EQ(stored.name, QStringLiteral("Press"));
    EXPECT_EQ(stored.notes.size(), 500);
    EXPECT_EQ(stored.mudaTypes, QStringList({QStringLiteral("waiting"), QStringLiteral("motion")}));
    EXPECT_EQ(stored.createdAt, kNow);

    const Json entry = auditOf("flowBlock").back();
    EXPECT_EQ(entry["action"], "create");
    EXPECT_EQ(entry["entityId"], id);
    EXPECT_EQ(entry["after"]["cycleTimeSec"], 12.5);
    EXPECT_FALSE(entry["after"].contains("id"));
    // Fields never set are absent from after, not null.
    EXPECT_FALSE(entry["after"].contains("changeoverTimeSec"));

    // An empty custom name is no name.
    b.customTypeName = QStringLiteral(" <i></i> ");
    // Sort order 1 makes this block read back after the first one, so back() is the new block.
    b.sortOrder = 1;
    createBlock(db, b);
    EXPECT_FALSE(readBlocks(db, w).back().customTypeName);
}

TEST_F(WorkflowTest, FiguresMustBeFiniteAndNotNegative) {
    const Id w = addWorkflow();
    struct Case {
        const char* what;
        std::function<void(FlowBlock&)> set;
    };
    // Each case breaks one rule on its own: below zero, infinite, not a number, and a percentage
    // above 100.
    const Case cases[] = {
        {"negative cycle time", [](FlowBlock& b) { b.cycleTimeSec = -0.1; }},
        {"endless estimate", [](FlowBlock& b) { b.estimatedTimeSec = INFINITY; }},
        {"no number", [](FlowBlock& b) { b.costEur = NAN; }},
        {"availability above 100", [](FlowBlock& b) { b.availabilityPct = 100.5; }},
    };
    for (const Case& c : cases) {
        FlowBlock b;
        b.workflowId = w;
        b.name = QStringLiteral("x");
        c.set(b);
        EXPECT_THROW(createBlock(db, b), Error) << c.what;
    }
    // No refused block was stored, even in part.
    EXPECT_TRUE(readBlocks(db, w).empty());
}

TEST_F(WorkflowTest, UpdatingABlockRemovesTheFieldsGivenWithoutValue) {
    const Id w = addWorkflow();
    FlowBlock b;
    b.workflowId = w;
    b.name = QStringLiteral("Press");
    b.cycleTimeSec = 30;
    b.costEur = 4.5;
    b.posX = 0.3;
    b.posY = 0.4;
    const Id id = createBlock(db, b);
    setWallClockForTesting([] { return kNow + 7; });
    FlowBlock edited = readBlocks(db, w).front();
    // Resetting the optional removes the field from the stored document. The audit entry records
    // it as null.
    edited.cycleTimeSec.reset();
    edited.name = QStringLiteral("Press 2");
    ASSERT_TRUE(updateBlock(db, id, edited));

    const Json doc = *db.get("flowBlocks", id);
    EXPECT_FALSE(doc.contains("cycleTimeSec"));
    EXPECT_EQ(doc["costEur"], 4.5);
    EXPECT_EQ(doc["posX"], 0.3) << "the position is not the form's to change";
    EXPECT_EQ(doc["updatedAt"], kNow + 7);
    const Json entry = auditOf("flowBlock").back();
    EXPECT_EQ(entry["action"], "update");
    EXPECT_EQ(entry["before"]["cycleTimeSec"], 30);
    // A removed field appears in after as an explicit null, with its old value in before.
    EXPECT_TRUE(entry["after"]["cycleTimeSec"].is_null());
    EXPECT_EQ(entry["after"]["name"], "Press 2");
    EXPECT_EQ(entry["after"]["updatedAt"], kNow + 7);
    EXPECT_FALSE(updateBlock(db, 999, edited));
}

TEST_F(WorkflowTest, InsertingAfterABlockRenumbersTheRestInOneTransaction) {
    const Id w = addWorkflow();
    // The blocks are B0 to B3 with sort orders 0 to 3.
    Id ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = addBlock(w, QStringLiteral("B%1").arg(i), i);
    FlowBlock fresh;
    // No workflowId is set; the check on blocks[3] shows the new block takes the anchor's
    // workflow.
    fresh.name = QStringLiteral("new");
    const size_t auditBefore = auditOf("flowBlock").size();

    // A failure half-way leaves every number as it was and writes no entry.
    db.failWriteAfter(3);
    EXPECT_THROW(insertBlockAfter(db, ids[2], fresh), Error);
    db.failWriteAfter(0);
    EXPECT_EQ(names(w), (std::vector<QString>{"B0", "B1", "B2", "B3"}));
    EXPECT_EQ(auditOf("flowBlock").size(), auditBefore);

    // The anchor B2 has order 2, so the new block takes 3 and B3 moves from 3 to 4. That is one
    // update entry for B3 followed by one create entry.
    const Id added = insertBlockAfter(db, ids[2], fresh);
    EXPECT_EQ(names(w), (std::vector<QString>{"B0", "B1", "B2", "new", "B3"}));
    const auto blocks = readBlocks(db, w);
    EXPECT_EQ(blocks[3].id, added);
    EXPECT_EQ(blocks[3].sortOrder, 3);
    EXPECT_EQ(blocks[3].workflowId, w);
    EXPECT_EQ(blocks[4].sortOrder, 4);
    const auto entries = auditOf("flowBlock");
    ASSERT_EQ(entries.size(), auditBefore + 2);
    EXPECT_EQ(entries[auditBefore]["entityId"], ids[3]);
    EXPECT_EQ(entries[auditBefore]["after"]["sortOrder"], 4);
    EXPECT_EQ(entries[auditBefore + 1]["action"], "create");
    // An unknown anchor throws, unlike updateBlock and moveBlock, which return false.
    EXPECT_THROW(insertBlockAfter(db, 999, fresh), Error);
}

TEST_F(WorkflowTest, InsertingAfterABlockBehindAGapStillPutsTheNewBlockBehindIt) {
    const Id w = addWorkflow();
    addBlock(w, QStringLiteral("A"), 0);
    const Id gone = addBlock(w, QStringLiteral("gone"), 1);
    const Id c = addBlock(w, QStringLiteral("C"), 2);
    addBlock(w, QStringLiteral("D"), 3);
    // The orders are now A 0, C 2 and D 3, with a gap where "gone" was.
    deleteBlock(db, gone);
    FlowBlock fresh;
    fresh.name = QStringLiteral("new");
    insertBlockAfter(db, c, fresh);
    EXPECT_EQ(names(w), (std::vector<QString>{"A", "C", "new", "D"}));
    fresh.name = QStringLiteral("last");
    // appendBlock is given the workflow here, whereas insertBlockAfter took it from the anchor.
    fresh.workflowId = w;
    appendBlock(db, fresh);
    EXPECT_EQ(names(w).back(), QStringLiteral("last"));
}

TEST_F(WorkflowTest, AnInsertedBlockGetsNoEdgeWhenEdgesAreStored) {
    const Id w = addWorkflow();
    const Id a = addBlock(w, QStringLiteral("A"), 0);
    const Id b = addBlock(w, QStringLiteral("B"), 1);
    addEdge(w, a, b);
    FlowBlock c;
    c.name = QStringLiteral("C");
    const Id cid = insertBlockAfter(db, a, c);
    EXPECT_EQ(names(w), (std::vector<QString>{"A", "C", "B"}));
    // With an edge stored, the effective links are only A to B. C sits between them by order but
    // is not joined in.
    const auto links = workflow::effectiveLinks(readBlocks(db, w), readEdges(db, w));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].source, a);
    EXPECT_EQ(links[0].target, b);
    EXPECT_NE(links[0].target, cid);
}

TEST_F(WorkflowTest, DeletingABlockRemovesTheEdgesTouchingItAndKeepsTheNumbers) {
    const Id w = addWorkflow();
    const Id a = addBlock(w, QStringLiteral("A"), 0);
    const Id b = addBlock(w, QStringLiteral("B"), 1);
    const Id c = addBlock(w, QStringLiteral("C"), 2);
    const Id d = addBlock(w, QStringLiteral("D"), 3);
    addEdge(w, a, b);
    addEdge(w, b, c);
    const Id kept = addEdge(w, c, d);
    // Three of the four edges touch B. Only C to D must survive.
    addEdge(w, d, b);

    db.failWriteAfter(2);
    EXPECT_THROW(deleteBlock(db, b), Error);
    db.failWriteAfter(0);
    // The failed delete left all four edges in place.
    EXPECT_EQ(readEdges(db, w).size(), 4u);

    ASSERT_TRUE(deleteBlock(db, b));
    const auto edges = readEdges(db, w);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0].id, kept);
    const auto blocks = readBlocks(db, w);
    ASSERT_EQ(blocks.size(), 3u);
    // What is left is A 0, C 2 and D 3, so blocks[1] is C and still has its old number.
    EXPECT_EQ(blocks[1].sortOrder, 2) << "no renumbering";
    const Json entry = auditOf("flowBlock").back();
    EXPECT_EQ(entry["action"], "delete");
    EXPECT_EQ(entry["before"]["name"], "B");
    // Deleting an id that no longer exists gives false.
    EXPECT_FALSE(deleteBlock(db, b));
}

TEST_F(WorkflowTest, MovingABlockStoresItsPositionWithoutAnAuditEntry) {
    const Id w = addWorkflow();
    const Id a = addBlock(w, QStringLiteral("A"), 0);
    const size_t entries = db.all("auditLog").size();
    setWallClockForTesting([] { return kNow + 3; });
    ASSERT_TRUE(moveBlock(db, a, 0.25, 0.75));
    const FlowBlock moved = readBlocks(db, w).front();
    EXPECT_EQ(moved.posX, 0.25);
    EXPECT_EQ(moved.posY, 0.75);
    EXPECT_EQ(moved.updatedAt, kNow + 3);
    // The audit log did not grow, although updatedAt was stamped.
    EXPECT_EQ(db.all("auditLog").size(), entries);
    EXPECT_FALSE(moveBlock(db, 999, 0.5, 0.5));
}

TEST_F(WorkflowTest, BlockRecordsRoundTripThroughTheirDocuments) {
    FlowBlock b;
    b.id = 7;
    b.workflowId = 3;
    b.type = QStringLiteral("custom");
    b.customTypeName = QStringLiteral("Kanban");
    b.name = QStringLiteral("Pull");
    b.notes = QStringLiteral("n");
    b.cycleTimeSec = 1.5;
    b.changeoverTimeSec = 600;
    b.availabilityPct = 95;
    b.batchSize = 10;
    b.operators = 2;
    b.estimatedTimeSec = 30;
    b.costEur = 0.01;
    b.linkedSessionId = 12;
    b.mudaTypes = {QStringLiteral("defects")};
    b.childWorkflowId = 4;
    b.sortOrder = 5;
    b.posX = 0.1;
    b.posY = 0.9;
    // newBlockJson leaves out the id and both stamps, so they are added here and on the record
    // before comparing.
    Json doc = newBlockJson(b);
    doc["id"] = 7;
    doc["createdAt"] = 1;
    doc["updatedAt"] = 2;
    b.createdAt = 1;
    b.updatedAt = 2;
    EXPECT_EQ(flowBlockFromJson(doc), b);
    // Readers take a wrong type for no value.
    EXPECT_FALSE(flowBlockFromJson(Json{{"cycleTimeSec", "12"}, {"linkedSessionId", "4"}}).cycleTimeSec);
}

} // namespace
} // namespace taktora
