// Grabs the home page with the dashboard card as PNG: the example over an
// empty store, the demo data, and edit mode with the table list open; light
// and dark, German and English, 1280 and 600 px wide. Each shot is taken of
// the window (800 px high) and of the whole card.
// Usage: dashboard_gallery OUTDIR
#include "../store/store_fixture.h"
#include "analysis/ui/dashboard_card.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "exchange/demo_data.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "session/ui/session_list_page.h"
#include "store/paths.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStandardPaths>

using namespace taktora;

namespace {

// Several passes handle events that earlier passes posted.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Members start in declaration order, so the store, toaster, router and cursor exist before
// services takes references to them.
struct Home {
    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
};

struct Gallery {
    QDir out;
    int written = 0;
    void save(QWidget& w, const QString& name) {
        // Only successful saves are counted; main compares the count with the expected total.
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Runs offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode and the identity are set before QApplication is created, so standard paths resolve
    // to test locations.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: dashboard_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    QDir().mkpath(g.out.path());

    Home empty;
    Home demo;
    // The empty store shows the example. The demo store is seeded once and shared by the demo and
    // edit shots.
    exchange::seedDemoData(*demo.store.db);

    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            const QString suffix = QStringLiteral("%1-%2").arg(
                QString::fromLatin1(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (int width : {1280, 600}) {
                const QString tag = QStringLiteral("%1-%2").arg(width).arg(suffix);
                for (auto [home, state] :
                     {std::pair{&empty, "example"}, std::pair{&demo, "demo"}, std::pair{&demo, "edit"}}) {
                    SessionListPage page(home->services, *home->store.db);
                    page.resize(width, 800);
                    page.show();
                    settle();
                    auto* card = page.findChild<analysis::DashboardCard*>();
                    // Edit shots enter edit mode, then click the add-table button if it exists, so
                    // the table list is open in the picture.
                    if (QLatin1String(state) == QLatin1String("edit")) {
                        card->setEditing(true);
                        settle();
                        if (auto* add = card->findChild<QPushButton*>(QStringLiteral("dashboardAddTable")))
                            add->click();
                        settle();
                    }
                    const QString name =
                        QStringLiteral("dashboard-%1-").arg(QString::fromLatin1(state)) + tag;
                    g.save(page, name);
                    g.save(*card, name + QStringLiteral("-card"));
                }
            }
        }
    }
    std::printf("%d images written to %s\n", g.written, qPrintable(g.out.path()));
    // 2 languages × 2 themes × 2 widths × 3 states × 2 images (window and card) = 48. Any failed
    // save makes the exit code 1.
    return g.written == 48 ? 0 : 1;
}
