// Each edit of the recording view, undone and redone: the store returns to
// exactly the state before the edit and after it, with stable ids.
#include "undo_fixture.h"

#include <functional>

namespace taktora::test {
namespace {

struct EditCase {
    const char* name;
    EditKind kind;
    // Runs the edit on the open controller; `t` gives the fixture (step ids, clock, cursor).
    std::function<bool(UndoTest& t, RecordingController& c)> edit;
};

class EachEdit : public UndoTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EachEdit, UndoRestoresTheStateBeforeAndRedoTheStateAfter) {
    const EditCase& p = GetParam();
    RecordingController& c = open();
    const nlohmann::json before = state();
    ASSERT_TRUE(p.edit(*this, c));
    settle();
    const nlohmann::json after = state();
    ASSERT_NE(after, before) << "the edit wrote nothing";
    ASSERT_EQ(c.history().undoKind(), p.kind);

    for (int round = 0; round < 2; ++round) {
        const auto audited = auditCount();
        ASSERT_TRUE(c.undo());
        settle();
        EXPECT_EQ(state(), before) << "undo, round " << round;
        EXPECT_GT(auditCount(), audited) << "an undo leaves its audit entry";
        EXPECT_EQ(c.history().redoKind(), p.kind);
        ASSERT_TRUE(c.redo());
        settle();
        EXPECT_EQ(state(), after) << "redo, round " << round;
    }
}

// Measures step `i` for `ms` with single-step measuring.
bool measure(UndoTest& t, RecordingController& c, int i, double ms) {
    if (!c.startMeasuring(t.step(i)))
        return false;
    t.clock() += ms;
    c.stopMeasuring();
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EachEdit,
    ::testing::Values(
        EditCase{"rename", EditKind::RenameStep,
                 [](UndoTest& t, RecordingController& c) {
                     c.renameStep(t.step(1), QStringLiteral("Fügen und schrauben"));
                     return true;
                 }},
        EditCase{"addFromField", EditKind::AddStep,
                 [](UndoTest&, RecordingController& c) { return c.addStep(QStringLiteral("Etikett")); }},
        EditCase{"addFromCounter", EditKind::AddStep,
                 [](UndoTest&, RecordingController& c) {
                     c.changeStepCount(1);
                     return true;
                 }},
        EditCase{"deleteTimedTaggedStep", EditKind::DeleteStep,
                 [](UndoTest& t, RecordingController& c) { return c.deleteStep(t.step(0)); }},
        EditCase{"deleteFromCounter", EditKind::DeleteStep,
                 [](UndoTest&, RecordingController& c) {
                     c.changeStepCount(-1);
                     return true;
                 }},
        EditCase{"drag", EditKind::ReorderSteps,
                 [](UndoTest& t, RecordingController& c) { return c.moveStep(t.step(2), t.step(3)); }},
        EditCase{"keyboardMove", EditKind::ReorderSteps,
                 [](UndoTest& t, RecordingController& c) { return c.moveStepBy(t.step(3), -1); }},
        EditCase{"correctEmptySlot", EditKind::CorrectTime,
                 [](UndoTest& t, RecordingController& c) { return measure(t, c, 1, 2222); }},
        EditCase{"correctFilledSlot", EditKind::CorrectTime,
                 [](UndoTest& t, RecordingController& c) {
                     t.recordingCursor().setCurrentCycle(3);
                     return measure(t, c, 0, 1717);
                 }},
        EditCase{"correctBeyondTheList", EditKind::CorrectTime,
                 [](UndoTest& t, RecordingController& c) {
                     // All five slots hold a time: the selected seventh cycle lengthens the list.
                     t.recordingCursor().setTotalCycles(8);
                     t.recordingCursor().setCurrentCycle(6);
                     return measure(t, c, 0, 1818);
                 }},
        EditCase{"exclude", EditKind::ExcludeTime,
                 [](UndoTest& t, RecordingController& c) { return c.setTimeExcluded(t.step(0), 2, true); }},
        EditCase{"includeAgain", EditKind::IncludeTime,
                 [](UndoTest& t, RecordingController& c) { return c.setTimeExcluded(t.step(1), 1, false); }},
        EditCase{"rating", EditKind::ChangeRating,
                 [](UndoTest& t, RecordingController& c) { return c.setStepRating(t.step(1), 90.0); }},
        EditCase{
            "ratingToDefault", EditKind::ChangeRating,
            [](UndoTest& t, RecordingController& c) { return c.setStepRating(t.step(0), std::nullopt); }},
        EditCase{"allowance", EditKind::ChangeAllowance,
                 [](UndoTest&, RecordingController& c) { return c.setAllowance(15.0); }},
        EditCase{"accuracy", EditKind::ChangeAccuracy,
                 [](UndoTest&, RecordingController& c) { return c.setAccuracy(10.0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, UndoingADeleteBringsTheStepBackUnderItsIdAndRenumbersTheOthers) {
    RecordingController& c = open();
    const MudaTagList tagsBefore = readMudaTags(db(), session);
    ASSERT_TRUE(c.deleteStep(ids[0]));
    settle();
    EXPECT_EQ(readMudaTags(db(), session).size(), 0u);
    std::vector<int> numbers;
    for (const StepPtr& s : readSteps(db(), session))
        numbers.push_back(s->nr);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));

    ASSERT_TRUE(c.undo());
    settle();
    const StepList steps = readSteps(db(), session);
    ASSERT_EQ(steps.size(), 4u);
    const Step& back = *steps[0];
    EXPECT_EQ(back.id, ids[0]);
    EXPECT_EQ(back.nr, 0);
    EXPECT_EQ(back.name, QStringLiteral("Holen"));
    EXPECT_EQ(back.measurements, rec({1000, 1100, 1200, 1300, 1400}));
    ASSERT_EQ(back.previousRecordings.size(), 1u);
    EXPECT_EQ(back.previousRecordings[0], rec({900, 950}));
    EXPECT_EQ(back.ratingPct, 115.0);
    EXPECT_EQ(back.valueCategory, QStringLiteral("waste"));
    EXPECT_EQ(readMudaTags(db(), session), tagsBefore) << "the tags come back under their ids";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]->id, ids[i]);
        EXPECT_EQ(steps[i]->nr, int(i));
    }
}

