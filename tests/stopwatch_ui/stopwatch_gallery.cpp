// Grabs the recording view with the template picker open and the stopwatch
// page (cycles mode running, simple mode with laps and its save form, the
// saved session) as PNG files in light and dark mode, German and English,
// 1280 and 600 px wide.
// Usage: stopwatch_gallery OUTDIR
#include "../store/store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/template_section.h"
#include "session/ui/session_page.h"
#include "stopwatch/ui/cycles_stopwatch.h"
#include "stopwatch/ui/lap_stopwatch_view.h"
#include "stopwatch/ui/save_session_form.h"
#include "stopwatch/ui/stopwatch_page.h"
#include "store/paths.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/step_templates.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

using namespace taktora;

namespace {

// Runs the event loop several times so events posted while handling earlier ones, such as layout
// and paint updates, also land before a grab.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Holds the output directory and the number of PNG files saved successfully; main turns that
// number into its exit status.
struct Gallery {
    QDir out;
    int written = 0;

    // Resizes and shows the widget before grabbing so the image has the requested size; the height
    // defaults to 800, and callers pass a taller one for long pages.
    void shot(QWidget& w, int width, const QString& name, int height = 800) {
        w.resize(width, height);
        w.show();
        settle();
        // A failed save is not reported here; it only leaves the written count lower.
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Falls back to the offscreen platform so the tool runs without a display, while an explicitly
    // set QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode points QStandardPaths at test locations; it is switched on before the identity and
    // the application are set up.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    // The argument is checked only once QApplication exists; exit code 2 marks a usage error,
    // distinct from 1 for no images written.
    if (argc < 2) {
        std::fprintf(stderr, "Usage: stopwatch_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    // Creates the output directory along with any missing parent directories.
    QDir().mkpath(g.out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    Database& db = *store.db;
    // One user template is saved before the loops, so every picker grab shows the user's group
    // alongside the built-in ones.
    saveStepTemplate(db, QStringLiteral("Linie 4 Endmontage"),
                     {QStringLiteral("Gehäuse einlegen"), QStringLiteral("Deckel verschrauben"),
                      QStringLiteral("Dichtheit prüfen")});

    // Two languages times two themes times two widths give eight tags, and each tag yields up to
    // eight images.
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            const QString suffix = QStringLiteral("%1-%2").arg(
                QString::fromLatin1(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (int width : {1280, 600}) {
                const QString tag = QStringLiteral("%1-%2").arg(width).arg(suffix);
                // A fresh session for every tag, so each recording view starts with exactly the
                // two steps added below.
                const Id id = createSession(
                    db, NewSession{QStringLiteral("Rüsten Linie 4"), QStringLiteral("2026-03-02"), {}, {}});
                addStep(db, id, 0, QStringLiteral("Maschine stoppen"));
                addStep(db, id, 1, QStringLiteral("Werkzeug wechseln"));
                {
                    SessionPage page(services, db, id);
                    g.shot(page, width, QStringLiteral("recording-templates-") + tag, 2600);
                    // After choosing the changeover template: its hint shows.
                    page.recordingView()->applyTemplate(
                        {QStringLiteral("Maschine stoppen"), QStringLiteral("Walzbacken ausbauen")},
                        i18n::Catalog::instance().t(QStringLiteral("templatePicker.prodRuestvorgangHint"), {},
                                                    QStringLiteral("recording")));
                    settle();
                    g.shot(page, width, QStringLiteral("recording-hint-") + tag, 1400);
                }

                // The page reads time from this variable through setClock, so adding to now moves
                // the stopwatch without waiting; the start value is arbitrary.
                double now = 1e6;
                StopwatchPage page(services, db);
                page.setClock([&now] { return now; });
                g.shot(page, width, QStringLiteral("stopwatch-cycles-") + tag, 2000);
                // The first click opens the widget-order editor for its own grab, and the second
                // closes it before recording starts.
                page.editOrderButton()->click();
                g.shot(page, width, QStringLiteral("stopwatch-order-") + tag, 2000);
                page.editOrderButton()->click();
                RecorderPanel* panel = page.cyclesMode()->recorderPanel();
                panel->pressGo();
                settle();
                // Each tap first advances the clock by 4000 + 900·i, giving gaps of 4000, 4900 and
                // so on up to 10300 over the eight taps.
                for (int i = 0; i < 8; ++i) {
                    now += 4000 + 900 * i;
                    panel->tap();
                    settle();
                }
                g.shot(page, width, QStringLiteral("stopwatch-cycles-running-") + tag, 2000);

                page.showSimpleMode(true);
                LapStopwatchView* simple = page.simpleMode();
                simple->startButton()->click();
                // Laps fall 10000, 25500 and 31000 after start; the extra 1234 afterwards keeps
                // the running clock past the last lap in the grab.
                for (double lap : {10000.0, 15500.0, 5500.0}) {
                    now += lap;
                    simple->lapButton()->click();
                }
                now += 1234;
                settle();
                g.shot(page, width, QStringLiteral("stopwatch-simple-running-") + tag);
                simple->stopButton()->click();
                simple->saveAsButton()->click();
                simple->form()->processField()->setText(QStringLiteral("Montage Ventil B4"));
                g.shot(page, width, QStringLiteral("stopwatch-simple-form-") + tag, 1100);
                simple->save();
                settle();
                // After the save, the router's path ends in the new session id, for example
                // "/session/7" yields 7; a non-numeric last segment converts to 0 and skips the
                // saved-session grab.
                const QString path = router.current().path;
                const Id saved = path.section(QLatin1Char('/'), -1).toLongLong();
                if (saved > 0) {
                    SessionPage after(services, db, saved);
                    g.shot(after, width, QStringLiteral("stopwatch-saved-") + tag, 1600);
                }
            }
        }
    }
    std::printf("%d images in %s\n", g.written, qPrintable(g.out.path()));
    // Exits with 1 only when no image at all could be written.
    return g.written > 0 ? 0 : 1;
}
