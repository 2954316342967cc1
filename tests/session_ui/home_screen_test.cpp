#include "session_fixture.h"

#include "app/dialogs.h"
#include "session/session_list_model.h"
#include "session/ui/date_field.h"
#include "session/ui/session_form.h"
#include "session/ui/session_list_page.h"
#include "session/ui/session_list_view.h"
#include "session/ui/target_hint_dialog.h"
#include "store/queries.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace taktora {
namespace {

class HomeScreen : public test::SessionUiTest {
protected:
    void TearDown() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    SessionListPage& open() {
        page = std::make_unique<SessionListPage>(services, *store.db);
        page->resize(1000, 800);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        return *page;
    }
    void addReflection(Id sessionId = 0) {
        Json r{{"date", "2026-03-04"}, {"targetState", "Under 60 s"}, {"createdAt", 1}};
        if (sessionId)
            r["sessionId"] = sessionId;
        store.db->insert("reflections", r);
    }
    bool shown(QWidget* w) const { return w && w->isVisibleTo(page.get()); }
    SessionListView* list() const { return page->findChild<SessionListView*>(QStringLiteral("sessionList")); }
    QLineEdit* renameEdit() const { return list()->findChild<QLineEdit*>(QStringLiteral("sessionRenameEdit")); }
    QStringList shownNames() const {
        QStringList names;
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            names << list()->model()->index(r, 0).data().toString();
        return names;
    }
    QString listEmptyText() const { return page->findChild<QLabel*>(QStringLiteral("listEmptyText"))->text(); }
    void click(int row, CardPart part) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->partRect(row, part).center());
    }
    QString path() const { return router.current().path; }

    std::unique_ptr<SessionListPage> page;
};

TEST_F(HomeScreen, EmptyStateOffersOnboarding) {
    int onboarding = 0;
    services.setOnboardingHandler([&] { ++onboarding; });
    open();
    EXPECT_TRUE(shown(page->emptyState()));
    EXPECT_TRUE(shown(page->listEmpty()));
    EXPECT_EQ(listEmptyText(), QStringLiteral("No recordings available"));
    EXPECT_FALSE(shown(page->searchEdit()));
    EXPECT_TRUE(shown(page->targetBanner())) << "no reflection yet";
    EXPECT_EQ(page->getStartedButton()->text(), QStringLiteral("Get started"));
    QTest::mouseClick(page->getStartedButton(), Qt::LeftButton);
    EXPECT_EQ(onboarding, 1);

    addSession(QStringLiteral("Assembly"));
    addReflection();
    settle();
    EXPECT_FALSE(shown(page->emptyState()));
    EXPECT_FALSE(shown(page->listEmpty()));
    EXPECT_FALSE(shown(page->targetBanner()));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Assembly")});
    EXPECT_TRUE(shown(list()));
}

