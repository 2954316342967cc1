/*
 * Tests the overlays and helper widgets of the shell: the language picker, the help panel, the
 * skip link and the scrolling navigation row. The picker tests go through each way it closes:
 * Escape, a click on the backdrop, the close button and choosing a tile. They check that the
 * window behind stays disabled while the picker is open, and that a choice reaches the catalog,
 * the preferences and the header label. The keyboard tests make the shell the active window and
 * wait for focus, because focus only lands in an active window.
 */
#include "app/header_bar.h"
#include "app/help_panel.h"
#include "app/language_dialog.h"
#include "app/nav_row.h"
#include "app/skip_link.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace taktora;

// The picker tries the exact code first, then the part before the dash, then English. So de-AT
// becomes de, zh-HK has no tile of its own and becomes zh, and an unknown code becomes en.
TEST(LanguageDialog, PickerCodeFallsBackByPrefixThenEnglish) {
    EXPECT_EQ(LanguageDialog::pickerCode(QStringLiteral("zh-TW")), QStringLiteral("zh-TW"));
    EXPECT_EQ(LanguageDialog::pickerCode(QStringLiteral("de-AT")), QStringLiteral("de"));
    EXPECT_EQ(LanguageDialog::pickerCode(QStringLiteral("zh-HK")), QStringLiteral("zh"));
    EXPECT_EQ(LanguageDialog::pickerCode(QStringLiteral("tlh")), QStringLiteral("en"));
}

TEST_F(ShellFixture, LanguagePickerClosesWithoutChangeAndChoosesALanguage) {
    Shell& s = makeShell();
    LanguageDialog* dialog = s.languageDialog();
    QTest::mouseClick(s.header()->languageButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->isVisible());
    // There are 33 tiles, with German first and English second. Exactly one tile is checked: the
    // current language.
    ASSERT_EQ(dialog->tiles().size(), 33u);
    EXPECT_EQ(dialog->tiles()[0]->code(), QStringLiteral("de"));
    int checked = 0;
    for (LanguageTile* tile : dialog->tiles())
        checked += tile->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(dialog->tiles()[1]->isChecked()) << "English is current";
    EXPECT_FALSE(s.header()->isEnabled()) << "the window behind is locked";

    // Escape on a tile closes the picker without changing anything, and the header is enabled
    // again.
    QTest::keyClick(dialog->tiles()[1], Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(s.header()->isEnabled());

    s.openLanguagePicker();
    // The click at (3, 3) hits the dialog near its corner, away from the tiles, and counts as a
    // click on the backdrop.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(dialog->isVisible()) << "a click on the backdrop closes";

    s.openLanguagePicker();
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(i18n::Catalog::instance().language(), QStringLiteral("en"));

    s.openLanguagePicker();
    // Choosing German closes the picker and shows in three places: the catalog, the stored
    // preference and the header button label DE.
    LanguageTile* german = dialog->tiles()[0];
    QTest::mouseClick(german, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(i18n::Catalog::instance().language(), QStringLiteral("de"));
    EXPECT_EQ(prefs->language(), QStringLiteral("de"));
    EXPECT_EQ(s.header()->languageButton()->text(), QStringLiteral("DE"));
}

TEST_F(ShellFixture, LanguagePickerWorksFromTheKeyboard) {
    Shell& s = makeShell();
    QApplication::setActiveWindow(&s);
    s.openLanguagePicker();
    const auto& tiles = s.languageDialog()->tiles();
    // Focus arrives asynchronously, so the test waits up to a second for it to land on tile 1,
    // which is English.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tiles[1]; }, 1000))
        << "focus starts on the current language";
    // Right and Left move focus between neighbouring tiles. Return on the current language closes
    // the picker with the language unchanged and gives focus back to the language button.
    QTest::keyClick(tiles[1], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), tiles[2]);
    QTest::keyClick(tiles[2], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), tiles[1]);
    QTest::keyClick(tiles[1], Qt::Key_Return);
    EXPECT_FALSE(s.languageDialog()->isVisible());
    EXPECT_EQ(i18n::Catalog::instance().language(), QStringLiteral("en"));
    EXPECT_EQ(QApplication::focusWidget(), s.header()->languageButton())
        << "focus returns to the picker button";
}

