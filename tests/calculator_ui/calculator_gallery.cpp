// Grabs every tab of the calculator screen, in the demo state and with a
// linked recording, as PNG files: light and dark, German and English,
// 1280 and 600 px wide, and once in the administration domain.
// Usage: calculator_gallery OUTDIR
#include "../store/store_fixture.h"
#include "../support/gallery_choice.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "calculator/ui/calculator_page.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/paths.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cstdio>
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

    void shot(QWidget& w, int width, const QString& name) {
        w.resize(width, 800);
        w.show();
        settle();
        // The whole scrolled column, not only the first screen.
        const int height =
            std::max(800, w.findChild<QWidget*>(QStringLiteral("calculatorContent"))->sizeHint().height());
        w.resize(width, height);
        settle();
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    }
};

Id seedRecording(Database& db) {
    const Id session = createSession(db, {QStringLiteral("Montage Ventil B4"),
                                          QStringLiteral("2026-02-25"),
                                          QStringLiteral("Jana Berger"),
                                          {}});
    const double base[] = {12000, 27000, 17500, 34000, 9000};
    for (int s = 0; s < 5; ++s) {
        const Id step = addStep(db, session, s, QStringLiteral("Schritt %1").arg(s + 1));
        for (int c = 0; c < 4; ++c) {
            const double d = base[s] + (c * 1300 + s * 700) % 3000;
            setMeasurement(db, step, c, Measurement{0, d, d});
        }
    }
    return session;
}

void shootTabs(Gallery& g, ShellServices& services, Database& db, const QString& tag, bool linked,
               Id recording) {
    calc::CalculatorPage page(services, db);
    if (linked)
        page.screen().link(recording);
    else
        page.screen().reset();
    settle();
    const char* names[] = {"overview", "ist", "ziel", "invest"};
    for (int t = 0; t < 4; ++t) {
        page.screen().setTab(calc::CalcTab(t));
        for (int width : test::galleryWidths())
            g.shot(page, width,
                   QStringLiteral("calc-%1-%2-%3-%4")
                       .arg(QString::fromLatin1(names[t]),
                            linked ? QStringLiteral("linked") : QStringLiteral("demo"))
                       .arg(width)
                       .arg(tag));
    }
    if (linked)
        page.screen().unlink();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: calculator_gallery OUTDIR\n");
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
    const Id recording = seedRecording(db);

    for (const QString& lang : test::galleryLanguages()) {
        i18n::Catalog::instance().setLanguage(lang);
        for (bool dark : {false, true}) {
            theme::apply(dark);
            services.setDarkMode(dark);
            const QString tag =
                QStringLiteral("%1-%2").arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            shootTabs(g, services, db, tag, false, recording);
            shootTabs(g, services, db, tag, true, recording);
        }
    }
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    theme::apply(false);
    services.setDarkMode(false);
    services.setDomain(WorkDomain::Administration);
    shootTabs(g, services, db, QStringLiteral("en-light-admin"), false, recording);
    std::printf("%d images written to %s\n", g.written, argv[1]);
    return 0;
}
