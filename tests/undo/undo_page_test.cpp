// Undo and redo on the session page: the buttons of the recording view and
// the keys, in German and English.
#include "../session_ui/session_fixture.h"
#include "recording/recording_controller.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "session/ui/session_page.h"
#include "store/queries.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace taktora {
namespace {

class UndoPageTest : public test::SessionUiTest {
protected:
    // Resets the page before the fixture is torn down, then sets the catalogue back to English,
    // because the language is global and the parameterised test changes it.
    void TearDown() override {
        page.reset();
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }

    // Three untimed steps: deleting one asks nothing.
    SessionPage& open() {
        // Builds the session that every test uses. The name in the step label is i + 1, so the
        // steps read "Step 1" to "Step 3". EXPECT is used instead of ASSERT because this function
        // returns a reference, and an ASSERT cannot return from it.
        session = addSession(QStringLiteral("Montage"));
        for (int i = 0; i < 3; ++i)
            addStep(*store.db, session, i, QStringLiteral("Step %1").arg(i + 1));
        page = std::make_unique<SessionPage>(services, *store.db, session);
        page->resize(1000, 800);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        settle();
        return *page;
    }

    // Looks the button up by object name. It yields null if no such child exists, which is why the
    // first test asserts both pointers before using them.
    QToolButton* button(const char* name) const {
        return page->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Counts the steps in the store, not the rows on screen, so every check sees what undo and
    // redo actually wrote.
    std::size_t stepCount() { return readSteps(*store.db, session).size(); }
    // Uses at() so that an index past the last row throws instead of reading out of range.
    StepRow* row(std::size_t i) const { return page->recordingView()->stepList()->rows().at(i); }
    RecordingController& controller() const { return page->recordingView()->controller(); }

    // Sends the key to whichever widget holds focus at that moment. The shortcut is therefore
    // resolved as it would be for a user, and the result depends on where focus was left
    // beforehand.
    static void press(int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        settle();
    }

    Id session = 0;
    std::unique_ptr<SessionPage> page;
};

// One language per row: the accessible names of the two buttons, and the tooltip or description
// they show once a step deletion is in the history.
struct LanguageCase {
    const char* language;
    const char* undo;
    const char* redo;
    const char* undoDelete;
    const char* redoDelete;
};

class UndoPageLanguages : public UndoPageTest, public ::testing::WithParamInterface<LanguageCase> {};

// Both buttons start disabled on an empty history. Deleting row 1 goes 3 → 2 steps. Ctrl+Z gives
// 3, Ctrl+Shift+Z gives 2, the button gives 3, and Ctrl+Y gives 2. Redo ends disabled because the
// last redo reached the end of the history.
TEST_P(UndoPageLanguages, TheButtonsNameTheEditAndTheKeysUndoAndRedoIt) {
    const LanguageCase& p = GetParam();
    i18n::Catalog::instance().setLanguage(QString::fromLatin1(p.language));
    open();
    QToolButton* undo = button("undoButton");
    QToolButton* redo = button("redoButton");
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->accessibleName(), QString::fromUtf8(p.undo));
    EXPECT_EQ(redo->accessibleName(), QString::fromUtf8(p.redo));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    QTest::mouseClick(row(1)->deleteButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(stepCount(), 2u);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QString::fromUtf8(p.undoDelete));
    EXPECT_EQ(undo->accessibleDescription(), QString::fromUtf8(p.undoDelete));

    // Moves focus onto the back button so that the key shortcuts are handled by the page rather
    // than by an editable field.
    page->backButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stepCount(), 3u) << "Ctrl+Z";
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->toolTip(), QString::fromUtf8(p.redoDelete));
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stepCount(), 2u) << "Ctrl+Shift+Z";
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(stepCount(), 3u) << "the button";
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(stepCount(), 2u) << "Ctrl+Y";
    EXPECT_FALSE(redo->isEnabled());
}

