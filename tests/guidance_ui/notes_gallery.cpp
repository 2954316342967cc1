// Grabs the notes card over a session page and over the coaching page, and
// the home page's help button, as PNG files in light and dark mode, German
// and English, 1280 and 600 px wide.
// Usage: notes_gallery OUTDIR
#include "../store/store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "coaching/ui/coaching_page.h"
#include "guidance/ui/notes_card.h"
#include "guidance/ui/notes_overlay.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "session/ui/session_page.h"
#include "store/clock.h"
#include "store/paths.h"
#include "store/session_notes.h"
#include "store/session_ops.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace taktora;

namespace {

// Pumps the event loop four times, so that events posted while earlier ones are handled (layout,
// resize, paint) are also done before a widget is grabbed.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// A page with the overlay at its bottom left, as the shell hosts them.
struct Frame : QWidget {
    // Child of the frame through Qt parenting. It is set in the constructor, positioned by
    // resizeEvent, and used by main to open the card and fill its editor.
    NotesOverlay* overlay;
    // The page goes into the layout, but the overlay is only parented to the frame, so it floats
    // above the page instead of taking layout space. The database getter captures db by reference,
    // so db must outlive the frame. setLocation and setPage tell the overlay which route and page
    // it sits over.
    Frame(ShellServices& services, Database& db, QWidget* page, const QString& path,
          const QMap<QString, QString>& query) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        overlay = new NotesOverlay(
            services, [&db]() -> Database& { return db; }, this);
        overlay->setLocation(path, query);
        overlay->setPage(page);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Anchors the overlay 16 px in from the left and bottom edges after each resize. For the
        // 800 px tall frames in main, that point is (16, 784).
        overlay->placeAt(QPoint(16, height() - 16));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Defaults to the offscreen platform so the gallery runs without a display, but keeps any
    // platform already set. It has to happen before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode sends QStandardPaths to test locations, so the gallery does not touch the user's
    // real data.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: notes_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates nested directories as needed. The result is not checked; a failed save only lowers
    // the final count.
    QDir().mkpath(out.path());
    int written = 0;

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    Database& db = *store.db;
    // Seeds one session with two notes before the loops. One note has no coaching card. The other
    // is tied to card 2 and holds markup in its text.
    const Id id = createSession(db, {QStringLiteral("Montage Ventil B4"),
                                     QStringLiteral("2026-02-25"),
                                     QStringLiteral("Jana Berger"),
                                     {}});
    addSessionNote(db, id, QStringLiteral("Aufnahme"), std::nullopt,
                   QStringLiteral("Schritt 3 wartet oft auf Material.\nMit Jana am Freitag klären."));
    addSessionNote(db, id, QStringLiteral("Coaching"), 2, QStringLiteral("<b>Messung</b> nur geschätzt"));

    // Two languages × two themes × two widths make 8 rounds, each writing four images (button,
    // session, coaching, home), so a full run reports 32.
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            for (int width : {1280, 600}) {
                // The first arg fills %1 with the width, then the two-argument arg fills %2 and
                // %3. For example, 1280, "de" and light give "1280-de-light" and files such as
                // "notes-session-1280-de-light.png".
                const QString tag = QStringLiteral("%1-%2-%3")
                                        .arg(width)
                                        .arg(QString::fromLatin1(lang), dark ? "dark" : "light");
                // Every grab is 800 px tall at the round's width. Only saves that succeed add to
                // written.
                auto shoot = [&](Frame& f, const QString& name) {
                    f.resize(width, 800);
                    f.show();
                    settle();
                    written += f.grab().save(out.filePath(name + tag + ".png")) ? 1 : 0;
                };
                {
                    // The first shot is taken before the card opens, so it shows the notes button.
                    // The card is then opened with an unsaved draft for the second shot.
                    Frame f(services, db, new SessionPage(services, db, id),
                            QStringLiteral("/session/%1").arg(id), {});
                    shoot(f, QStringLiteral("notes-button-"));
                    f.overlay->openCard();
                    f.overlay->card()->editor()->setPlainText(
                        QStringLiteral("Übergabe an Station 4 beobachten"));
                    shoot(f, QStringLiteral("notes-session-"));
                }
                {
                    // start and next run before the frame is built so the page is past its
                    // introduction. The notes test shows the card label then reading "Coaching —
                    // Card 2".
                    auto* page = new CoachingPage(services, db, id);
                    page->controller().start();
                    page->controller().next();
                    // On the coaching route the session comes from the sessionId query value, not
                    // from the path.
                    Frame f(services, db, page, QStringLiteral("/coaching"),
                            {{QStringLiteral("sessionId"), QString::number(id)}});
                    f.overlay->openCard();
                    shoot(f, QStringLiteral("notes-coaching-"));
                }
                {
                    // An empty widget at "/" gives the overlay's home state, the round help
                    // button.
                    auto* page = new QWidget;
                    Frame f(services, db, page, QStringLiteral("/"), {});
                    shoot(f, QStringLiteral("notes-home-"));
                }
            }
        }
    }
    // Returns 0 whatever the count.
    std::printf("%d images written to %s\n", written, qPrintable(out.path()));
    return 0;
}
