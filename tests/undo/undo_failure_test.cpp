// Undo and redo where the store has moved on: they fail cleanly, leave the
// store as it was and empty the history; and the changes that cannot be
// taken back in part end the history.
#include "recording/undo/step_edit_history.h"
#include "undo_fixture.h"

#include <QSignalSpy>

namespace taktora::test {
namespace {

TEST_F(UndoTest, AnEditWhoseStepVanishedFailsCleanlyAndEmptiesTheHistory) {
    struct Case {
        const char* name;
        std::function<void(UndoTest&, RecordingController&)> edit;
        int vanishing; // the step deleted elsewhere before the undo
    };
    const std::vector<Case> cases = {
        {"rename",
         [](UndoTest& t, RecordingController& c) { c.renameStep(t.step(2), QStringLiteral("Sichtprüfung")); },
         2},
        {"rating", [](UndoTest& t, RecordingController& c) { c.setStepRating(t.step(2), 95.0); }, 2},
        {"move", [](UndoTest& t, RecordingController& c) { c.moveStep(t.step(2), t.step(3)); }, 3},
        {"exclude", [](UndoTest& t, RecordingController& c) { c.setTimeExcluded(t.step(1), 0, true); }, 1},
        {"add", [](UndoTest&, RecordingController& c) { c.addStep(QStringLiteral("Neu")); }, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        RecordingController& c = open();
        k.edit(*this, c);
        settle();
        ASSERT_TRUE(c.canUndo());
        // The stopwatch page (or a restore) deletes the step the edit names.
        deleteStep(db(), readSteps(db(), session).at(std::size_t(k.vanishing))->id);
        settle();
        const nlohmann::json before = state();
        QSignalSpy failed(controller.get(), &RecordingController::undoFailed);
        EXPECT_FALSE(c.undo());
        settle();
        ASSERT_EQ(failed.count(), 1);
        const auto failure = failed.at(0).at(0).value<StepEditFailure>();
        EXPECT_TRUE(failure.stale);
        EXPECT_EQ(failure.run, StepEditFailure::Run::Undo);
        EXPECT_EQ(state(), before) << "nothing was written";
        EXPECT_FALSE(c.canUndo());
        EXPECT_FALSE(c.canRedo());
    }
}

TEST_F(UndoTest, RedoingAnAddWhoseIdIsTakenFailsCleanly) {
    RecordingController& c = open();
    ASSERT_TRUE(c.addStep(QStringLiteral("Neu")));
    settle();
    const StepPtr added = readSteps(db(), session).back();
    ASSERT_TRUE(c.undo());
    // A restored backup brings a step under the same id.
    Step other = *added;
    other.name = QStringLiteral("Aus der Sicherung");
    restoreStep(db(), other, {});
    settle();
    const nlohmann::json before = state();
    QSignalSpy failed(controller.get(), &RecordingController::undoFailed);
    EXPECT_FALSE(c.redo());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).value<StepEditFailure>().run, StepEditFailure::Run::Redo);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(c.history().count(), 0);
}

TEST_F(UndoTest, AnUndoThatFailsHalfWayLeavesNoTrace) {
    // Undoing a delete writes the step, its two tags, their audit entries and
    // the others' numbers. Whichever write fails, the store shows either the
    // whole undo or none of it.
    for (int failing = 1; failing <= 12; ++failing) {
        SCOPED_TRACE(failing);
        SetUp();
        const nlohmann::json original = state();
        RecordingController& c = open();
        ASSERT_TRUE(c.deleteStep(step(0)));
        settle();
        const nlohmann::json deleted = state();
        db().failWriteAfter(failing);
        const bool done = c.undo();
        db().failWriteAfter(0);
        settle();
        if (done) {
            EXPECT_EQ(state(), original);
        } else {
            EXPECT_EQ(state(), deleted);
            EXPECT_EQ(c.history().count(), 0);
        }
    }
}

TEST_F(UndoTest, ARunAResetAndATemplateEndTheHistory) {
    const std::vector<std::pair<const char*, std::function<void(RecordingController&)>>> cases = {
        {"go", [](RecordingController& c) { ASSERT_TRUE(c.prepareRecording(4)); }},
        {"resetAll", [](RecordingController& c) { c.resetCurrentRecording(); }},
        {"template",
         [](RecordingController& c) {
             ASSERT_TRUE(c.applyTemplate({QStringLiteral("A"), QStringLiteral("B")}));
         }},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        SetUp();
        RecordingController& c = open();
        c.setAllowance(12.0);
        c.renameStep(step(2), QStringLiteral("Sichtprüfung"));
        ASSERT_TRUE(c.undo());
        ASSERT_TRUE(c.canUndo() && c.canRedo());
        action(c);
        settle();
        EXPECT_FALSE(c.canUndo());
        EXPECT_FALSE(c.canRedo());
    }
}

TEST_F(UndoTest, EditsOfTheListWaitWhileARunIsGoing) {
    RecordingController& c = open();
    ASSERT_TRUE(c.moveStep(step(2), step(3)));
    c.setStepRating(step(1), 95.0);
    c.setRunState(RecorderState::Recording);
    ASSERT_TRUE(c.undo()) << "a rating does not change the list";
    EXPECT_FALSE(c.canUndo()) << "the move waits";
    EXPECT_FALSE(c.undo());
    c.setRunState(RecorderState::Done);
    EXPECT_TRUE(c.undo());
    settle();
    EXPECT_EQ(readSteps(db(), session)[2]->id, step(2));
}

TEST_F(UndoTest, AnEditTheStoreRefusesIsReportedAndNotKept) {
    RecordingController& c = open();
    c.setAllowance(12.0);
    QSignalSpy errors(controller.get(), &RecordingController::errorOccurred);
    db().failWriteAfter(1);
    EXPECT_FALSE(c.setAccuracy(10.0));
    db().failWriteAfter(0);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(c.history().count(), 1);
    EXPECT_EQ(c.history().undoKind(), EditKind::ChangeAllowance);
}

} // namespace
} // namespace taktora::test