// Each instance is named after its language code, so a failure reads as the "en" or the "de" case.
INSTANTIATE_TEST_SUITE_P(
    Table, UndoPageLanguages,
    ::testing::Values(LanguageCase{"en", "Undo", "Redo", "Undo: Delete step", "Redo: Delete step"},
                      LanguageCase{"de", "Rückgängig", "Wiederholen", "Rückgängig: Schritt löschen",
                                   "Wiederholen: Schritt löschen"}),
    [](const auto& info) { return std::string(info.param.language); });

// Makes the second step's rating an edit in the page's history, then types into the first name
// field. Ctrl+Z inside that field must undo only the typing, and the stored rating of 90 proves
// that the page's undo was not used.
TEST_F(UndoPageTest, AFocusedNameFieldKeepsItsOwnUndo) {
    open();
    const Id second = readSteps(*store.db, session)[1]->id;
    ASSERT_TRUE(controller().setStepRating(second, 90.0));
    QLineEdit* name = row(0)->nameEdit();
    name->setFocus(Qt::OtherFocusReason);
    // Places the cursor at the end without selecting, so the typed X is appended and gives "Step
    // 1X".
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("X"));
    settle();
    // The typed character is already in the store, so the field's own undo has to write the old
    // name back as well.
    ASSERT_EQ(readSteps(*store.db, session)[0]->name, QStringLiteral("Step 1X"));

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Step 1")) << "the field took back its own typing";
    EXPECT_EQ(readSteps(*store.db, session)[0]->name, QStringLiteral("Step 1"));
    EXPECT_EQ(readSteps(*store.db, session)[1]->ratingPct, 90.0) << "the page's undo did not run";
}

// Deletes the third step and restores it with the undo button, then checks where focus went. Tab
// has to be able to reach the buttons, so keyboard users are not locked out.
TEST_F(UndoPageTest, AClickGivesTheButtonsNoFocusButTabReachesThem) {
    open();
    QTest::mouseClick(row(2)->deleteButton(), Qt::LeftButton);
    settle();
    QTest::mouseClick(button("undoButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(stepCount(), 3u);
    // A click gives them no focus, so a pedal's Space or Enter that follows never presses them.
    EXPECT_NE(QApplication::focusWidget(), button("undoButton"));
    EXPECT_NE(QApplication::focusWidget(), button("redoButton"));
    press(Qt::Key_Space, Qt::NoModifier);
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(stepCount(), 3u);
    EXPECT_TRUE(button("redoButton")->isEnabled());

    // The Tab loop stops after 40 presses, so a redo button that is never reached fails the test
    // instead of looping forever.
    bool reached = false;
    for (int i = 0; i < 40 && !reached; ++i) {
        press(Qt::Key_Tab, Qt::NoModifier);
        reached = QApplication::focusWidget() == button("redoButton");
    }
    EXPECT_TRUE(reached);
}

// Renames the third step through the controller, which puts a rename on the history, and then
// deletes that step straight in the store. The undo then has nothing to apply to: it shows the
// toast and both buttons end up disabled.
TEST_F(UndoPageTest, AnUndoWhoseStepWasDeletedElsewhereShowsWhyAndEmptiesTheHistory) {
    open();
    const Id third = readSteps(*store.db, session)[2]->id;
    controller().renameStep(third, QStringLiteral("Prüfen"));
    controller().finishRename();
    // Deletes through the store and not through the controller, so the history keeps its rename
    // entry for a step that is now gone.
    deleteStep(*store.db, third);
    settle();
    page->backButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(toastTexts().empty());
    EXPECT_EQ(toastTexts().back(),
              QString::fromUtf8("“Rename step” cannot be undone. The data has been changed "
                                "elsewhere in the meantime. The undo history has been "
                                "cleared."));
    EXPECT_FALSE(button("undoButton")->isEnabled());
    EXPECT_FALSE(button("redoButton")->isEnabled());
}

} // namespace
} // namespace taktora
