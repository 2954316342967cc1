// Undo and redo of the waste and value panels' edits: every edit kind puts
// the store back exactly, consecutive note keystrokes are one edit, each undo
// is one transaction with its audit entries, and an edit overtaken elsewhere
// fails cleanly.
#include "analysis/value_controller.h"
#include "analysis/waste_controller.h"
#include "analysis_store_fixture.h"
#include "store/edit_history.h"
#include "store/muda_tag_ops.h"
#include "store/queries.h"

#include <algorithm>
#include <functional>
#include <QSignalSpy>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// What the panels change, read back from the store.
struct Snapshot {
    // Tags are kept sorted by id so that two snapshots compare equal regardless of the order the
    // store returns them in.
    std::vector<MudaTag> tags;
    // One optional category per step, in the order the store returns the steps.
    std::vector<std::optional<QString>> categories;
    // The comparison covers tag ids and notes too, so an undo must put a tag back with its old id
    // to count as exact.
    bool operator==(const Snapshot&) const = default;
};

// Lets googletest print a Snapshot in a failed comparison, listing each tag's id, step, type and
// note, then the categories with "-" for none.
void PrintTo(const Snapshot& s, std::ostream* os) {
    for (const MudaTag& tag : s.tags)
        *os << "tag " << tag.id << " step " << tag.stepId << ' ' << tag.type.toStdString() << " '"
            << tag.note.toStdString() << "'; ";
    for (const auto& c : s.categories)
        *os << (c ? c->toStdString() : "-") << ' ';
}

class WasteUndo : public test::AnalysisStoreTest {
protected:
    void SetUp() override {
        session = addSession(QStringLiteral("Assembly"));
        steps = addSteps(session, {test::step(test::rec({1000})), test::step(test::rec({2000})),
                                   test::step(test::rec({3000}))});
        // SetUp is called again inside the case loops, so the shared history is cleared and both
        // controllers are re-pointed at it.
        history.clear();
        waste.setHistory(&history);
        value.setHistory(&history);
        // Both controllers get the freshly stored steps of the session that SetUp just created.
        waste.setRecording(session, stored());
        value.setSteps(stored());
    }
    std::vector<Step> stored() {
        std::vector<Step> out;
        for (const StepPtr& s : readSteps(db(), session))
            out.push_back(*s);
        return out;
    }
    Snapshot snapshot() {
        Snapshot s;
        s.tags = readMudaTags(db(), session);
        std::sort(s.tags.begin(), s.tags.end(),
                  [](const MudaTag& a, const MudaTag& b) { return a.id < b.id; });
        for (const Step& step : stored())
            s.categories.push_back(step.valueCategory);
        return s;
    }
    // Hands the stored steps to the value panel, as the page does after every write.
    void choose(int step, int category) {
        value.setSteps(stored());
        // The step is given as an index into this session's step ids.
        value.choose(steps[std::size_t(step)], category);
    }

    Id session = 0;
    std::vector<Id> steps;
    EditHistory history;
    WasteController waste{db()};
    ValueController value{db()};
};

const QString kWaiting = QStringLiteral("waiting");

} // namespace

TEST_F(WasteUndo, EveryEditKindUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<void()> edit;
        const char* text;
    };
    // Each case names the suffix of its expected undo text key. Choosing the current category
    // again clears it, as in "value category cleared".
    const std::vector<Case> cases = {
        {"mark", {}, [this] { waste.toggle(steps[1], kWaiting); }, "markWaste"},
        {"mark with a note typed before",
         [this] { waste.editNote(steps[1], kWaiting, QStringLiteral("forklift")); },
         [this] { waste.toggle(steps[1], kWaiting); }, "markWaste"},
        {"unmark keeps id and note for the undo",
         [this] {
             waste.toggle(steps[1], kWaiting);
             waste.editNote(steps[1], kWaiting, QStringLiteral("forklift"));
         },
         [this] { waste.toggle(steps[1], kWaiting); }, "unmarkWaste"},
        {"typing a note is one edit",
         [this] {
             waste.toggle(steps[0], QStringLiteral("motion"));
             waste.editNote(steps[0], QStringLiteral("motion"), QStringLiteral("walk"));
         },
         [this] {
             // Four note edits in a row after "walk" must merge into a single history entry.
             for (const char* typed : {"walks", "walks t", "walks to", "walks to the shelf"})
                 waste.editNote(steps[0], QStringLiteral("motion"), QString::fromLatin1(typed));
         },
         "editNote"},
        {"value category set", {}, [this] { choose(2, 0); }, "valueCategory"},
        {"value category switched", [this] { choose(2, 0); }, [this] { choose(2, 2); }, "valueCategory"},
        {"value category cleared", [this] { choose(2, 1); }, [this] { choose(2, 1); }, "valueCategory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new session and new steps; snapshot() reads only this session, so
        // earlier cases' data does not interfere.
        SetUp();
        if (c.setup)
            c.setup();
        // Clearing after the setup leaves only the edit under test in the history.
        history.clear();
        const Snapshot before = snapshot();
        c.edit();
        const Snapshot after = snapshot();
        ASSERT_NE(before, after);
        ASSERT_EQ(history.count(), 1);
        EXPECT_EQ(history.undoTextKey(),
                  QString(QStringLiteral("session:analysis.undo.") + QLatin1String(c.text)));

        // Undo, redo and undo again must each restore the matching snapshot exactly, after which
        // the history is empty.
        EXPECT_TRUE(history.undo());
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(history.redo());
        EXPECT_EQ(snapshot(), after);
        EXPECT_TRUE(history.undo());
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(history.undo()) << "nothing more to undo";
    }
}

