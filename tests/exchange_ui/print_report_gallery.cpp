// Grabs the export dialog with its print choice and the print report dialog
// over the session page as PNG files (light and dark, German and English,
// 1280 and 600 px wide), and writes the report of a sample recording and of a
// wide one (50 cycles) as PDF files. Usage: print_report_gallery OUTDIR
#include "../store/store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "exchange/demo_data.h"
#include "exchange/print_report_pdf.h"
#include "exchange/ui/export_dialog.h"
#include "exchange/ui/print_report_dialog.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "session/ui/session_page.h"
#include "store/paths.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace taktora;

namespace {

void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: print_report_gallery OUTDIR\n");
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
    exchange::seedDemoData(db);
    const Id sample = readSessions(db).back().id;

    // A wide recording: twelve steps over fifty cycles.
    const Id wide = createSession(db, NewSession{QStringLiteral("Endmontage Schaltschrank S7"),
                                                 QStringLiteral("2026-03-02"), QStringLiteral("Monteur"),
                                                 QStringLiteral("Teamleiterin")});
    setTargetTakt(db, wide, 95);
    for (int s = 1; s <= 12; ++s) {
        const Id step = addStep(db, wide, s, QStringLiteral("Arbeitsschritt %1").arg(s));
        for (int c = 0; c < 50; ++c)
            if ((s + c) % 17 != 0)
                setMeasurement(db, step, c,
                               Measurement{0, 4000.0 + 137 * s + 53 * c, 4000.0 + 137 * s + 53 * c});
    }

    int written = 0;
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        const QString l = QString::fromLatin1(lang);
        written += save(out.filePath(QStringLiteral("report-sample-%1.pdf").arg(l)),
                        exchange::writeReportFile(db, sample).bytes);
        written += save(out.filePath(QStringLiteral("report-wide-%1.pdf").arg(l)),
                        exchange::writeReportFile(db, wide).bytes);
        for (bool dark : {false, true}) {
            theme::apply(dark);
            for (int width : {1280, 600}) {
                const QString tag = QStringLiteral("%1-%2-%3")
                                        .arg(width)
                                        .arg(l, dark ? QStringLiteral("dark") : QStringLiteral("light"));
                SessionPage page(services, db, sample);
                page.resize(width, 800);
                page.show();
                settle();
                ExportDialog dialog(services, db, *readSession(db, sample), readSteps(db, sample), &page);
                dialog.show();
                settle();
                written += dialog.grab().save(
                    out.filePath(QStringLiteral("export-") + tag + QStringLiteral(".png")));
                dialog.openPrintReport();
                settle();
                if (auto* report = dialog.findChild<PrintReportDialog*>()) {
                    written += report->grab().save(
                        out.filePath(QStringLiteral("print-") + tag + QStringLiteral(".png")));
                    report->reject();
                }
                dialog.reject();
                settle();
            }
        }
    }
    std::printf("%d files written to %s\n", written, qPrintable(out.path()));
    return written == 20 ? 0 : 1;
}
