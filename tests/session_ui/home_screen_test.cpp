#include "home_fixture.h"
#include "session/ui/date_field.h"
#include "session/ui/session_form.h"
#include "session/ui/target_hint_dialog.h"
#include "store/queries.h"

#include <QCalendarWidget>
#include <QPushButton>

namespace taktora {
namespace {

using test::HomeScreen;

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

TEST_F(HomeScreen, CalendarPicksADate) {
    addReflection();
    open();
    page->pressNew();
    settle();
    DateField* date = page->form()->dateField();
    date->setText(QStringLiteral("2026-03-10"));
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 10)) << "opens at the field's date";
    calendar->setSelectedDate(QDate(2026, 3, 17));
    QWidget* grid = calendar->focusWidget();
    ASSERT_NE(grid, nullptr);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(date->text(), QStringLiteral("2026-03-17"));
}

// Tab walks the page from top to bottom, the new-session form included.
TEST_F(HomeScreen, TabWalksTheFormThenTheList) {
    addReflection();
    addSession(QStringLiteral("Assembly"));
    open();
    page->pressNew();
    settle();
    SessionForm* form = page->form();
    form->coachEdit()->setFocus();
    QTest::keyClick(form->coachEdit(), Qt::Key_Tab);
    EXPECT_TRUE(form->submitButton()->hasFocus());
    QTest::keyClick(form->submitButton(), Qt::Key_Tab);
    EXPECT_TRUE(list()->hasFocus()) << "the list follows the form";
    page->newButton()->setFocus();
    QTest::keyClick(page->newButton(), Qt::Key_Tab);
    EXPECT_TRUE(form->processEdit()->hasFocus()) << "the form follows \"Cancel\" (the tip is hidden)";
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
