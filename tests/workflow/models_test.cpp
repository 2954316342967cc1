/*
 * Tests the models the workflow section builds on the store. WorkflowListModel and
 * SessionChoiceModel track store changes, which arrive once the test calls settle(), and are
 * checked with QAbstractItemModelTester. WorkflowSectionState sits on the list model and decides
 * which workflow is open and which panel shows. WorkflowDocument holds one workflow's blocks, its
 * canvas and the block form. Failures in the state and the document are reported through their
 * failed signal.
 */
#include "../support/step_builders.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "workflow/block_draft.h"
#include "workflow/session_choice_model.h"
#include "workflow/workflow_document.h"
#include "workflow/workflow_list_model.h"
#include "workflow/workflow_section_state.h"
#include "workflow/workflow_templates.h"
#include "workflow_fixture.h"

#include <QAbstractItemModelTester>

namespace taktora {
namespace {

using namespace workflow;

class WorkflowModels : public test::WorkflowTest {
protected:
    // Sends lookups to the catalogue's "workflow" context, so summaries follow the current
    // language.
    WorkflowListModel::Translate translate() {
        return [](const QString& key, const QVariantMap& values) {
            return i18n::tr(key, values, QStringLiteral("workflow"));
        };
    }
};

TEST_F(WorkflowModels, ListFollowsTheStoreWithSummaries) {
    WorkflowListModel model(db, translate());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);

    const Id empty = addWorkflow(QStringLiteral("Empty"));
    // Stamps later writes with a later time, so the production workflow is newer than "Empty" and
    // is listed first.
    setWallClockForTesting([] { return std::int64_t(1'700'000'000'500); });
    const Id production =
        createFromTemplate(db, *findTemplate(QStringLiteral("production")), QStringLiteral("en"));
    settle();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0), WorkflowListModel::IdRole).toLongLong(), production);
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(),
              QStringLiteral("Production Assembly Line"));
    EXPECT_EQ(model.data(model.index(0), WorkflowListModel::BlockCountRole).toInt(), 8);
    // The summary joins the block count, the total cycle time in list format and the number of
    // blocks with waste. A workflow without blocks has no summary, and a single block gives the
    // singular "1 Block" with no other parts.
    EXPECT_EQ(model.summaryText(production),
              QStringLiteral("8 Blocks · Total cycle time: 3min · 4 With waste"));
    EXPECT_EQ(model.summaryText(empty), QString());
    EXPECT_TRUE(
        model.data(model.index(0), Qt::AccessibleTextRole).toString().contains(QStringLiteral("8 Blocks")));

    const Id one = addWorkflow(QStringLiteral("One"));
    addBlock(one, QStringLiteral("only"), 0);
    settle();
    EXPECT_EQ(model.summaryText(one), QStringLiteral("1 Block"));

    // Once production is deleted, "One", added after "Empty", is first, and "Empty" moves to row
    // 1.
    deleteWorkflow(db, production);
    settle();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1), WorkflowListModel::IdRole).toLongLong(), empty);
}

// Row 0 is the placeholder with id 0, and sessions follow newest first. rowOf maps an unknown id
// to the placeholder row 0.
TEST_F(WorkflowModels, SessionChoicesStartWithNoSession) {
    SessionChoiceModel model(db, QStringLiteral("No session linked"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 1);
    const Id older = createSession(db, {QStringLiteral("Press"), QStringLiteral("2026-03-01"), {}, {}});
    setWallClockForTesting([] { return std::int64_t(1'700'000'000'900); });
    const Id newer = createSession(db, {QStringLiteral("Weld"), QStringLiteral("2026-03-02"), {}, {}});
    settle();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("No session linked"));
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), QString::fromUtf8("Weld — 2026-03-02"));
    EXPECT_EQ(model.rowOf(older), 2);
    EXPECT_EQ(model.idAt(1), newer);
    EXPECT_EQ(model.rowOf(999), 0);
    EXPECT_EQ(model.idAt(0), 0);
}

