// Grabs the home screen and the session page (idle, undo, recording, done, with
// an excluded time and a possible outlier) as PNG files in light and dark mode,
// German and English, 1280 and 600 px wide. Usage: session_page_gallery OUTDIR
#include "../store/store_fixture.h"
#include "../support/gallery_choice.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_controller.h"
#include "recording/recording_cursor.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "session/ui/session_list_page.h"
#include "session/ui/session_page.h"
#include "store/json.h"
#include "store/paths.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>

using namespace taktora;

namespace {

void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

struct Gallery {
    QDir out;
    int written = 0;

    void shot(QWidget& w, int width, const QString& name, int height = 800) {
        w.resize(width, height);
        w.show();
        settle();
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
        w.hide();
    }
};

// Five steps with three timed cycles and one archived recording.
Id seedSession(Database& db) {
    const Id id =
        createSession(db, NewSession{QStringLiteral("Montage Ventil B4"), QStringLiteral("2026-02-25"),
                                     QStringLiteral("Jana Berger"), QStringLiteral("Tom Keller")});
    const char* names[] = {"Teile holen", "Vormontage Gehäuse", "Schrauben", "Prüfen", "Verpacken"};
    const double base[] = {12400, 28500, 18000, 35800, 8100};
    for (int s = 0; s < 5; ++s) {
        const Id step = addStep(db, id, s, QString::fromUtf8(names[s]));
        MeasurementList current, archived;
        for (int c = 0; c < 3; ++c) {
            current.push_back(Measurement{0, base[s] + 700 * c, base[s] + 700 * c});
            archived.push_back(Measurement{0, base[s] * 1.2 + 300 * c, base[s] * 1.2 + 300 * c});
        }
        updateStep(db, step,
                   Json{{"measurements", measurementListToJson(current)},
                        {"previousRecordings", Json::array({measurementListToJson(archived)})}});
    }
    updateSession(db, id, Json{{"annualSalary", 52000}, {"cyclesPerDay", 180}, {"targetTaktTimeSec", 95}});
    return id;
}

// A run of three steps over five cycles with one disturbed time, which is then
// excluded, and one possible outlier; cycle 4 holds both and is selected.
void shootMarkedRun(Gallery& g, ShellServices& services, Database& db, int width, const QString& tag) {
    const Id id = createSession(
        db, NewSession{QStringLiteral("Kommissionierung"), QStringLiteral("2026-03-05"), {}, {}});
    const char* names[] = {"Auftrag lesen", "Teile greifen", "Ablegen"};
    for (int s = 0; s < 3; ++s)
        addStep(db, id, s, QString::fromUtf8(names[s]));
    services.recordingCursor().setCurrentCycle(0);
    services.recordingCursor().setTotalCycles(5);
    SessionPage page(services, db, id);
    double now = 1e6;
    page.recordingView()->setClock([&now] { return now; });
    page.resize(width, 800);
    page.show();
    RecorderPanel* panel = page.recordingView()->recorderPanel();
    panel->pressGo();
    settle();
    const double times[] = {5200, 12000, 3000,  4800, 12300, 3100,  5100, 11900,
                            2900, 9800,  30500, 3050, 4900,  12100, 2950};
    for (double ms : times) {
        now += ms;
        panel->tap();
        settle();
    }
    panel->pressStop();
    settle();
    RecordingController& c = page.recordingView()->controller();
    c.setTimeExcluded(c.steps()[0]->id, 3, true);
    c.chooseCycle(3);
    settle();
    g.shot(page, width, QStringLiteral("session-marked-") + tag, 2200);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: session_page_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    QDir().mkpath(g.out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    Database& db = *store.db;

    for (const QString& lang : test::galleryLanguages()) {
        i18n::Catalog::instance().setLanguage(lang);
        for (bool dark : {false, true}) {
            theme::apply(dark);
            const QString suffix =
                QStringLiteral("%1-%2").arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (int width : test::galleryWidths()) {
                const QString tag = QStringLiteral("%1-%2").arg(width).arg(suffix);
                db.clear("steps");
                db.clear("sessions");
                {
                    SessionListPage empty(services, db);
                    g.shot(empty, width, QStringLiteral("home-empty-") + tag);
                }
                const Id id = seedSession(db);
                createSession(
                    db,
                    NewSession{QStringLiteral("Wareneingang prüfen"), QStringLiteral("2026-03-02"), {}, {}});
                {
                    SessionListPage home(services, db);
                    g.shot(home, width, QStringLiteral("home-") + tag);
                }
                RecordingCursor& cursor = services.recordingCursor();
                cursor.setCurrentCycle(0);
                cursor.setActiveStepIndex(0);
                cursor.setTotalCycles(2);
                SessionPage page(services, db, id);
                double now = 1e6;
                page.recordingView()->setClock([&now] { return now; });
                g.shot(page, width, QStringLiteral("session-idle-") + tag, 2200);

                // An edit waits to be undone: the undo button beside the step count is on.
                {
                    RecordingController& edits = page.recordingView()->controller();
                    edits.renameStep(edits.steps().front()->id, QStringLiteral("Teile holen und sichten"));
                    edits.finishRename();
                    settle();
                    g.shot(page, width, QStringLiteral("session-undo-") + tag);
                    edits.undo();
                    settle();
                }

                // The export dialog lies over the whole window.
                page.resize(width, 800);
                page.show();
                settle();
                page.openExportDialog();
                settle();
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    g.written += page.grab().save(
                        g.out.filePath(QStringLiteral("export-") + tag + QStringLiteral(".png")));
                    g.written += dialog->grab().save(
                        g.out.filePath(QStringLiteral("export-dialog-") + tag + QStringLiteral(".png")));
                    dialog->close();
                    settle();
                }
                page.hide();

                RecorderPanel* panel = page.recordingView()->recorderPanel();
                page.resize(width, 800);
                page.show();
                panel->pressGo();
                settle();
                for (int i = 0; i < 7; ++i) {
                    now += 9000 + 1300 * i;
                    panel->tap();
                    settle();
                }
                now += 4200;
                g.shot(page, width, QStringLiteral("session-recording-") + tag);

                page.show();
                // Finish cycle 2, then stop in the middle of cycle 3.
                for (int i = 0; i < 5; ++i) {
                    now += 8000 + 97 * i;
                    panel->tap();
                    settle();
                }
                panel->pressStop();
                settle();
                g.shot(page, width, QStringLiteral("session-done-") + tag, 2200);
                shootMarkedRun(g, services, db, width, tag);
            }
        }
    }
    std::printf("%d images written to %s\n", g.written, qPrintable(g.out.path()));
    return g.written == 64 ? 0 : 1;
}