TEST_F(HomeScreen, HeadingFollowsTheLanguage) {
    open();
    auto* title = page->findChild<QLabel*>(QStringLiteral("homeTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Sessions"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(title->text(), QStringLiteral("Aufnahmen"));
}

TEST_F(HomeScreen, CreateThroughTheFormNeedsAProcessName) {
    addReflection();
    open();
    page->pressNew();
    SessionForm* form = page->form();
    ASSERT_NE(form, nullptr) << "with a reflection the form opens directly";
    EXPECT_EQ(page->newButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Start recording"));
    EXPECT_EQ(form->dateField()->text(), SessionForm::todayUtc());

    QTest::keyClicks(form->processEdit(), QStringLiteral("   "));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_TRUE(form->errorLabel()->isVisibleTo(form));
    EXPECT_EQ(form->errorLabel()->text(), QStringLiteral("Process name is required."));
    EXPECT_EQ(store.db->count("sessions"), 0);

    QTest::keyClicks(form->processEdit(), QStringLiteral("Assembly <b>Part</b> A"));
    EXPECT_FALSE(form->errorLabel()->isVisibleTo(form)) << "the message goes once the field changes";
    QTest::keyClicks(form->employeeEdit(), QStringLiteral("Anna"));
    QTest::keyClicks(form->coachEdit(), QStringLiteral("Ben"));
    QTest::keyClick(form->processEdit(), Qt::Key_Return);

    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].prozess, QStringLiteral("Assembly Part A"));
    EXPECT_EQ(sessions[0].mitarbeiter, QStringLiteral("Anna"));
    EXPECT_EQ(sessions[0].coach, QStringLiteral("Ben"));
    EXPECT_EQ(sessions[0].aufnahmedatum, SessionForm::todayUtc());
    EXPECT_EQ(path(), QStringLiteral("/session/%1").arg(sessions[0].id));
}

TEST_F(HomeScreen, EscapeClosesTheNewSessionForm) {
    addReflection();
    open();
    page->pressNew();
    ASSERT_NE(page->form(), nullptr);
    QTest::keyClicks(page->form()->processEdit(), QStringLiteral("Half typed"));
    QTest::keyClick(page->form()->processEdit(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(page->form(), nullptr);
    EXPECT_EQ(page->newButton()->text(), QStringLiteral("+ New"));
    EXPECT_EQ(store.db->count("sessions"), 0);
}

TEST_F(HomeScreen, NewWithoutReflectionAsksAboutTheTargetCondition) {
    open();
    page->pressNew();
    ASSERT_NE(page->targetDialog(), nullptr);
    EXPECT_EQ(page->form(), nullptr);
    EXPECT_EQ(page->targetDialog()->titleLabel()->text(), QStringLiteral("Target condition defined?"));
    QTest::mouseClick(page->targetDialog()->proceedButton(), Qt::LeftButton);
    settle();
    EXPECT_NE(page->form(), nullptr);
    EXPECT_EQ(page->targetDialog(), nullptr);

    page->pressNew(); // "Cancel" closes the form
    EXPECT_EQ(page->form(), nullptr);
    page->pressNew();
    ASSERT_NE(page->targetDialog(), nullptr);
    QTest::keyClick(page->targetDialog(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(page->targetDialog(), nullptr) << "Escape closes the dialog";
    EXPECT_EQ(page->form(), nullptr);

    page->pressNew();
    QTest::mouseClick(page->targetDialog()->defineFirstButton(), Qt::LeftButton);
    EXPECT_EQ(path(), QStringLiteral("/coaching"));
}

// Enter presses the button that has the focus, as Space does.
TEST_F(HomeScreen, EnterPressesTheFocusedButtonOfTheTargetDialog) {
    open();
    page->pressNew();
    ASSERT_NE(page->targetDialog(), nullptr);
    QTest::keyClick(page->targetDialog()->proceedButton(), Qt::Key_Return);
    settle();
    EXPECT_NE(page->form(), nullptr) << "Enter on \"Yes, continue to recording\"";
    page->closeForm();

    page->pressNew();
    ASSERT_NE(page->targetDialog(), nullptr);
    page->targetDialog()->defineFirstButton()->setFocus();
    QTest::keyClick(page->targetDialog()->defineFirstButton(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(path(), QStringLiteral("/coaching")) << "Enter on \"Define target condition first\"";
}

TEST_F(HomeScreen, SearchAppearsFromFourSessionsAndFilters) {
    addSession(QStringLiteral("Assembly Süd"), QStringLiteral("2026-01-10"), QStringLiteral("Anna"));
    addSession(QStringLiteral("Packing"), QStringLiteral("2026-02-11"), {}, QStringLiteral("Berta"));
    addSession(QStringLiteral("Welding"), QStringLiteral("2026-02-20"));
    open();
    EXPECT_FALSE(shown(page->searchEdit())) << "three sessions: no search";
    addSession(QStringLiteral("Assembly Nord"), QStringLiteral("2026-03-01"));
    settle();
    ASSERT_TRUE(shown(page->searchEdit()));
    EXPECT_EQ(shownNames().size(), 4);

    QTest::keyClicks(page->searchEdit(), QStringLiteral("ASSEMBLY"));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Assembly Nord"), QStringLiteral("Assembly Süd")}))
        << "newest first";
    page->searchEdit()->setText(QStringLiteral("sud"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Assembly Süd")}) << "accents do not count";
    page->searchEdit()->setText(QStringLiteral("2026-02"));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Welding"), QStringLiteral("Packing")}));

    page->searchEdit()->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(shownNames().empty());
    EXPECT_FALSE(shown(list()));
    EXPECT_TRUE(shown(page->listEmpty()));
    EXPECT_EQ(listEmptyText(), QStringLiteral("No recording matches \"nothing like it\""));
    EXPECT_FALSE(shown(page->emptyState())) << "sessions exist, only none passes";
}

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
    const Id newer = addSession(QStringLiteral("Newer"));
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
    Q_UNUSED(newer);
}

TEST_F(HomeScreen, CardsReachAssistiveTechnology) {
    addSession(QStringLiteral("Assembly"), QStringLiteral("2026-02-25"), QStringLiteral("Anna"), QStringLiteral("Ben"));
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

// The date field takes a typed date as typed, lets Tab leave it, and shows
// its calendar in the interface's language.
TEST_F(HomeScreen, DateFieldTakesTypedDatesAndTheLanguage) {
    addReflection();
    open();
    page->pressNew();
    settle();
    SessionForm* form = page->form();
    ASSERT_NE(form, nullptr);
    DateField* date = form->dateField();
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("2026-12-15"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 15));

    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_TRUE(form->employeeEdit()->hasFocus()) << "Tab leaves the date field";

    // A text that is no date is refused where it stands, not turned into another date.
    QTest::keyClicks(form->processEdit(), QStringLiteral("Assembly"));
    for (const char* typed : {"2026-02-30", "20261215", "2026-1-5"}) {
        date->setText(QString::fromLatin1(typed));
        form->submit();
        EXPECT_TRUE(form->dateErrorLabel()->isVisibleTo(form)) << typed;
        EXPECT_EQ(form->dateErrorLabel()->text(), QStringLiteral("Enter the date as YYYY-MM-DD."));
        EXPECT_TRUE(date->hasFocus()) << typed;
        EXPECT_EQ(store.db->count("sessions"), 0) << typed;
    }
    date->setText(QStringLiteral("2026-12-15"));
    EXPECT_FALSE(form->dateErrorLabel()->isVisibleTo(form)) << "the message goes once the field changes";
    form->submit();
    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].aufnahmedatum, QStringLiteral("2026-12-15"));
}

TEST_F(HomeScreen, CalendarWeeksStartAsTheLanguageHasIt) {
    addReflection();
    open();
    page->pressNew();
    ASSERT_NE(page->form(), nullptr);
    QCalendarWidget* calendar = page->form()->dateField()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(calendar->locale().language(), QLocale::German);
}

} // namespace
} // namespace taktora
