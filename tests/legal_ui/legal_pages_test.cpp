/*
 * Checks the privacy and terms pages shown inside a Shell. It tests that every label comes from
 * the English and German catalog and follows a language change, and that the terms page links to
 * the privacy page. It also tests what the delete-all button does when the confirmation is
 * declined, accepted, or the erase fails. The fixture points HOME at a private folder once,
 * empties the run's database, and builds preferences and a page registry for each test; makeShell
 * then builds a shown Shell at a route. Confirmations are answered through dialogs::TestAnswers,
 * which also records each question asked, and write failures are injected through the database.
 */
#include "app/app_root.h"
#include "app/dialogs.h"
#include "app/page_registry.h"
#include "app/shell.h"
#include "app/skip_link.h"
#include "app/startup.h"
#include "app/toasts.h"
#include "exchange/demo_data.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/database.h"
#include "store/erase_all.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/queries.h"
#include "store/session_ops.h"

#include <gtest/gtest.h>
#include <memory>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace taktora::test {
namespace {

// Exact text the confirmation dialog must show; both deletion tests compare the first recorded
// question with it.
const QString kConfirm = QStringLiteral("Delete all data irreversibly? This cannot be undone.");

// The pages over the run's database, kept in a data folder of this program's
// own: erasing must not reach the database other test programs share.
class LegalPages : public ::testing::Test {
protected:
    // Runs before every test: the database is emptied so counts start from zero, and preferences
    // go to this test's own dir so onboarding and saved state never carry over to the next test.
    void SetUp() override {
        // Static, so the folder outlives every test and HOME is switched and checked only on the
        // first SetUp of the program; later tests reuse the same result.
        static QTemporaryDir home;
        static const bool moved = [] {
            qputenv("HOME", home.path().toUtf8());
            // The lambda's result confirms that the database path now resolves under the temporary
            // HOME; if it does not, each test stops at the assertion below before anything is
            // erased.
            return paths::databaseFile().startsWith(home.path());
        }();
        ASSERT_TRUE(moved) << paths::databaseFile().toStdString();
        // Tests may switch to German; starting every test in English keeps the expected English
        // texts valid.
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
        db = &startup::database();
        eraseAllRecords(*db);
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        // Fills the registry that every Shell and the AppRoot in these tests look their pages up
        // in.
        startup::registerPages(registry);
    }
    // Drops the shell first, then restores English so a test that switched to German leaves the
    // next one unaffected.
    void TearDown() override {
        shell.reset();
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }

    // Builds a fresh Shell at the given route; assigning to the unique_ptr destroys any shell
    // built earlier in the same test, as happens on each case of the language loop. The restart
    // handler only counts calls, so a test can see whether a deletion asked for a restart, and
    // show() gives the visibility and focus checks a real window.
    Shell& makeShell(const QString& location) {
        shell = std::make_unique<Shell>(*prefs, registry, toaster, cursor, location);
        shell->setRestartHandler([this] { ++restarts; });
        shell->resize(1000, 700);
        shell->show();
        return *shell;
    }
    // Looks the button up by object name on whichever page is current, so it is called again after
    // each page change; it returns null when the current page has no such button.
    static QPushButton* deleteButton(Shell& s) {
        return s.currentPage()->findChild<QPushButton*>(QStringLiteral("deleteAllButton"));
    }
    // Stores two settings that a full deletion is expected to clear, and syncs them so they are in
    // the prefs file before the test acts.
    void markSettings() {
        prefs->setOnboarded();
        prefs->setValue(PrefKey::CalcState, QStringLiteral("{}"));
        prefs->sync();
    }

