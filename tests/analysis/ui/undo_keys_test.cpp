// Undo and redo on the analysis page: clicks in the waste and value panels
// join one history that the keys and the buttons take back, a focused note
// field keeps its own undo, and an edit overtaken elsewhere ends in a message.
#include "analysis/ui/analysis_page.h"
#include "analysis/ui/chip_button.h"
#include "analysis/ui/section_card.h"
#include "analysis/ui/value_panel.h"
#include "analysis/ui/value_step_card.h"
#include "analysis/ui/waste_panel.h"
#include "analysis/ui/waste_step_card.h"
#include "analysis/value_controller.h"
#include "analysis_ui_fixture.h"
#include "app/undo_buttons.h"
#include "store/muda_tag_ops.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {

// UndoKeys builds a whole analysis page over two steps of 10 s and 30 s, so the waste and value
// panels share the page's single edit history.
class UndoKeys : public test::AnalysisUiTest {
protected:
    void SetUp() override {
        AnalysisUiTest::SetUp();
        session = addSession(QStringLiteral("Assembly"));
        ids = addSteps(session, {step(rec({10000})), step(rec({30000}))});
        page = std::make_unique<AnalysisPage>(services, db());
        page->resize(1100, 900);
        page->show();
        scrollThrough(*page);
    }
    // The panel is looked up through the page's section card by its key. The result is nullptr
    // when the card is missing or its content is another type, since qobject_cast yields null on a
    // mismatch.
    template <class T> T* panel(const char* section) {
        SectionCard* card = page->card(QString::fromLatin1(section));
        return card ? qobject_cast<T*>(card->content()) : nullptr;
    }
    // The check reads the store directly, so it reflects undo and redo rather than what a chip
    // shows.
    bool marked(Id step) { return findMudaTag(db(), session, step, QStringLiteral("waiting")).has_value(); }
    // Returns nullopt both for an unclassified step and for a step that no longer exists.
    std::optional<QString> categoryOf(Id step) {
        for (const Step& s : stepsOf(session))
            if (s.id == step)
                return s.valueCategory;
        return std::nullopt;
    }
    // Ctrl+Z and friends where the user last clicked: the page itself.
    void key(Qt::Key key, Qt::KeyboardModifiers mods) {
        QTest::keyClick(page.get(), key, mods);
        settle();
    }
    QToolButton* undoButton() { return page->undoButtons()->undoButton(); }

    Id session = 0;
    std::vector<Id> ids;
    std::unique_ptr<AnalysisPage> page;
};

} // namespace

TEST_F(UndoKeys, WasteAndValueClicksShareOneHistory) {
    auto* waste = panel<WastePanel>("muda");
    auto* value = panel<ValuePanel>("value");
    ASSERT_TRUE(waste && value);
    ASSERT_EQ(waste->stepCards().size(), 2u);
    EXPECT_FALSE(undoButton()->isEnabled());

    QTest::mouseClick(waste->stepCards()[1]->toggle(3), Qt::LeftButton);
    settle();
    ASSERT_TRUE(marked(ids[1]));
    EXPECT_EQ(undoButton()->toolTip(), QStringLiteral("Undo: Mark waste"));
    EXPECT_EQ(undoButton()->accessibleName(), QStringLiteral("Undo"));
    // The value change goes through the panel's controller rather than a click. Category 2 is
    // stored as "waste".
    value->controller().choose(ids[0], 2);
    settle();
    ASSERT_EQ(categoryOf(ids[0]), QStringLiteral("waste"));
    EXPECT_EQ(undoButton()->toolTip(), QStringLiteral("Undo: Change value category"));

    // Ctrl+Z on the page takes back only the newest edit, the category, and leaves the older mark
    // in place.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(categoryOf(ids[0]));
    EXPECT_TRUE(marked(ids[1]));
    // The button and the keys work the same history, so this click takes back the older mark.
    QTest::mouseClick(undoButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(marked(ids[1]));
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_FALSE(waste->stepCards()[1]->toggle(3)->isChecked()) << "the panel shows the undone state";

    // Ctrl+Shift+Z and Ctrl+Y both redo, replaying in the original order: first the mark, then the
    // category.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(marked(ids[1]));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(categoryOf(ids[0]), QStringLiteral("waste"));
    EXPECT_FALSE(page->undoButtons()->redoButton()->isEnabled());
}

TEST_F(UndoKeys, AFocusedNoteFieldKeepsItsOwnUndo) {
    auto* waste = panel<WastePanel>("muda");
    ASSERT_TRUE(waste);
    QTest::mouseClick(waste->stepCards()[0]->toggle(3), Qt::LeftButton);
    settle();
    QLineEdit* note = waste->stepCards()[0]->noteField(3);
    ASSERT_TRUE(note);
    // With the note field focused, Ctrl+Z reaches the line edit's own undo instead of the page's
    // history.
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("crane"));
    settle();
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_NE(note->text(), QStringLiteral("crane")) << "the field took back its own typing";
    EXPECT_TRUE(marked(ids[0])) << "the mark stays";
}

TEST_F(UndoKeys, ButtonsTakeFocusOnlyByTab) {
    // With Qt::TabFocus a click does not move focus onto the button, so focus stays where the user
    // was working.
    for (QToolButton* b : {undoButton(), page->undoButtons()->redoButton()})
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << "the pedal's Space and Enter never reach them";
}

TEST_F(UndoKeys, AnEditOvertakenElsewhereShowsAnErrorAndEmptiesTheHistory) {
    auto* waste = panel<WastePanel>("muda");
    ASSERT_TRUE(waste);
    QTest::mouseClick(waste->stepCards()[1]->toggle(3), Qt::LeftButton);
    settle();
    // The step is deleted outside the history, which leaves the recorded mark with nothing to undo
    // against.
    deleteStep(db(), ids[1]);
    settle();
    key(Qt::Key_Z, Qt::ControlModifier);
    const auto errors = errorToasts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("This edit can no longer be undone")));
    // After the failed undo the whole history is dropped, so the button is disabled.
    EXPECT_FALSE(undoButton()->isEnabled());
}

TEST_F(UndoKeys, AnotherRecordingStartsAFreshHistory) {
    auto* waste = panel<WastePanel>("muda");
    ASSERT_TRUE(waste);
    QTest::mouseClick(waste->stepCards()[0]->toggle(3), Qt::LeftButton);
    settle();
    ASSERT_TRUE(undoButton()->isEnabled());
    const Id other = addSession(QStringLiteral("Packing"));
    settle();
    // Switching the page to another recording clears the history kept for the previous one.
    page->controller().chooseSession(other);
    settle();
    EXPECT_FALSE(undoButton()->isEnabled());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(marked(ids[0])) << "an edit of a recording no longer shown is never undone";
}
