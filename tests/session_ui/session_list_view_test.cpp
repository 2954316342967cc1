#include "app/dialogs.h"
#include "home_fixture.h"
#include "store/queries.h"

#include <QAccessible>

// The session cards of the home screen: open, rename in place and delete, by
// pointer, keyboard and assistive technology.
namespace taktora {
namespace {

using test::HomeScreen;

TEST_F(HomeScreen, RenameInPlace) {
    const Id id = addSession(QStringLiteral("Assembly"));
    open();
    ASSERT_EQ(shownNames().size(), 1);

    click(0, CardPart::Rename);
    ASSERT_NE(renameEdit(), nullptr) << "the pencil opens the name for editing";
    EXPECT_EQ(renameEdit()->text(), QStringLiteral("Assembly"));
    EXPECT_EQ(renameEdit()->accessibleName(), QStringLiteral("Rename recording"));
    EXPECT_TRUE(renameEdit()->hasFocus());
    renameEdit()->setText(QStringLiteral("   "));
    QTest::keyClick(renameEdit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(renameEdit(), nullptr);
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Assembly")) << "blanks leave the name";

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_F2);
    ASSERT_NE(renameEdit(), nullptr) << "F2 renames the current card";
    renameEdit()->setText(QStringLiteral("Packing"));
    QTest::keyClick(renameEdit(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(renameEdit(), nullptr);
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Assembly")) << "Escape goes back";

    QTest::keyClick(list(), Qt::Key_F2);
    ASSERT_NE(renameEdit(), nullptr);
    renameEdit()->setText(QStringLiteral("  Packing  "));
    QTest::keyClick(renameEdit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Packing"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Packing")});
    EXPECT_EQ(path(), QStringLiteral("/")) << "renaming never opens the session";

    // Leaving the field commits.
    QTest::keyClick(list(), Qt::Key_F2);
    ASSERT_NE(renameEdit(), nullptr);
    renameEdit()->setText(QStringLiteral("Welding"));
    page->newButton()->setFocus();
    settle();
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Welding"));
}

TEST_F(HomeScreen, DeleteAsksNamingTheSessionWithCancelFirst) {
    addSession(QStringLiteral("Keep"));
    const Id id = addSession(QStringLiteral("Welding line 3"));
    open();
    ASSERT_EQ(shownNames().front(), QStringLiteral("Welding line 3"));

    dialogs::TestAnswers answers;
    answers.answer(false);
    click(0, CardPart::Delete);
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Really delete the recording \"Welding line 3\"?"));
    EXPECT_EQ(answers.asked()[0].confirmLabel, QStringLiteral("Delete"));
    EXPECT_EQ(store.db->count("sessions"), 2);
    EXPECT_EQ(path(), QStringLiteral("/")) << "the bin never opens the session";

    answers.answer(true);
    click(0, CardPart::Delete);
    settle();
    EXPECT_FALSE(readSession(*store.db, id).has_value());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Keep")});
}

TEST_F(HomeScreen, ClickingACardOpensItsPage) {
    const Id id = addSession(QStringLiteral("Assembly"));
    open();
    click(0, CardPart::Card);
    EXPECT_EQ(path(), QStringLiteral("/session/%1").arg(id));
}

TEST_F(HomeScreen, KeyboardMovesOpensRenamesAndDeletes) {
    const Id older = addSession(QStringLiteral("Older"));
    addSession(QStringLiteral("Newer"));
    open();
    list()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(list()->currentIndex().row(), 0) << "focus lands on the first card";
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentIndex().row(), 1);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(list()->currentIndex().row(), 0);

    // Tab walks the current card's pencil and bin, then leaves the list.
    dialogs::TestAnswers answers;
    answers.answer(false).answer(false);
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_EQ(list()->focusedPart(), CardPart::Rename);
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_EQ(list()->focusedPart(), CardPart::Delete);
    QTest::keyClick(list(), Qt::Key_Return);
    settle();
    ASSERT_EQ(answers.count(), 1) << "Enter on the bin asks to delete";
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Really delete the recording \"Newer\"?"));
    EXPECT_EQ(path(), QStringLiteral("/")) << "and never opens the session";
    QTest::keyClick(list(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(list()->focusedPart(), CardPart::Rename);
    QTest::keyClick(list(), Qt::Key_Space);
    ASSERT_NE(renameEdit(), nullptr) << "Space on the pencil renames";
    QTest::keyClick(renameEdit(), Qt::Key_Escape);
    settle();

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->focusedPart(), CardPart::Card) << "another card starts at the card itself";
    QTest::keyClick(list(), Qt::Key_Delete);
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Really delete the recording \"Older\"?"));
    QTest::keyClick(list(), Qt::Key_Tab);
    QTest::keyClick(list(), Qt::Key_Tab);
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_FALSE(list()->hasFocus()) << "Tab leaves the list after the bin";

    list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(path(), QStringLiteral("/session/%1").arg(older));
    EXPECT_EQ(store.db->count("sessions"), 2);
}

TEST_F(HomeScreen, CardsReachAssistiveTechnology) {
    addSession(QStringLiteral("Assembly"), QStringLiteral("2026-02-25"), QStringLiteral("Anna"),
               QStringLiteral("Ben"));
    addSession(QStringLiteral("Packing"));
    open();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Sessions"));
    ASSERT_EQ(iface->childCount(), 2);
    QAccessibleInterface* card = iface->child(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->role(), QAccessible::ListItem);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("Assembly"));
    EXPECT_EQ(card->text(QAccessible::Description), QStringLiteral("2026-02-25 · Anna · Coach: Ben"));
    EXPECT_EQ(iface->indexOfChild(card), 1);
    EXPECT_EQ(card->parent(), iface);
    ASSERT_EQ(card->childCount(), 2);
    QAccessibleInterface* rename = card->child(0);
    QAccessibleInterface* remove = card->child(1);
    EXPECT_EQ(rename->role(), QAccessible::Button);
    EXPECT_EQ(rename->text(QAccessible::Name), QStringLiteral("Rename \"Assembly\""));
    EXPECT_EQ(remove->text(QAccessible::Name), QStringLiteral("Delete \"Assembly\""));
    EXPECT_EQ(remove->parent(), card);
    EXPECT_TRUE(card->rect().contains(remove->rect()));

    // Pressing the bin through assistive technology asks as a click does.
    dialogs::TestAnswers answers;
    answers.answer(false);
    ASSERT_NE(remove->actionInterface(), nullptr);
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Really delete the recording \"Assembly\"?"));

    // The focused button is the focus child.
    list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_EQ(iface->focusChild(), iface->child(1)->child(0));
    EXPECT_TRUE(iface->child(1)->child(0)->state().focused);

    // A store change drops the cards made so far; the new ones read the new rows.
    addSession(QStringLiteral("Welding"));
    settle();
    ASSERT_EQ(iface->childCount(), 3);
    EXPECT_EQ(iface->child(0)->text(QAccessible::Name), QStringLiteral("Welding"));
}

} // namespace
} // namespace taktora
