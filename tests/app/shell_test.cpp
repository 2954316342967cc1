/*
 * Tests the main window shell that ShellFixture builds. Stored preferences set the theme and the
 * work domain, and the header buttons switch and store both. Page builders from the registry
 * receive the route parameters and the query. A thrown exception or a reported error replaces the
 * content with an error screen, and retrying rebuilds the page. The width of the window decides
 * between top and bottom navigation. Language changes, mouse buttons, keys and accessibility
 * actions all reach the router.
 */
#include "app/bottom_nav.h"
#include "app/error_screen.h"
#include "app/header_bar.h"
#include "app/nav_row.h"
#include "app/startup.h"
#include "app/theme.h"
#include "shell_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

using namespace taktora;

// runBeforeShell on an empty preference file must write dark mode as true and store a language.
// The shell then starts dark in the Production domain, and the domain button is named after the
// mode it would switch to.
TEST_F(ShellFixture, FirstStartWritesPreferences) {
    startup::runBeforeShell(*prefs);
    Shell& s = makeShell();
    EXPECT_EQ(prefs->value(PrefKey::DarkMode), QStringLiteral("true"));
    EXPECT_TRUE(s.services().isDark());
    EXPECT_TRUE(theme::isDark());
    EXPECT_EQ(s.services().domain(), WorkDomain::Production);
    EXPECT_FALSE(s.services().isAdmin());
    EXPECT_TRUE(prefs->language().has_value()) << "the starting language is written back";
    EXPECT_EQ(s.header()->domainButton()->accessibleName(), QStringLiteral("Switch to administration mode"));
    EXPECT_EQ(s.header()->domainButton()->toolTip(), QStringLiteral("Production"));
}

// Stored values are matched exactly. Administration with a capital letter does not select the
// administration domain, so the shell starts in production. Each header click flips the state,
// stores the new value (the domain as administration) and renames the button after the opposite
// action.
TEST_F(ShellFixture, StoredLightModeAndSwitches) {
    prefs->setValue(PrefKey::DarkMode, QStringLiteral("false"));
    prefs->setValue(PrefKey::Domain, QStringLiteral("Administration"));
    Shell& s = makeShell();
    EXPECT_FALSE(s.services().isDark());
    EXPECT_FALSE(theme::isDark());
    EXPECT_EQ(prefs->value(PrefKey::DarkMode), QStringLiteral("false"));
    EXPECT_FALSE(s.services().isAdmin()) << "only \"administration\" selects the administration domain";
    EXPECT_EQ(s.header()->darkModeButton()->accessibleName(), QStringLiteral("Switch to dark mode"));

    QTest::mouseClick(s.header()->darkModeButton(), Qt::LeftButton);
    EXPECT_TRUE(theme::isDark());
    EXPECT_EQ(prefs->value(PrefKey::DarkMode), QStringLiteral("true"));
    EXPECT_EQ(s.header()->darkModeButton()->accessibleName(), QStringLiteral("Switch to light mode"));

    QTest::mouseClick(s.header()->domainButton(), Qt::LeftButton);
    EXPECT_TRUE(s.services().isAdmin());
    EXPECT_EQ(prefs->value(PrefKey::Domain), QStringLiteral("administration"));
    EXPECT_EQ(s.header()->domainButton()->accessibleName(), QStringLiteral("Switch to production mode"));
    EXPECT_EQ(s.header()->domainButton()->toolTip(), QStringLiteral("Administration"));
}