// The newest workflow opens by itself only when it is found after the section was shown. Going
// back to the list, or deleting the open workflow, leaves it on the list until sectionShown is
// called again, which then opens the newest one, "third".
TEST_F(WorkflowModels, TheNewestWorkflowOpensOncePerShowing) {
    WorkflowListModel list(db, translate());
    WorkflowSectionState state(db, list);
    EXPECT_TRUE(state.showsEmptyState());
    EXPECT_FALSE(state.openWorkflowId());

    // Opening the gallery closes the form and the other way round.
    state.toggleCreateForm();
    state.toggleGallery();
    EXPECT_EQ(state.listPanel(), WorkflowSectionState::ListPanel::Gallery);
    EXPECT_FALSE(state.showsEmptyState());
    state.toggleGallery();
    EXPECT_EQ(state.listPanel(), WorkflowSectionState::ListPanel::None);

    const Id first = addWorkflow(QStringLiteral("first"));
    settle();
    EXPECT_EQ(state.openWorkflowId(), first) << "found after showing: opens by itself";

    state.backToList();
    setWallClockForTesting([] { return std::int64_t(1'700'000'000'500); });
    addWorkflow(QStringLiteral("second"));
    settle();
    EXPECT_FALSE(state.openWorkflowId()) << "back on the list it stays there";

    state.openWorkflow(first);
    deleteWorkflow(db, first);
    settle();
    EXPECT_FALSE(state.openWorkflowId()) << "deleting the open workflow returns to the list";
    addWorkflow(QStringLiteral("third"));
    settle();
    EXPECT_FALSE(state.openWorkflowId());

    state.sectionShown();
    ASSERT_TRUE(state.openWorkflowId());
    EXPECT_EQ(readWorkflow(db, *state.openWorkflowId())->name, QStringLiteral("third"));
}

// The new workflow's name is trimmed, and a blank name returns false and emits failed once.
// Creating from the office template opens the new workflow with its 7 blocks.
TEST_F(WorkflowModels, CreatingOpensTheNewWorkflow) {
    addWorkflow(QStringLiteral("old"));
    WorkflowListModel list(db, translate());
    WorkflowSectionState state(db, list);
    state.backToList();
    QStringList failures;
    QObject::connect(&state, &WorkflowSectionState::failed, [&](const QString& m) { failures << m; });
    ASSERT_TRUE(state.createWorkflow({QStringLiteral("  New  "), QStringLiteral("desc")}));
    settle();
    ASSERT_TRUE(state.openWorkflowId());
    EXPECT_EQ(readWorkflow(db, *state.openWorkflowId())->name, QStringLiteral("New"));
    EXPECT_FALSE(state.createWorkflow({QStringLiteral("   "), {}}));
    EXPECT_EQ(failures.size(), 1);
    ASSERT_TRUE(state.createFromTemplate(*findTemplate(QStringLiteral("office")), QStringLiteral("en")));
    EXPECT_EQ(readBlocks(db, *state.openWorkflowId()).size(), 7u);
}

// The insert form opened on block A places the new block right after it, at index 1. The linked
// session has no measured time until step times are stored: (4000 + 6000) / 2 ms gives 5.0 s.
TEST_F(WorkflowModels, DocumentInsertsFromTheFormAndFollowsLinkedSessions) {
    const Id w = addWorkflow();
    const Id a = addBlock(w, QStringLiteral("A"), 0);
    addBlock(w, QStringLiteral("B"), 1);
    WorkflowDocument doc(db, w);
    EXPECT_EQ(doc.blocks().size(), 2u);
    ASSERT_TRUE(doc.canvas().position(a));

    doc.openInsertForm(a);
    BlockDraft draft;
    draft.name = QStringLiteral("between");
    const Id session = createSession(db, {QStringLiteral("Press"), QStringLiteral("2026-03-01"), {}, {}});
    const Id step = addStep(db, session, 0, QStringLiteral("s"));
    draft.linkedSessionId = session;
    ASSERT_TRUE(doc.submitBlock(draft));
    EXPECT_EQ(doc.blockForm(), WorkflowDocument::BlockForm::Closed);
    settle();
    ASSERT_EQ(doc.blocks().size(), 3u);
    EXPECT_EQ(doc.blocks()[1].name, QStringLiteral("between"));
    EXPECT_FALSE(doc.linkedSession(session)->measuredSec);
    EXPECT_EQ(doc.linkedSession(session)->prozess, QStringLiteral("Press"));

    setStepTimes(db, step, test::rec({4000, 6000}));
    settle();
    EXPECT_EQ(doc.linkedSession(session)->measuredSec, 5.0);
    EXPECT_EQ(doc.measuredTimeOf(session), 5.0);

    // The edited block deleted elsewhere closes its form.
    const Id between = doc.blocks()[1].id;
    doc.openEditForm(between);
    deleteBlock(db, between);
    settle();
    EXPECT_EQ(doc.blockForm(), WorkflowDocument::BlockForm::Closed);
    EXPECT_FALSE(doc.canvas().position(between));

    // A failing write is reported, not thrown.
    QStringList failures;
    QObject::connect(&doc, &WorkflowDocument::failed, [&](const QString& m) { failures << m; });
    doc.openAppendForm();
    // Makes a write fail while the append form is open, so that the error path runs.
    db.failWriteAfter(1);
    EXPECT_FALSE(doc.submitBlock(draft));
    db.failWriteAfter(0);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(doc.blockForm(), WorkflowDocument::BlockForm::Append) << "the form stays open to try again";
}

} // namespace
} // namespace taktora
