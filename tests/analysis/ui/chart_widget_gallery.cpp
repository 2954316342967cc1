// Grabs the chart host and the chart dialog as PNG files (light and dark,
// German and English, wide and narrow) for looking at them after a change.
// Usage: chart_widget_gallery OUTDIR
#include "../../store/store_fixture.h"
#include "../demo_recording.h"
#include "analysis/ui/chart_dialog.h"
#include "analysis/ui/chart_host.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "store/paths.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// Polishes first so the style sets size hints, and adjusts the size only when no fixed height was
// set, because setFixedHeight lowers the maximum height from QWIDGETSIZE_MAX; returns whether the
// file was written.
bool save(QWidget& w, const QDir& out, const QString& name) {
    w.ensurePolished();
    if (w.maximumHeight() == QWIDGETSIZE_MAX)
        w.adjustSize();
    return w.grab().save(out.filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: chart_widget_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    test::TempStore store;
    int written = 0;
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            const QString suffix = QStringLiteral("%1-%2").arg(
                QString::fromLatin1(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
            // Per language and theme, each width writes a host image and a dialog-over image, and
            // then a new dialog and an edit dialog follow, which gives 4 × (2 × 2 + 2) = 24
            // images.
            for (int width : {1240, 580}) {
                QWidget page;
                auto* layout = new QVBoxLayout(&page);
                auto* host = new ChartHost(&page);
                // Both hosts receive the same demo steps and differ only in their configuration.
                host->setData({test::demoSteps(), true, test::demoRecordingName, std::nullopt, std::nullopt});
                ChartConfig config;
                config.name = QStringLiteral("Zeiten je Schritt");
                config.chartType = QStringLiteral("bar");
                host->setConfig(config);
                host->setHandlers([](const QString&, const QString&) {}, [](const QString&) {});
                layout->addWidget(host);
                auto* empty = new ChartHost(&page);
                empty->setData(
                    {test::demoSteps(), true, test::demoRecordingName, std::nullopt, std::nullopt});
                ChartConfig calc = config;
                // A calculator metric with no link, which leaves this second host in its no-data
                // state.
                calc.yAxis = QStringLiteral("oeePct");
                empty->setConfig(calc);
                layout->addWidget(empty);
                page.setFixedWidth(width);
                // The height comes from the layout's height for that width, and since it is fixed,
                // save() keeps it instead of calling adjustSize().
                page.setFixedHeight(layout->heightForWidth(width));
                written += save(page, out, QStringLiteral("host-%1-%2").arg(width).arg(suffix));
                // The dialog as it opens over a window of that width.
                page.show();
                ChartDialog over(*store.db, 1, std::nullopt, 0, false, &page);
                over.show();
                // One pass of the event loop so the dialog has its size and layout before it is
                // grabbed.
                QApplication::processEvents();
                written += over.grab().save(
                    out.filePath(QStringLiteral("dialog-over-%1-%2.png").arg(width).arg(suffix)));
                over.close();
                page.hide();
            }
            // Without a parent window the dialog is grabbed at its own adjusted size.
            ChartDialog created(*store.db, 1, std::nullopt, 0, false);
            written += save(created, out, QStringLiteral("dialog-new-%1").arg(suffix));
            ChartConfig existing;
            existing.id = 7;
            existing.name = QStringLiteral("Radar");
            existing.chartType = QStringLiteral("radar");
            // Opened on an existing radar configuration with true as the last argument, which is
            // how the edit form is shown.
            ChartDialog edit(*store.db, 1, existing, 1, true);
            written += save(edit, out, QStringLiteral("dialog-edit-%1").arg(suffix));
        }
    }
    std::printf("%d images written to %s\n", written, qPrintable(out.path()));
    // Exit code 1 when any of the 24 images failed to be written.
    return written == 24 ? 0 : 1;
}
