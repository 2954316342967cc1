// Grabs the recording view with the standard times switched on (step rows
// with "n / n′", the standard-time block, an excluded and an outlying time)
// as PNG files in light and dark mode, German and English, 1280 and 600 px.
// Usage: work_standard_gallery OUTDIR
#include "../store/store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/recording_view.h"
#include "store/paths.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QStandardPaths>

using namespace taktora;

namespace {

// Several passes over the event queue, so events posted while earlier ones are handled are also
// processed before a view is grabbed.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Four steps over six cycles: one rated 115 %, one time excluded, one far off.
Id seedSession(Database& db) {
    const Id id = createSession(
        db, NewSession{QStringLiteral("Montage Ventil B4"), QStringLiteral("2026-02-25"), {}, {}});
    const char* names[] = {"Teile holen", "Schrauben anziehen", "Prüfen", "Verpacken"};
    // Times in milliseconds, [step][cycle]. Step 2's last time, 26000, lies far from its other
    // times of about 18000.
    const double times[4][6] = {{12400, 12900, 12100, 12600, 12300, 12700},
                                {28500, 33100, 24800, 30200, 27400, 31900},
                                {18000, 18200, 17900, 18100, 18050, 26000},
                                {8100, 8300, 8000, 8200, 8150, 8250}};
    for (int s = 0; s < 4; ++s) {
        const Id step = addStep(db, id, s, QString::fromUtf8(names[s]));
        for (int c = 0; c < 6; ++c)
            setMeasurement(db, step, c, Measurement{0, times[s][c], times[s][c]});
        // Step 1 gets a rating of 115 and step 3 has its cycle-1 time excluded; the session
        // allowance is set to 12 below.
        if (s == 1)
            setStepRating(db, step, 115);
        if (s == 3)
            setMeasurementExcluded(db, step, 1, true);
    }
    setAllowance(db, id, 12);
    return id;
}

} // namespace

int main(int argc, char* argv[]) {
    // Without a display the program draws offscreen, unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's test mode sends the standard locations to test directories, so the user's own settings
    // and data are left alone.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: work_standard_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output directory along with any missing parents.
    QDir().mkpath(out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    // Switched on before any view is built, so every image shows the standard-time block.
    store.prefs.setWorkStandardShown(true);
    const Id id = seedSession(*store.db);

    int written = 0;
    // Two languages × two themes × two widths make eight images; the exit code is 0 only if all
    // eight saved.
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            for (int width : {1280, 600}) {
                // A new scroll area for each image; it owns the view it is given and destroys it
                // at the end of the iteration. The 2600 px height lets the whole view lay out, and
                // only the view itself is grabbed.
                QScrollArea page;
                page.setWidgetResizable(true);
                auto* view = new RecordingView(services, *store.db, id);
                page.setWidget(view);
                page.resize(width, 2600);
                page.show();
                settle();
                // For example width 600, English and dark give "work-standard-600-en-dark.png".
                const QString name = QStringLiteral("work-standard-%1-%2-%3.png")
                                         .arg(width)
                                         .arg(QString::fromLatin1(lang),
                                              dark ? QStringLiteral("dark") : QStringLiteral("light"));
                written += view->grab().save(out.filePath(name)) ? 1 : 0;
            }
        }
    }
    std::printf("%d images written to %s\n", written, qPrintable(out.path()));
    return written == 8 ? 0 : 1;
}