    // Per-test folder holding only prefs.ini; the database lives under the static HOME instead.
    QTemporaryDir dir;
    // Not owned: points at the database that startup::database() returns.
    Database* db = nullptr;
    std::unique_ptr<Preferences> prefs;
    PageRegistry registry;
    RecordingCursor cursor;
    Toaster toaster;
    std::unique_ptr<Shell> shell;
    // Incremented by the restart handler; tests in which everything is kept expect it to stay 0.
    int restarts = 0;
};

// For each page and language, the labels named legal* plus the delete error label must be
// translated, exposed under the same accessible name and shown as plain text; headings,
// subheadings and list items are counted against the table.
TEST_F(LegalPages, EveryTextIsInTheCatalogInGermanAndEnglishAndFollowsTheLanguage) {
    struct Case {
        QString route;
        QString language;
        int headings;
        int subheadings;
        int listItems;
    };
    const Case cases[] = {
        {QStringLiteral("/privacy"), QStringLiteral("en"), 9, 0, 4},
        {QStringLiteral("/privacy"), QStringLiteral("de"), 9, 0, 4},
        {QStringLiteral("/terms"), QStringLiteral("en"), 13, 3, 0},
        {QStringLiteral("/terms"), QStringLiteral("de"), 13, 3, 0},
    };
    for (const Case& c : cases) {
        i18n::Catalog::instance().setLanguage(c.language);
        Shell& s = makeShell(c.route);
        // Prefix for failure messages, for example "/terms de", naming the case that failed.
        const std::string where = QString(c.route + QLatin1Char(' ') + c.language).toStdString();
        const auto labels = s.currentPage()->findChildren<QLabel*>();
        int headings = 0, subheadings = 0, items = 0;
        for (QLabel* label : labels) {
            // Other labels on the page are not part of the legal text and are skipped.
            if (!label->objectName().startsWith(QLatin1String("legal")) &&
                label->objectName() != QLatin1String("deleteAllError"))
                continue;
            EXPECT_FALSE(label->text().isEmpty()) << where;
            // A text that still starts with a catalog key prefix means the key had no entry and
            // was shown as is.
            EXPECT_FALSE(label->text().startsWith(QLatin1String("privacy.")) ||
                         label->text().startsWith(QLatin1String("terms.")))
                << where << ": no catalog entry for " << label->text().toStdString();
            EXPECT_EQ(label->accessibleName(), label->text()) << where;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << where;
            // Each comparison adds 1 or 0, so a label counts toward at most one of the three
            // totals.
            headings += label->objectName() == QLatin1String("legalHeading");
            subheadings += label->objectName() == QLatin1String("legalSubheading");
            items += label->objectName() == QLatin1String("legalListItem");
        }
        EXPECT_EQ(headings, c.headings) << where;
        EXPECT_EQ(subheadings, c.subheadings) << where;
        EXPECT_EQ(items, c.listItems) << where;
    }

    // A page open while the language changes is redrawn in the new one.
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    Shell& s = makeShell(QStringLiteral("/privacy"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(s.currentPage()->findChild<QLabel*>(QStringLiteral("legalTitle"))->text(),
              QStringLiteral("Datenschutzerklärung"));
    EXPECT_EQ(deleteButton(s)->text(), QStringLiteral("Alle Daten löschen"));
    EXPECT_EQ(deleteButton(s)->accessibleName(), QStringLiteral("Alle Daten löschen"));
}

// The link is found by its accessible name; if several buttons share it, the last one found is
// used.
TEST_F(LegalPages, TheTermsLinkOpensThePrivacyPolicy) {
    Shell& s = makeShell(QStringLiteral("/terms"));
    QToolButton* link = nullptr;
    for (QToolButton* b : s.currentPage()->findChildren<QToolButton*>())
        if (b->accessibleName() == QLatin1String("View Privacy Policy"))
            link = b;
    ASSERT_TRUE(link);
    // Tab focus is a bit in the focus policy; masking it tells whether keyboard users can reach
    // the link.
    EXPECT_NE(link->focusPolicy() & Qt::TabFocus, 0) << "reachable with the keyboard";
    QTest::mouseClick(link, Qt::LeftButton);
    // The router switches at once, while the page swap is waited for below.
    EXPECT_EQ(s.router().current().toString(), QStringLiteral("/privacy"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return s.currentPage()->objectName() == QLatin1String("privacyPage"); }));
}

// Demo data gives four sessions and one workflow; after the confirmation is declined, the data,
// settings, route and button are all checked to be unchanged.
TEST_F(LegalPages, DecliningTheConfirmationChangesNothing) {
    ASSERT_EQ(exchange::seedDemoData(*db), 4);
    markSettings();
    Shell& s = makeShell(QStringLiteral("/privacy"));
    dialogs::TestAnswers answers;
    // Queues the answer for the next confirmation; the same object records each question asked.
    answers.answer(false);

    QTest::mouseClick(deleteButton(s), Qt::LeftButton);
    // Lets queued events run briefly, so a deletion started despite the refusal would show in the
    // counts.
    QTest::qWait(20);

    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, kConfirm);
    EXPECT_EQ(db->count("sessions"), 4);
    EXPECT_EQ(db->count("workflows"), 1);
    EXPECT_TRUE(prefs->onboarded());
    EXPECT_TRUE(prefs->contains(PrefKey::CalcState));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(s.router().current().toString(), QStringLiteral("/privacy"));
    EXPECT_TRUE(deleteButton(s)->isEnabled());
    EXPECT_EQ(deleteButton(s)->text(), QStringLiteral("Delete all data"));
}

// Goes through AppRoot rather than a bare Shell, because a confirmed deletion replaces the whole
// shell.
TEST_F(LegalPages, AConfirmedDeletionStartsAgainAtHomeWithOnlyTheSampleRecordings) {
    createSession(*db, NewSession{QStringLiteral("My own process"), QStringLiteral("2026-12-01"), {}, {}});
    markSettings();
    AppRoot::Options options;
    // Without the splash, the shell exists right after construction.
    options.splash = false;
    options.initialLocation = QStringLiteral("/privacy");
    AppRoot root(*prefs, registry, options);
    root.resize(1000, 700);
    root.show();
    // The QPointer turns null when the old shell is deleted, which is how the wait below notices
    // the rebuild.
    QPointer<Shell> before = root.shell();
    ASSERT_TRUE(before);
    ASSERT_EQ(db->count("sessions"), 1) << "a store with a session is not seeded at start";
    QPushButton* button = deleteButton(*before);
    dialogs::TestAnswers answers;
    answers.answer(true);

    QTest::mouseClick(button, Qt::LeftButton);
    // The button switches to its busy state synchronously on the click, before the deletion
    // finishes.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Deleting…"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Deleting…"));

    // Allows up to five seconds for the old shell to go away and a new one to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull() && root.shell(); }, 5000))
        << "the interface is built again";
    EXPECT_EQ(root.shell()->router().current().toString(), QStringLiteral("/"));
    QStringList names;
    for (const Session& session : readSessions(*db))
        names << session.prozess;
    // Sorted, so the check does not depend on the order in which sessions are read.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Erstmusterprüfung Schweißbaugruppe SK-7"),
                                  QStringLiteral("Kommissionierung Kleinteile Lager A"),
                                  QStringLiteral("Montage Magnetventil Typ B4"),
                                  QStringLiteral("Rüstvorgang CNC-Fräsmaschine F200")}));
    EXPECT_EQ(db->count("workflows"), 1);
    // Onboarding and the saved state are gone, so the new shell behaves like a first start and
    // opens the tutorial.
    EXPECT_FALSE(prefs->contains(PrefKey::Onboarded));
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.shell() && root.shell()->tutorial(); }, 2000))
        << "the tutorial opens as at the first start";
    EXPECT_FALSE(prefs->contains(PrefKey::CalcState));
    EXPECT_EQ(answers.asked().at(0).text, kConfirm);
}

