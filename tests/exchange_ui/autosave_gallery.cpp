// Grabs the session page header with the automatic save in its states (no
// folder yet, saved, failed) as PNG files in light and dark mode, German and
// English, 1280 and 600 px wide. Usage: autosave_gallery OUTDIR
#include "../exchange/autosave_fakes.h"
#include "../store/store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "exchange/autosave_service.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "session/ui/session_page.h"
#include "store/paths.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

int main(int argc, char* argv[]) {
    // Falls back to the offscreen platform so the gallery runs without a display; a
    // QT_QPA_PLATFORM that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's test mode points QStandardPaths at test locations, so the run stays out of the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: autosave_gallery OUTDIR\n");
        // Exit code 2 marks wrong usage, apart from exit code 1 when too few images were written.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    Database& db = *store.db;
    QTemporaryDir folder;
    // The fakes pass to the service by unique_ptr; the references taken beforehand stay valid
    // while autosave lives and let the loop drive time and set write outcomes.
    auto timers = std::make_unique<test::FakeTimers>();
    auto writer = std::make_unique<test::FakeWriter>(*timers);
    test::FakeTimers& clock = *timers;
    test::FakeWriter& files = *writer;
    exchange::AutosaveService autosave(db, std::move(timers), std::move(writer));
    autosave.watchStore();
    // Registering the service as the instance makes each session page built afterwards show the
    // autosave section.
    exchange::AutosaveService::setInstance(&autosave);

    const Id id = createSession(db, NewSession{QStringLiteral("Rüstvorgang CNC-Fräsmaschine F200"),
                                               QStringLiteral("2026-02-18"),
                                               QStringLiteral("Maschinenbediener"),
                                               {}});
    const Id step = addStep(db, id, 1, QStringLiteral("Maschine stoppen und sichern"));
    setMeasurement(db, step, 0, Measurement{0, 47000, 47000});

    int written = 0;
    // Shows the page at the given width and runs the event loop four times so the layout settles.
    // It then saves only the top 200 px, which hold the header, and counts each PNG that saved.
    const auto shot = [&](QWidget& page, int width, const QString& name) {
        page.resize(width, 800);
        page.show();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        written +=
            page.grab(QRect(0, 0, width, 200)).save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
        page.hide();
    };
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            for (int width : {1280, 600}) {
                const QString tag = QStringLiteral("%1-%2-%3")
                                        .arg(width)
                                        .arg(QString::fromLatin1(lang), dark ? "dark" : "light");
                // Removing the session's stored handle returns it to the unconfigured state, so
                // each new page starts with the setup button.
                db.remove("autosaveHandles", id);
                SessionPage page(services, db, id);
                shot(page, width, QStringLiteral("autosave-setup-") + tag);

                // With no answer set, the fake writer keeps its default outcome for the saved
                // image.
                files.answer.reset();
                autosave.setTarget(id, folder.path());
                autosave.schedule(id);
                // 1500 ms of fake time let the scheduled save run before the shot.
                clock.advance(1500);
                shot(page, width, QStringLiteral("autosave-saved-") + tag);

                // The second save of the same target is made to fail with a message, for the error
                // image.
                files.answer = exchange::AutosaveWriteResult{exchange::AutosaveWriteResult::Outcome::Failed,
                                                             QStringLiteral("No space left on device")};
                autosave.schedule(id);
                clock.advance(1500);
                shot(page, width, QStringLiteral("autosave-error-") + tag);
            }
        }
    }
    // The instance is cleared while the service still exists, before main returns.
    exchange::AutosaveService::setInstance(nullptr);
    std::printf("%d images written to %s\n", written, qPrintable(out.path()));
    // 2 languages × 2 themes × 2 widths × 3 states make 24 images; any image that failed to save
    // makes the exit code 1.
    return written == 24 ? 0 : 1;
}