TEST_F(UndoTest, LaterEditsOfAnAddedStepSurviveUndoingAndRedoingTheAdd) {
    RecordingController& c = open();
    ASSERT_TRUE(c.addStep(QStringLiteral("Etikett")));
    settle();
    const Id added = readSteps(db(), session).back()->id;
    c.renameStep(added, QStringLiteral("Etikett kleben"));
    settle();
    ASSERT_TRUE(c.undo()); // the rename
    ASSERT_TRUE(c.undo()); // the add
    settle();
    EXPECT_EQ(readSteps(db(), session).size(), 4u);
    ASSERT_TRUE(c.redo());
    ASSERT_TRUE(c.redo()) << "the rename finds the step again: it came back under its id";
    settle();
    const StepPtr last = readSteps(db(), session).back();
    EXPECT_EQ(last->id, added);
    EXPECT_EQ(last->name, QStringLiteral("Etikett kleben"));
}

TEST_F(UndoTest, TypingInOneNameFieldIsOneEdit) {
    RecordingController& c = open();
    for (const char* typed : {"P", "Pa", "Pac", "Pack"})
        c.renameStep(ids[3], QString::fromLatin1(typed));
    EXPECT_EQ(c.history().count(), 1);
    c.finishRename();
    c.renameStep(ids[3], QStringLiteral("Packen!"));
    EXPECT_EQ(c.history().count(), 2) << "a new spell of typing is an edit of its own";
    ASSERT_TRUE(c.undo());
    EXPECT_EQ(readStep(db(), ids[3])->name, QStringLiteral("Pack"));
    ASSERT_TRUE(c.undo());
    EXPECT_EQ(readStep(db(), ids[3])->name, QStringLiteral("Packen"));

    // Typing the old name back leaves nothing to undo.
    UndoTest::SetUp(); // a second session of the same shape
    RecordingController& again = open();
    again.renameStep(ids[3], QStringLiteral("Packe"));
    again.renameStep(ids[3], QStringLiteral("Packen"));
    EXPECT_FALSE(again.canUndo());
}

} // namespace
} // namespace taktora::test
