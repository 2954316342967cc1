// Grabs the tutorial's eight slides and the help panel (Guide on the home,
// session and calculator routes, then FAQ with one answer open, In Flow and
// History) as PNG files in light and dark mode, German and English, 1280 and
// 600 px wide.
// Usage: help_gallery OUTDIR
#include "app/help_panel.h"
#include "app/page_registry.h"
#include "app/shell.h"
#include "app/toasts.h"
#include "guidance/ui/help_faq_tab.h"
#include "guidance/ui/tutorial_dialog.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

// Four event-loop rounds, so events posted during earlier ones are handled before a grab.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    // Offscreen platform unless one is already set, and it must come before QApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: help_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    int written = 0;
    // Adds ".png" to the name and counts only saves that succeed.
    auto save = [&](QWidget& w, const QString& name) {
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    };

    // The preferences file lives in a temporary directory that is removed when dir goes out of
    // scope. The introduction is marked as seen before any shell is built.
    QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    prefs.setOnboarded();
    PageRegistry registry;
    RecordingCursor cursor;
    Toaster toaster;

    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (const bool dark : {false, true}) {
            for (const int width : {1280, 600}) {
                // A new shell for each of the 8 rounds shares the one preferences object and is
                // destroyed at the end of the iteration.
                Shell shell(prefs, registry, toaster, cursor, QStringLiteral("/"));
                shell.services().setDarkMode(dark);
                shell.resize(width, 800);
                shell.show();
                settle();
                // "%1_%2_%3" takes language and mode first, then the width. For example,
                // "de_light_%3" becomes "de_light_1280".
                const QString tag =
                    QStringLiteral("%1_%2_%3")
                        .arg(QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"))
                        .arg(width);
                const struct {
                    const char* route;
                    const char* name;
                } routes[] = {{"/", "home"}, {"/session/1", "session"}, {"/calculator", "calculator"}};
                // The panel is opened after each navigation, so its guide shows that route's
                // cards.
                for (const auto& r : routes) {
                    shell.router().navigate(QString::fromLatin1(r.route));
                    shell.openHelp();
                    settle();
                    save(shell, QStringLiteral("panel_guide_%1_%2").arg(QLatin1String(r.name), tag));
                }
                shell.helpPanel()->showTab(HelpPanel::Faq);
                // Opens the FAQ entry at index 2, the third question.
                shell.helpPanel()->faqTab()->toggle(2);
                settle();
                save(shell, QStringLiteral("panel_faq_%1").arg(tag));
                shell.helpPanel()->showTab(HelpPanel::Flow);
                settle();
                save(shell, QStringLiteral("panel_flow_%1").arg(tag));
                shell.helpPanel()->showTab(HelpPanel::History);
                settle();
                save(shell, QStringLiteral("panel_history_%1").arg(tag));
                // Closes the panel before the tutorial slides are grabbed. Each round writes 3
                // guide, 3 tab and 8 slide images, 14 in all.
                shell.closeHelp();

                shell.openTutorial();
                TutorialDialog* tutorial = shell.tutorial();
                // Slides are indexed 0–7 but named 1–8. The dialog is grabbed alone, not the
                // shell.
                for (int i = 0; i < 8; ++i) {
                    tutorial->showSlide(i);
                    settle();
                    save(*tutorial, QStringLiteral("tutorial_%1_%2").arg(i + 1).arg(tag));
                }
                // Closes the dialog before the shell is destroyed at the end of the round.
                tutorial->reject();
                settle();
            }
        }
    }
    std::printf("%d pictures written to %s\n", written, qPrintable(out.path()));
    // Exits with 1 when no image could be saved.
    return written > 0 ? 0 : 1;
}
