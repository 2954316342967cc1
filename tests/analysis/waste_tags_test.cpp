// Waste tags in the store and the waste panel's controller: toggling, note
// edits as one transaction, and quick typing that must leave one tag.
#include "analysis/waste_controller.h"
#include "analysis_store_fixture.h"
#include "store/muda_tag_ops.h"

#include <QSignalSpy>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// WasteTags drives the controller against the store without widgets. The session has three steps
// of 1, 2 and 3 s.
class WasteTags : public test::AnalysisStoreTest {
protected:
    void SetUp() override {
        session = addSession(QStringLiteral("Assembly"));
        steps = addSteps(session, {test::step(test::rec({1000})), test::step(test::rec({2000})),
                                   test::step(test::rec({3000}))});
        controller.setRecording(session, stepRecords());
    }
    // Only the ids are filled in, because these tests give the controller nothing but the steps'
    // identity.
    std::vector<Step> stepRecords() {
        std::vector<Step> out;
        for (Id id : steps) {
            Step s;
            s.id = id;
            out.push_back(s);
        }
        return out;
    }
    // Counts stored tags of one step and type, so a duplicate left by quick edits shows up as a
    // count above one.
    int tagsOf(Id step, const char* type) {
        int n = 0;
        for (const MudaTag& t : readMudaTags(db(), session))
            n += t.stepId == step && t.type == QLatin1String(type) ? 1 : 0;
        return n;
    }

    Id session = 0;
    std::vector<Id> steps;
    // The controller is built on the fixture's database and is told the recording in SetUp.
    WasteController controller{db()};
};

} // namespace

TEST_F(WasteTags, ToggleMarksAndUnmarksAndForgetsTheTypedNote) {
    const QString waiting = QStringLiteral("waiting");
    controller.toggle(steps[1], waiting);
    settle();
    EXPECT_TRUE(controller.isMarked(steps[1], waiting));
    controller.editNote(steps[1], waiting, QStringLiteral("forklift"));
    settle();
    EXPECT_EQ(controller.noteText(steps[1], waiting), QStringLiteral("forklift"));
    EXPECT_EQ(controller.summary().bars.size(), 1u);

    controller.toggle(steps[1], waiting);
    settle();
    EXPECT_FALSE(controller.isMarked(steps[1], waiting));
    // Unmarking drops the note as well, so marking again would start with empty text.
    EXPECT_TRUE(controller.noteText(steps[1], waiting).isEmpty());
    EXPECT_TRUE(controller.tags().empty());
    EXPECT_TRUE(controller.summary().bars.empty());

    const auto entries = audit("mudaTag");
    // A note edit replaces the tag: it deletes the note-less tag, whose "before" has an empty
    // note, and creates one holding the note.
    ASSERT_EQ(entries.size(), 4u); // create, delete + create for the note, delete
    EXPECT_EQ(entries[0]["action"], "create");
    // A create entry has no prior state, so it carries no "before".
    EXPECT_FALSE(entries[0].contains("before"));
    EXPECT_EQ(entries[1]["action"], "delete");
    EXPECT_EQ(entries[1]["before"]["note"], "");
    EXPECT_EQ(entries[2]["after"]["note"], "forklift");
    EXPECT_EQ(entries[3]["action"], "delete");
}

TEST_F(WasteTags, QuickTypingLeavesExactlyOneTagWithTheLastText) {
    const QString motion = QStringLiteral("motion");
    controller.toggle(steps[0], motion);
    // No event loop turn between the edits: the live result stays one write behind.
    const QString typed = QStringLiteral("walks to the shelf");
    // One editNote per prefix, "w", "wa" and so on, stands in for 18 keystrokes with no event loop
    // turn between them.
    for (int n = 1; n <= typed.size(); ++n)
        controller.editNote(steps[0], motion, typed.left(n));
    EXPECT_EQ(tagsOf(steps[0], "motion"), 1);
    const auto tag = findMudaTag(db(), session, steps[0], motion);
    ASSERT_TRUE(tag);
    // The store already holds the last text before settle(). The controller's own view catches up
    // only after settle().
    EXPECT_EQ(tag->note, typed);
    settle();
    EXPECT_EQ(controller.noteText(steps[0], motion), typed);
    EXPECT_EQ(controller.tags().size(), 1u);
}

TEST_F(WasteTags, NotesAreCleanedAndCut) {
    const QString defects = QStringLiteral("defects");
    controller.toggle(steps[2], defects);
    const QString note = QStringLiteral("  <b>scratch</b> ") + QString(600, QLatin1Char('x'));
    // The note has leading spaces and markup followed by 600 characters. It is stored trimmed and
    // stripped: "scratch " followed by x's, cut to 500 characters.
    controller.editNote(steps[2], defects, note);
    const auto tag = findMudaTag(db(), session, steps[2], defects);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->note.size(), 500);
    EXPECT_TRUE(tag->note.startsWith(QStringLiteral("scratch xxx")));
}

TEST_F(WasteTags, AFailedNoteEditKeepsTheTagAndShowsTheStoredNote) {
    const QString transport = QStringLiteral("transport");
    controller.toggle(steps[0], transport);
    controller.editNote(steps[0], transport, QStringLiteral("crane"));
    settle();
    const Id before = findMudaTag(db(), session, steps[0], transport)->id;
    QSignalSpy failed(&controller, &WasteController::writeFailed);
    // Writes: the delete, its audit entry, then the new tag, which fails: all is rolled back.
    db().failWriteAfter(3);
    controller.editNote(steps[0], transport, QStringLiteral("crane and truck"));
    db().failWriteAfter(0);
    EXPECT_EQ(failed.count(), 1);
    const auto tag = findMudaTag(db(), session, steps[0], transport);
    ASSERT_TRUE(tag);
    // The same id shows that the rolled-back transaction left the original tag in place.
    EXPECT_EQ(tag->id, before);
    EXPECT_EQ(tag->note, QStringLiteral("crane"));
    // The controller shows the stored "crane", not the text that failed to save.
    EXPECT_EQ(controller.noteText(steps[0], transport), QStringLiteral("crane"));
}

TEST_F(WasteTags, AFailedToggleChangesNothing) {
    QSignalSpy failed(&controller, &WasteController::writeFailed);
    // The toggle's first write fails: writeFailed fires once and no tag is stored.
    db().failWriteAfter(1);
    controller.toggle(steps[0], QStringLiteral("inventory"));
    db().failWriteAfter(0);
    settle();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(controller.isMarked(steps[0], QStringLiteral("inventory")));
    EXPECT_TRUE(readMudaTags(db(), session).empty());
}

TEST_F(WasteTags, OnlyTheSessionsTagsAndStepsWithoutIdIgnored) {
    const Id other = addSession(QStringLiteral("Other"));
    // A tag of the other session on a step of this one must not appear in this controller's tags.
    addMudaTag(db(), other, steps[0], QStringLiteral("motion"), {});
    // A step id of 0 is ignored: nothing is written, not even under session 0.
    controller.toggle(0, QStringLiteral("motion"));
    settle();
    EXPECT_TRUE(controller.tags().empty());
    EXPECT_EQ(readMudaTags(db(), other).size(), 1u);
    EXPECT_TRUE(readMudaTags(db(), 0).empty());
}