TEST_F(WasteUndo, AnUndoneNoteShowsTheStoredTextNotTheTypedOne) {
    waste.toggle(steps[0], kWaiting);
    waste.editNote(steps[0], kWaiting, QStringLiteral("crane"));
    settle();
    ASSERT_EQ(waste.noteText(steps[0], kWaiting), QStringLiteral("crane"));
    history.undo();
    settle();
    // After the undo the note is the stored empty text, not the "crane" that was typed.
    EXPECT_EQ(waste.noteText(steps[0], kWaiting), QString());
    history.undo();
    settle();
    EXPECT_FALSE(waste.isMarked(steps[0], kWaiting));
}

TEST_F(WasteUndo, EachUndoLeavesItsAuditEntries) {
    waste.toggle(steps[0], kWaiting);
    waste.editNote(steps[0], kWaiting, QStringLiteral("crane"));
    // The three edits in order are the mark, the note and category 1 for the first step.
    choose(0, 1);
    const std::size_t tagEntries = audit("mudaTag").size();
    const std::size_t stepEntries = audit("step").size();

    history.undo(); // the category
    ASSERT_EQ(audit("step").size(), stepEntries + 1);
    // Undoing the category writes one step audit entry whose "after" has a null category.
    EXPECT_EQ(audit("step").back()["after"]["valueCategory"], nullptr);
    history.undo(); // the note: the tag is put back with its old id
    const auto entries = audit("mudaTag");
    // Undoing the note deletes the tag holding "crane" and recreates it with an empty note.
    ASSERT_EQ(entries.size(), tagEntries + 2);
    EXPECT_EQ(entries[tagEntries]["action"], "delete");
    EXPECT_EQ(entries[tagEntries]["before"]["note"], "crane");
    EXPECT_EQ(entries[tagEntries + 1]["action"], "create");
    EXPECT_EQ(entries[tagEntries + 1]["after"]["note"], "");
}

TEST_F(WasteUndo, AnUndoThatFailsHalfwayChangesNothing) {
    waste.toggle(steps[0], kWaiting);
    waste.editNote(steps[0], kWaiting, QStringLiteral("crane"));
    const Snapshot after = snapshot();
    QSignalSpy failed(&history, &EditHistory::failed);
    // Writes: the delete, its audit entry, then the old tag, which fails: all is rolled back.
    db().failWriteAfter(3);
    // A failed undo returns false, leaves the store as it was, emits failed once and empties the
    // history.
    EXPECT_FALSE(history.undo());
    db().failWriteAfter(0);
    EXPECT_EQ(snapshot(), after);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(history.count(), 0);
}

TEST_F(WasteUndo, EditsOvertakenElsewhereFailCleanly) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<void()> elsewhere;
    };
    // In each case the change outside the history removes what the last edit touched: either the
    // step or the tag.
    const std::vector<Case> cases = {
        {"mark, then the step is deleted", [this] { waste.toggle(steps[1], kWaiting); },
         [this] { deleteStep(db(), steps[1]); }},
        {"note, then the tag is removed",
         [this] {
             waste.toggle(steps[1], kWaiting);
             waste.editNote(steps[1], kWaiting, QStringLiteral("crane"));
         },
         [this] { removeMudaTag(db(), findMudaTag(db(), session, steps[1], kWaiting)->id); }},
        {"category, then the step is deleted", [this] { choose(1, 0); },
         [this] { deleteStep(db(), steps[1]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.edit();
        c.elsewhere();
        const Snapshot now = snapshot();
        QSignalSpy failed(&history, &EditHistory::failed);
        EXPECT_FALSE(history.undo());
        EXPECT_EQ(failed.count(), 1);
        // The failed signal's first argument carries a non-empty message.
        EXPECT_FALSE(failed.value(0).value(0).toString().isEmpty());
        EXPECT_EQ(history.count(), 0) << "later edits may build on the lost one";
        // Redo is cleared as well, so no entry is left to replay.
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(snapshot(), now);
    }
}

TEST_F(WasteUndo, ANewEditAfterAnUndoDropsTheRedo) {
    waste.toggle(steps[0], kWaiting);
    history.undo();
    ASSERT_TRUE(history.canRedo());
    // A new edit after an undo drops the undone entry. The history then holds only this edit and
    // nothing to redo.
    waste.toggle(steps[1], kWaiting);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 1);
}
