// Grabs the privacy policy (top, the deletion section, the button while
// deleting) and the terms of service (top, the link to the privacy policy) as
// PNG files in light and dark mode, German and English, 1280 and 600 px wide.
// Usage: legal_gallery OUTDIR
#include "../store/store_fixture.h"
#include "app/dialogs.h"
#include "app/page_registry.h"
#include "app/shell.h"
#include "app/toasts.h"
#include "exchange/demo_data.h"
#include "guidance/ui/privacy_page.h"
#include "guidance/ui/terms_page.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/paths.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolButton>

using namespace taktora;

namespace {

// Four rounds of event processing, so that events posted while handling one round (layout, show,
// repaint) also run before a grab.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Scrolls the page's legalScroll area until target is visible, with no horizontal margin and 24 px
// vertically.
void scrollTo(QWidget* page, QWidget* target) {
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("legalScroll"));
    scroll->ensureWidgetVisible(target, 0, 24);
}

} // namespace

int main(int argc, char* argv[]) {
    // Uses the offscreen platform, so no display is needed, unless the caller already chose a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode points the standard paths at test locations before the identity and the
    // application are set up.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    // The output folder is required; without it the program prints usage and exits with 2.
    if (argc < 2) {
        std::fprintf(stderr, "Usage: legal_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // Counts only images whose save succeeded; the total is printed at the end.
    int written = 0;

    test::TempStore store;
    // Demo records give the pages content. The privacy page works on this temporary store, so
    // pressing delete erases only test data.
    exchange::seedDemoData(*store.db);
    PageRegistry registry;
    // Over a store of its own: the gallery presses the delete button.
    registry.registerPage(QStringLiteral("/privacy"),
                          [&store](const PageContext& ctx, QWidget* parent) -> QWidget* {
                              return new PrivacyPage(ctx.services, *store.db, parent);
                          });
    registry.registerPage(QStringLiteral("/terms"), [](const PageContext& ctx, QWidget* parent) -> QWidget* {
        return new TermsPage(ctx.services, parent);
    });
    Toaster toaster;
    RecordingCursor cursor;

    for (const char* lang : {"de", "en"}) {
        // The language is set on the shared catalog instance before any shell is built for it.
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            store.prefs.setDarkMode(dark);
            for (int width : {1280, 600}) {
                // The tag reads width-language-mode. For example, 1280 with de in light mode gives
                // "1280-de-light", which ends up as privacy-top-1280-de-light.png.
                const QString tag = QStringLiteral("%1-%2-%3")
                                        .arg(width)
                                        .arg(QString::fromLatin1(lang), dark ? "dark" : "light");
                auto shoot = [&](Shell& s, const QString& name) {
                    written += s.grab().save(out.filePath(name + tag + ".png")) ? 1 : 0;
                };
                auto open = [&](const QString& route) {
                    // Every shot uses a new shell, built with the current preferences and language
                    // and sized width by 800.
                    auto s = std::make_unique<Shell>(store.prefs, registry, toaster, cursor, route);
                    s->resize(width, 800);
                    s->show();
                    settle();
                    return s;
                };
                {
                    auto s = open(QStringLiteral("/privacy"));
                    shoot(*s, QStringLiteral("privacy-top-"));
                    QWidget* page = s->currentPage();
                    scrollTo(page, page->findChild<QLabel*>(QStringLiteral("legalNote")));
                    settle();
                    shoot(*s, QStringLiteral("privacy-delete-"));
                    // Prepares a true answer, so a confirmation raised by the click resolves
                    // without user input.
                    dialogs::TestAnswers answers;
                    answers.answer(true);
                    auto* button = page->findChild<QPushButton*>(QStringLiteral("deleteAllButton"));
                    // Focus is set before the click, so the grab shows the button as the user
                    // would see it.
                    button->setFocus();
                    button->click();
                    // Drawn before the erase runs; the page goes with the shell before it would.
                    shoot(*s, QStringLiteral("privacy-deleting-"));
                }
                {
                    auto s = open(QStringLiteral("/terms"));
                    shoot(*s, QStringLiteral("terms-top-"));
                    QWidget* page = s->currentPage();
                    // Each link button is scrolled to in turn, which leaves the last one in view.
                    for (QToolButton* b : page->findChildren<QToolButton*>(QStringLiteral("linkButton")))
                        scrollTo(page, b);
                    settle();
                    shoot(*s, QStringLiteral("terms-link-"));
                }
            }
        }
    }
    // Reports how many of the grabbed images were saved, and where.
    std::printf("%d images written to %s\n", written, qPrintable(out.path()));
    return 0;
}
