/*
 * Tests the notes overlay and its card. They cover which button the overlay shows for each route,
 * the 1000-character draft limit, the rule against blank notes, saving and listing through the
 * model, deleting, and the coaching card number stored with a note. Each test builds the overlay
 * in a new host widget over the fixture's temporary store. It drives the overlay through
 * setLocation, openCard, the editor and saveNote, then checks the widgets and the rows returned by
 * readSessionNotes.
 */
#include "../coaching_ui/coaching_ui_fixture.h"
#include "guidance/ui/notes_card.h"
#include "guidance/ui/notes_model.h"
#include "guidance/ui/notes_overlay.h"
#include "guidance/ui/notes_view.h"
#include "store/session_notes.h"
#include "store/session_ops.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace taktora;
using namespace taktora::test;

class NotesTest : public CoachingUiTest {
protected:
    // Each call replaces host with a new 900×700 widget and parents the overlay to it. The
    // database getter reads store.db each time it is called. setLocation runs before show, so the
    // first visible state already matches the route.
    std::unique_ptr<NotesOverlay> makeOverlay(const QString& path, const QMap<QString, QString>& query = {}) {
        host = std::make_unique<QWidget>();
        host->resize(900, 700);
        auto overlay = std::make_unique<NotesOverlay>(
            services, [this]() -> Database& { return *store.db; }, host.get());
        overlay->setLocation(path, query);
        host->show();
        settle();
        return overlay;
    }
    std::unique_ptr<QWidget> host;
};