TEST_F(ShellFixture, HelpPanelOpensAndCloses) {
    Shell& s = makeShell();
    QTest::mouseClick(s.header()->helpButton(), Qt::LeftButton);
    // The panel must sit in the right half of the window and be at least 420 px wide. Its content
    // is the guide for the current page, found through a visible label that carries the home
    // page's title.
    ASSERT_TRUE(s.helpPanel()->isVisible());
    EXPECT_GT(s.helpPanel()->geometry().left(), s.width() / 2) << "at the right edge";
    EXPECT_GE(s.helpPanel()->width(), 420);
    bool homeGuide = false;
    for (QLabel* label : s.helpPanel()->findChildren<QLabel*>())
        homeGuide |= label->isVisible() && label->text() == QStringLiteral("Your Recordings");
    EXPECT_TRUE(homeGuide) << "the home page's guide";
    QTest::mouseClick(s.helpPanel()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(s.helpPanel()->isVisible());
    s.openHelp();
    // Escape on a control inside the panel closes it just as the close button does.
    QTest::keyClick(s.helpPanel()->closeButton(), Qt::Key_Escape);
    EXPECT_FALSE(s.helpPanel()->isVisible());
}

TEST_F(ShellFixture, SkipLinkIsFirstInKeyboardOrderAndMovesFocusToMain) {
    Shell& s = makeShell();
    QApplication::setActiveWindow(&s);
    // The shell takes focus first, so the next Tab goes to the first control in the keyboard
    // order.
    s.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.hasFocus(); }, 1000));
    QTest::keyClick(&s, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s.skipLink());
    EXPECT_TRUE(s.skipLink()->isRevealed());
    EXPECT_EQ(s.skipLink()->accessibleName(), QStringLiteral("Skip to main content"));
    // Space activates the link and moves focus to the main region. Shift+Tab from there must reach
    // the header's dark mode button.
    QTest::keyClick(s.skipLink(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), s.mainRegion());
    EXPECT_EQ(s.mainRegion()->accessibleName(), QStringLiteral("Main content"));
    QTest::keyClick(s.mainRegion(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.header()->darkModeButton())
        << "the header's last control comes right before the main area";
}

TEST_F(ShellFixture, SkipLinkStaysHiddenWhenFocusLandsOnItWithoutTheKeyboard) {
    Shell& s = makeShell();
    QApplication::setActiveWindow(&s);
    // As when the focused control of a page goes away and Qt passes focus on.
    s.skipLink()->setFocus(Qt::OtherFocusReason);
    // Focus that arrives for any other reason leaves the link hidden and lets mouse clicks pass
    // through it. Only a Tab reveals the link, and focus given elsewhere by the mouse hides it
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.skipLink()->hasFocus(); }, 1000));
    EXPECT_FALSE(s.skipLink()->isRevealed());
    EXPECT_TRUE(s.skipLink()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "it must not catch clicks";
    s.setFocus();
    QTest::keyClick(&s, Qt::Key_Tab);
    EXPECT_TRUE(s.skipLink()->isRevealed());
    s.mainRegion()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(s.skipLink()->isRevealed());
}

// At 220 px the row overflows by more than one scroll step, so at the start only the right button
// shows. One click moves the bar by exactly kScrollStep; the wait allows for the move to take
// time. At the end of the row the right button hides, and widening to 1200 px removes the overflow
// and both buttons.
TEST(NavRow, ScrollButtonsAppearOnlyWhileThereIsMoreToSee) {
    NavRow row;
    row.resize(220, 40);
    row.show();
    QScrollBar* bar = row.scrollArea()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), NavRow::kScrollStep) << "five items do not fit in 220 px";
    EXPECT_FALSE(row.scrollLeftButton()->isVisible());
    EXPECT_TRUE(row.scrollRightButton()->isVisible());
    EXPECT_EQ(row.scrollRightButton()->accessibleName(), QStringLiteral("Scroll right"));

    QTest::mouseClick(row.scrollRightButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == NavRow::kScrollStep; }, 1000));
    EXPECT_TRUE(row.scrollLeftButton()->isVisible());

    bar->setValue(bar->maximum());
    EXPECT_FALSE(row.scrollRightButton()->isVisible());
    row.resize(1200, 40);
    EXPECT_FALSE(row.scrollLeftButton()->isVisible());
    EXPECT_FALSE(row.scrollRightButton()->isVisible());
}