// Writes fail partway through, so the deletion must report the error, keep all data and settings,
// and give the button back.
TEST_F(LegalPages, AFailedDeletionShowsTheErrorKeepsEverythingAndEnablesTheButtonAgain) {
    ASSERT_EQ(exchange::seedDemoData(*db), 4);
    markSettings();
    // Counted before the attempt, to compare with the counts after the failure.
    const auto sessions = db->count("sessions");
    const auto steps = db->count("steps");
    Shell& s = makeShell(QStringLiteral("/privacy"));
    dialogs::TestAnswers answers;
    answers.answer(true);
    db->failWriteAfter(3); // the third table refuses; the first two roll back
    // Focus can only be set and a key delivered once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    deleteButton(s)->setFocus();

    // Space presses the focused QPushButton, taking the keyboard path instead of a mouse click.
    QTest::keyClick(deleteButton(s), Qt::Key_Space);
    EXPECT_FALSE(s.skipLink()->hasFocus()) << "the focus stays on the page while deleting";
    // The button is enabled again only when the failed deletion has ended, so this is the wait for
    // that end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleteButton(s)->isEnabled(); }, 2000));
    // Set back before the checks below read the database.
    db->failWriteAfter(0);

    auto* error = s.currentPage()->findChild<QLabel*>(QStringLiteral("deleteAllError"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Error deleting data. Please try again."));
    // Exactly one toast, carrying the same message as the inline error.
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.toasts()[0].message, error->text());
    EXPECT_EQ(deleteButton(s)->text(), QStringLiteral("Delete all data"));
    EXPECT_TRUE(deleteButton(s)->hasFocus()) << "ready to be pressed again";
    EXPECT_EQ(db->count("sessions"), sessions);
    EXPECT_EQ(db->count("steps"), steps);
    EXPECT_TRUE(prefs->onboarded());
    EXPECT_TRUE(prefs->contains(PrefKey::CalcState));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(s.router().current().toString(), QStringLiteral("/privacy"));
}

} // namespace
} // namespace taktora::test