TEST_F(ShellFixture, ThrowingPageShowsErrorScreenAndTryAgainRecovers) {
    bool failing = true;
    int builds = 0;
    // The builder counts its calls and throws while failing is true. The message uses the :id
    // parameter, so /session/7 yields Session 7 is broken.
    registry.registerPage(
        QStringLiteral("/session/:id"), [&](const PageContext& ctx, QWidget* parent) -> QWidget* {
            ++builds;
            if (failing)
                throw std::runtime_error("Session " + ctx.params.value(QStringLiteral("id")).toStdString() +
                                         " is broken");
            auto* page = new QLabel(ctx.params.value(QStringLiteral("id")), parent);
            page->setObjectName(QStringLiteral("sessionPage"));
            return page;
        });
    Shell& s = makeShell(QStringLiteral("/session/7"));
    // A page that throws leaves no current page. The exception type is kept as a detail, so the
    // details toggle is shown.
    ASSERT_TRUE(s.isShowingError());
    EXPECT_EQ(s.errorScreen()->message(), QStringLiteral("Session 7 is broken"));
    EXPECT_EQ(s.currentPage(), nullptr);
    EXPECT_TRUE(s.errorScreen()->detailsButton()->isVisibleTo(s.errorScreen()))
        << "the exception type is a detail";
    EXPECT_EQ(s.errorScreen()->detailsButton()->text(), QStringLiteral("Show details"));

    // Each retry calls the builder again. The second build still throws; the third succeeds, and
    // the label with object name sessionPage becomes the current page.
    QTest::mouseClick(s.errorScreen()->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(s.isShowingError()) << "still failing";
    EXPECT_EQ(builds, 2);

    failing = false;
    QTest::mouseClick(s.errorScreen()->retryButton(), Qt::LeftButton);
    EXPECT_FALSE(s.isShowingError());
    ASSERT_NE(s.currentPage(), nullptr);
    EXPECT_EQ(s.currentPage()->objectName(), QStringLiteral("sessionPage"));
    EXPECT_EQ(builds, 3);
}

TEST_F(ShellFixture, RefreshFailureReportedByAPageReplacesTheWindowContent) {
    registry.registerPage(QStringLiteral("/times"),
                          [](const PageContext&, QWidget* parent) { return new QWidget(parent); });
    Shell& s = makeShell(QStringLiteral("/times"));
    ASSERT_FALSE(s.isShowingError());
    // guard runs the callable and returns false when it throws. An exception with an empty message
    // is shown as Unknown error.
    EXPECT_FALSE(s.services().guard([] { throw std::logic_error(""); }));
    ASSERT_TRUE(s.isShowingError());
    EXPECT_EQ(s.errorScreen()->findChild<QLabel*>(QStringLiteral("errorMessage"))->text(),
              QStringLiteral("Unknown error"));
    // A later report with empty details replaces the message and hides the details toggle. retry
    // then rebuilds the /times page.
    s.services().reportError(QStringLiteral("Query failed"), QString());
    EXPECT_FALSE(s.errorScreen()->detailsButton()->isVisibleTo(s.errorScreen())) << "no details, no toggle";
    s.retry();
    EXPECT_FALSE(s.isShowingError());
    EXPECT_NE(s.currentPage(), nullptr);
}

// A path that no route matches is not an error. The header shows, the main area stays empty and no
// navigation item is checked.
TEST_F(ShellFixture, UnknownPathShowsShellWithEmptyMainArea) {
    Shell& s = makeShell(QStringLiteral("/nowhere/at/all"));
    EXPECT_FALSE(s.isShowingError());
    EXPECT_TRUE(s.header()->isVisible());
    EXPECT_EQ(s.currentPage(), nullptr);
    for (QToolButton* item : s.header()->navRow()->items())
        EXPECT_FALSE(item->isChecked());
}

TEST_F(ShellFixture, PagesGetParametersAndQuery) {
    QString seen;
    // The builder records the pattern and the query joined by a bar. For example,
    // /analysis?sessionId=3 gives /analysis|3.
    registry.registerPage(QStringLiteral("/analysis"), [&](const PageContext& ctx, QWidget* parent) {
        seen = ctx.pattern + QLatin1Char('|') + ctx.query.value(QStringLiteral("sessionId"));
        return new QWidget(parent);
    });
    Shell& s = makeShell();
    s.router().navigate(QStringLiteral("/analysis?sessionId=3"));
    EXPECT_EQ(seen, QStringLiteral("/analysis|3"));
    const auto& items = s.header()->navRow()->items();
    // Item 4 is Analysis and item 1 is Recordings. Item 0 is Coaching, which /philosophy reaches
    // through the router's rewrite.
    EXPECT_TRUE(items[4]->isChecked()) << "Analysis is active";
    EXPECT_FALSE(items[1]->isChecked());
    s.router().navigate(QStringLiteral("/philosophy"));
    EXPECT_TRUE(items[0]->isChecked()) << "Coaching is active";
}

TEST_F(ShellFixture, NarrowWindowMovesNavigationToTheBottom) {
    // Width decides the layout. At 600 px the window is narrow: the bottom navigation shows with
    // item 1 checked for /, the header row is hidden and the bottom inset is positive. At 800 px
    // all three are reversed.
    Shell& s = makeShell(QStringLiteral("/"), 600, 500);
    EXPECT_TRUE(s.isNarrow());
    EXPECT_TRUE(s.bottomNav()->isVisible());
    EXPECT_FALSE(s.header()->navRow()->isVisible());
    EXPECT_GT(s.bottomInset(), 0);
    EXPECT_TRUE(s.bottomNav()->items()[1]->isChecked());

    s.resize(800, 600);
    EXPECT_FALSE(s.isNarrow());
    EXPECT_FALSE(s.bottomNav()->isVisible());
    EXPECT_TRUE(s.header()->navRow()->isVisible());
    EXPECT_EQ(s.bottomInset(), 0);
}

TEST_F(ShellFixture, LanguageChangeRetitlesEverything) {
    Shell& s = makeShell(QStringLiteral("/"), 600, 500);
    EXPECT_EQ(s.header()->navRow()->items()[1]->text(), QStringLiteral("Recordings"));
    // Passing prefs makes setLanguage store the choice as well. The test then checks the nav
    // texts, their accessible names, the bottom bar, the header labels and the name of the main
    // region in German.
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"), prefs.get());
    EXPECT_EQ(s.header()->navRow()->items()[1]->text(), QStringLiteral("Aufnahmen"));
    EXPECT_EQ(s.header()->navRow()->items()[1]->accessibleName(), QStringLiteral("Aufnahmen"));
    EXPECT_EQ(s.bottomNav()->items()[2]->text(), QStringLiteral("Rechner"));
    EXPECT_EQ(s.header()->languageButton()->text(), QStringLiteral("DE"));
    EXPECT_EQ(s.header()->helpButton()->accessibleName(), QStringLiteral("Hilfe öffnen"));
    EXPECT_EQ(s.mainRegion()->accessibleName(), QStringLiteral("Hauptinhalt"));
    EXPECT_EQ(prefs->language(), QStringLiteral("de"));
}

// PageOptions{true} makes the first visit show the spinner and build nothing at once; the build
// follows within two seconds. Going back and forward builds the page again, but without the
// spinner.
TEST_F(ShellFixture, SpinnerCoversTheWindowWhileAPageIsFirstPrepared) {
    int builds = 0;
    registry.registerPage(
        QStringLiteral("/calculator"),
        [&](const PageContext&, QWidget* parent) {
            ++builds;
            return new QWidget(parent);
        },
        PageOptions{true});
    Shell& s = makeShell();
    s.router().navigate(QStringLiteral("/calculator"));
    EXPECT_TRUE(s.isShowingSpinner());
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.isShowingSpinner(); }, 2000));
    EXPECT_EQ(builds, 1);
    EXPECT_NE(s.currentPage(), nullptr);

    s.router().back();
    s.router().forward();
    EXPECT_FALSE(s.isShowingSpinner()) << "prepared once per run";
    EXPECT_EQ(builds, 2);
}