// "/" shows only help. "/analysis" with no session hides the whole overlay. A sessionId query or a
// "/session/N" path shows the notes button.
TEST_F(NotesTest, TheOverlayShowsHelpAtHomeNotesWithASessionAndNothingElsewhere) {
    auto overlay = makeOverlay(QStringLiteral("/"));
    EXPECT_TRUE(overlay->helpButton()->isVisible());
    EXPECT_FALSE(overlay->notesButton()->isVisible());
    QSignalSpy help(overlay.get(), &NotesOverlay::helpRequested);
    click(overlay->helpButton());
    EXPECT_EQ(help.count(), 1);

    overlay->setLocation(QStringLiteral("/analysis"), {});
    EXPECT_FALSE(overlay->isVisible());
    overlay->setLocation(QStringLiteral("/analysis"), {{QStringLiteral("sessionId"), QStringLiteral("4")}});
    EXPECT_TRUE(overlay->notesButton()->isVisible());
    overlay->setLocation(QStringLiteral("/session/9"), {});
    // The id is taken from the path, so "/session/9" yields 9 without a query.
    EXPECT_EQ(overlay->sessionId(), 9);
    click(overlay->notesButton());
    EXPECT_TRUE(overlay->card()->isVisible());
    EXPECT_FALSE(overlay->notesButton()->isVisible());
    EXPECT_EQ(overlay->card()->pageLabel()->text(), "Recording");
    // Escape in the editor closes the card, and the notes button comes back in its place.
    QTest::keyClick(overlay->card()->editor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(overlay->card()->isVisible());
    EXPECT_TRUE(overlay->notesButton()->isVisible());
}

TEST_F(NotesTest, NotesAreCutAtTheLimitBlanksCannotBeSavedAndARouteClearsTheDraft) {
    const Id id = addSession(QStringLiteral("Montage"));
    auto overlay = makeOverlay(QStringLiteral("/session/%1").arg(id));
    overlay->openCard();
    settle();
    NotesCard* card = overlay->card();
    // Inserting 1500 characters leaves a 1000-character draft, and the counter reads "1000/1000".
    card->editor()->insertPlainText(QString(1500, QLatin1Char('a')));
    EXPECT_EQ(card->draft().size(), 1000) << "pasting 1500 characters keeps the first 1000";
    EXPECT_EQ(card->counterLabel()->text(), "1000/1000");
    // Text made only of spaces and newlines counts as blank. Save is disabled, saveNote returns
    // false, and nothing reaches the database.
    card->editor()->setPlainText(QStringLiteral("   \n  "));
    EXPECT_FALSE(card->saveButton()->isEnabled());
    EXPECT_FALSE(overlay->saveNote());
    EXPECT_TRUE(readSessionNotes(*store.db, id).empty());

    card->editor()->setPlainText(QStringLiteral("noch nicht gespeichert"));
    // Same path, different query: this counts as a route change and still drops the draft.
    overlay->setLocation(QStringLiteral("/session/%1").arg(id), {{QStringLiteral("x"), QStringLiteral("1")}});
    EXPECT_TRUE(card->draft().isEmpty()) << "changing the route clears the unsaved text";
}

TEST_F(NotesTest, ANoteIsSavedShownAsPlainTextAndDeleted) {
    const Id id = addSession(QStringLiteral("Montage"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    auto overlay = makeOverlay(QStringLiteral("/session/%1").arg(id));
    overlay->openCard();
    NotesCard* card = overlay->card();
    // The stored text loses its outer spaces, "  <b>x</b>\nzweite Zeile " becoming
    // "<b>x</b>\nzweite Zeile", while the inner newline and the markup are kept. The page name is
    // stored in the current language, here "Aufnahme".
    card->editor()->setPlainText(QStringLiteral("  <b>x</b>\nzweite Zeile "));
    click(card->saveButton());
    EXPECT_TRUE(card->isShowingSaved());
    EXPECT_FALSE(card->saveButton()->isVisible());
    EXPECT_TRUE(card->draft().isEmpty());
    const auto notes = readSessionNotes(*store.db, id);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "<b>x</b>\nzweite Zeile");
    EXPECT_EQ(notes[0].page, "Aufnahme");
    EXPECT_FALSE(notes[0].coachingCard);
    // Waits 1600 ms, just past the 1.5 s the saved confirmation stays in place of the button.
    QTest::qWait(1600);
    EXPECT_FALSE(card->isShowingSaved()) << "the button returns after 1.5 seconds";

    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    settle();
    NotesModel* model = card->notesModel();
    // The tester in fatal mode checks the model's consistency through the rest of the test,
    // including the row removal on delete.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0).data(NotesModel::PageRole).toString(), "Aufnahme")
        << "written in German, stays German";
    EXPECT_EQ(model->index(0).data(NotesModel::TextRole).toString(), "<b>x</b>\nzweite Zeile");
    EXPECT_EQ(card->pageLabel()->text(), "Recording");

    NotesView* view = card->notesView();
    // Clicks the centre of the row's delete area as reported by the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->deleteRect(model->index(0)).center());
    settle();
    EXPECT_TRUE(readSessionNotes(*store.db, id).empty()) << "deleted at once, without asking";
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(NotesTest, ANoteOnTheCoachingPageStoresItsQuestion) {
    const Id id = addSession(QStringLiteral("Montage"));
    auto page = makePage(id);
    auto overlay =
        makeOverlay(QStringLiteral("/coaching"), {{QStringLiteral("sessionId"), QString::number(id)}});
    // Linking the coaching page lets the card label follow the page's controller.
    overlay->setPage(page.get());
    overlay->openCard();
    settle();
    // Before start the page is on its introduction, so the label shows "?" instead of a number.
    EXPECT_EQ(overlay->card()->pageLabel()->text(), "Coaching — Card ?") << "the introduction is no card";
    page->controller().start();
    page->controller().next();
    settle();
    EXPECT_EQ(overlay->card()->pageLabel()->text(), "Coaching — Card 2");
    overlay->card()->editor()->setPlainText(QStringLiteral("Messung nur geschätzt"));
    ASSERT_TRUE(overlay->saveNote());
    const auto notes = readSessionNotes(*store.db, id);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].page, "Coaching");
    EXPECT_EQ(notes[0].coachingCard, 2);
    settle();
    // The stored number 2 comes back through CardRole as "Card 2".
    EXPECT_EQ(overlay->card()->notesModel()->index(0).data(NotesModel::CardRole).toString(), "Card 2");

    // Notes go with their session.
    deleteSession(*store.db, id);
    settle();
    EXPECT_EQ(overlay->card()->notesModel()->rowCount(), 0);
}

TEST_F(NotesTest, EveryControlOfTheCardIsNamedInGermanAndEnglish) {
    const Id id = addSession(QStringLiteral("Montage"));
    addSessionNote(*store.db, id, QStringLiteral("Aufnahme"), 3, QStringLiteral("Notiz"));
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        auto overlay = makeOverlay(QStringLiteral("/"));
        EXPECT_EQ(namingProblems(*host).join("; ").toStdString(), "") << lang;
        overlay->setLocation(QStringLiteral("/session/%1").arg(id), {});
        EXPECT_EQ(namingProblems(*host).join("; ").toStdString(), "") << lang;
        overlay->openCard();
        settle();
        EXPECT_EQ(namingProblems(*host).join("; ").toStdString(), "") << lang;
    }
    // Resets to English so later tests in the same process see English texts.
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
}