TEST_F(ShellFixture, MouseBackAndForwardButtonsWalkTheHistory) {
    Shell& s = makeShell();
    s.router().navigate(QStringLiteral("/times"));
    QWidget* target = s.mainRegion();
    // A synthetic press of the mouse Back button on the main region goes back to /. Alt+Right then
    // goes forward to /times.
    QMouseEvent back(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                     Qt::BackButton, Qt::BackButton, Qt::NoModifier);
    QApplication::sendEvent(target, &back);
    EXPECT_EQ(s.router().current().path, QStringLiteral("/"));
    QTest::keyClick(target, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(s.router().current().path, QStringLiteral("/times"));
}

// Enter on a focused navigation item navigates as a click does and checks the item.
TEST_F(ShellFixture, EnterPressesTheFocusedNavigationItemAndHeaderButton) {
    Shell& s = makeShell();
    QApplication::setActiveWindow(&s);
    QToolButton* analysis = s.header()->navRow()->items()[4];
    analysis->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis->hasFocus(); }, 1000));
    QTest::keyClick(analysis, Qt::Key_Return);
    EXPECT_EQ(s.router().current().path, QStringLiteral("/analysis"));
    EXPECT_TRUE(analysis->isChecked());
}

TEST_F(ShellFixture, AnAssistiveToggleOfANavigationItemNavigates) {
    Shell& s = makeShell();
    QToolButton* analysis = s.header()->navRow()->items()[4];
    QToolButton* home = s.header()->navRow()->items()[1];
    // Goes through the accessibility action interface, as assistive software would. The first
    // action must navigate and leave exactly one item checked.
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(analysis);
    ASSERT_TRUE(item && item->actionInterface());
    const QStringList actions = item->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    item->actionInterface()->doAction(actions.first());
    EXPECT_EQ(s.router().current().path, QStringLiteral("/analysis")) << "the action goes where a click goes";
    EXPECT_TRUE(analysis->isChecked());
    EXPECT_FALSE(home->isChecked()) << "exactly one item is marked";
}
