// Grabs the analysis page for a demo-like recording (waste tags, value
// classes, a takt, two archived recordings, a chart of the user's) as PNG in
// light and dark mode, German and English, 1280 and 600 px wide: the window
// at 800 px high, the whole page, the page in edit mode, and the page with
// undo and redo offered.
// Usage: analysis_page_gallery OUTDIR
#include "../../store/store_fixture.h"
#include "analysis/chart_config_ops.h"
#include "analysis/ui/analysis_page.h"
#include "analysis/waste_controller.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/statistics.h"
#include "store/muda_tag_ops.h"
#include "store/paths.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>

using namespace taktora;

namespace {

// Runs four passes of the event loop, so that work posted during one pass (layout, repaints,
// sections built on demand) is handled by a later pass before the next grab.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Turns seconds into a MeasurementList, where a negative entry marks a missing time and becomes
// nullopt; for example 12.4 becomes Measurement{0, 12400, 12400} and -1 becomes an empty slot.
MeasurementList seconds(std::initializer_list<double> list) {
    MeasurementList out;
    for (double s : list)
        out.push_back(s < 0 ? std::nullopt : std::optional<Measurement>(Measurement{0, s * 1000, s * 1000}));
    return out;
}

// Writes two sessions but only returns and fills the second one; the first keeps its empty third
// and fourth fields and has no steps, so it appears as a further entry beside the analysed one.
Id seed(Database& db) {
    createSession(db,
                  NewSession{QStringLiteral("Wareneingang prüfen"), QStringLiteral("2026-03-02"), {}, {}});
    const Id id =
        createSession(db, NewSession{QStringLiteral("Montage Ventil B4"), QStringLiteral("2026-02-25"),
                                     QStringLiteral("Jana Berger"), QStringLiteral("Tom Keller")});
    // One step per row: its name, the current times, the times of the two archived recordings, and
    // a value category, where nullptr means none.
    struct Row {
        const char* name;
        std::initializer_list<double> current, first, second;
        const char* category;
    };
    // The -1 in the second row leaves one current time missing, and the last row has no category,
    // so both of those cases get drawn.
    const Row rows[] = {
        {"Teile holen", {12.4, 11.8, 13.1, 12.0}, {15.2, 14.8, 16.0}, {13.5, 13.9, 14.1}, "necessary"},
        {"Vormontage Gehäuse", {28.5, 30.2, 27.9, -1}, {35.0, 33.4, 36.2}, {31.0, 30.5, 29.8}, "value"},
        {"Schrauben", {18.0, 17.2, 19.5, 18.4}, {22.1, 21.0, 23.4}, {19.9, 20.4, 19.0}, "value"},
        {"Prüfen und Dokumentieren der Seriennummer",
         {35.8, 36.5, 34.9, 41.2},
         {41.0, 39.5, 40.2},
         {37.2, 38.0, 36.9},
         "waste"},
        {"Verpacken", {8.1, 7.6, 8.4, 7.9}, {9.5, 10.1, 9.8}, {8.8, 9.0, 8.6}, nullptr},
    };
    std::vector<Id> steps;
    int nr = 0;
    // nr gives the steps the order 0 to 4 in which the rows are listed, and the two archived lists
    // are passed in the same order as the recording names set below.
    for (const Row& r : rows) {
        const Id step = addStep(db, id, nr++, QString::fromUtf8(r.name));
        setStepTimes(db, step, seconds(r.current),
                     std::vector<MeasurementList>{seconds(r.first), seconds(r.second)});
        // Only set when the row names one, so the last step keeps no value category.
        if (r.category)
            setValueCategory(db, step, QString::fromLatin1(r.category));
        steps.push_back(step);
    }
    // Indexes into steps follow the row order: two tags on the first step, two on the fourth and
    // one on the last, some with a note and some with an empty one.
    addMudaTag(db, id, steps[0], QStringLiteral("transport"), QStringLiteral("Regal am anderen Hallenende"));
    addMudaTag(db, id, steps[0], QStringLiteral("motion"), {});
    addMudaTag(db, id, steps[3], QStringLiteral("motion"), {});
    addMudaTag(db, id, steps[3], QStringLiteral("waiting"), QStringLiteral("Prüfgerät belegt"));
    addMudaTag(db, id, steps[4], QStringLiteral("defects"), {});
    setTargetTakt(db, id, 30.0);
    // Names only the first archived recording; the second gets an empty name.
    setRecordingNames(db, id, {QStringLiteral("Vor dem Umbau"), QString()});
    // A bar chart of the user's, stored as JSON and bound to the seeded session through sessionId.
    analysis::ChartConfig config;
    config.name = QStringLiteral("Zeitvergleich");
    config.chartType = QStringLiteral("bar");
    config.sessionId = id;
    analysis::createChartConfig(db, analysis::chartConfigToJson(config));
    return id;
}

// Counts the images that were actually written, so main can compare the count with the number it
// expects.
struct Gallery {
    QDir out;
    int written = 0;
    void save(QWidget& w, const QString& name) {
        // save() returns false when the file cannot be written, and such a grab adds nothing to
        // the count.
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Falls back to the offscreen platform so the gallery runs without a display, but keeps any
    // platform the caller chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sends QStandardPaths to its test locations before anything resolves a path, so the real user
    // data is not touched.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    // Exit code 2 separates a usage error from code 1, which means that fewer images than expected
    // were written.
    if (argc < 2) {
        std::fprintf(stderr, "Usage: analysis_page_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    // mkpath creates missing parent folders as well and also succeeds when the folder already
    // exists.
    QDir().mkpath(g.out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    // Only the second session's id comes back; it is used below to give the waste controller its
    // recording.
    const Id recording = seed(*store.db);

    // Two languages, two themes and two widths make eight pages, and each page gives four images
    // (window, full page, edit mode, undo), so 32 in all when every grab succeeds.
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            // For example "de-light"; with the width in front the tag becomes "1280-de-light",
            // which names the file "analysis-1280-de-light.png".
            const QString suffix = QStringLiteral("%1-%2").arg(
                QString::fromLatin1(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (int width : {1280, 600}) {
                const QString tag = QStringLiteral("%1-%2").arg(width).arg(suffix);
                // A new page for each combination, so that the language and theme just applied are
                // in effect while it is built.
                analysis::AnalysisPage page(services, *store.db);
                page.resize(width, 800);
                page.show();
                settle();
                g.save(page, QStringLiteral("analysis-") + tag);
                // The whole page: the scrolled column at its full height.
                if (auto* scroll = page.findChild<QScrollArea*>()) {
                    // Sections fill in once they come into view: scroll through first.
                    QScrollBar* bar = scroll->verticalScrollBar();
                    // Steps one page at a time from the top, so every section comes into view once
                    // and fills in before the whole column is grabbed.
                    for (int y = 0; y <= bar->maximum(); y += bar->pageStep()) {
                        bar->setValue(y);
                        settle();
                    }
                    // Returns to the top before the column is resized, so the grab starts at the
                    // first section.
                    bar->setValue(0);
                    QWidget* column = scroll->widget();
                    // The column is resized to its size hint's height so that the grab covers all
                    // of it and not just the part shown in the viewport.
                    column->resize(column->width(), column->sizeHint().height());
                    settle();
                    g.save(*column, QStringLiteral("analysis-full-") + tag);
                }
                // Switches to the recording at index 0 instead of kCurrentRecording for the
                // edit-mode image.
                page.controller().chooseRecording(0);
                page.controller().setEditMode(true);
                // A hidden section shows how edit mode draws it; the hidden state, edit mode and
                // recording choice are undone in reverse order right after the grab, so the next
                // image and the next page start from the plain arrangement.
                page.controller().setHidden(QStringLiteral("comparison"), true);
                settle();
                g.save(page, QStringLiteral("analysis-edit-") + tag);
                page.controller().setHidden(QStringLiteral("comparison"), false);
                page.controller().setEditMode(false);
                page.controller().chooseRecording(kCurrentRecording);
                // Two waste marks, one of them undone: undo and redo both offered.
                {
                    // Shares the page controller's history, so its toggles become entries that the
                    // page offers to undo and redo.
                    analysis::WasteController waste(*store.db);
                    waste.setHistory(&page.controller().history());
                    waste.setRecording(recording, {});
                    const StepList steps = readSteps(*store.db, recording);
                    // Two marks on the second and third steps; after one undo one mark remains, so
                    // both undo and redo are available when the page is grabbed.
                    waste.toggle(steps[1]->id, QStringLiteral("overproduction"));
                    waste.toggle(steps[2]->id, QStringLiteral("inventory"));
                    page.controller().history().undo();
                    settle();
                    g.save(page, QStringLiteral("analysis-undo-") + tag);
                    // The second undo also removes the other mark, so the stored tags are back to
                    // the seeded ones for the next page.
                    page.controller().history().undo();
                    settle();
                }
                page.hide();
            }
        }
    }
    std::printf("%d images written to %s\n", g.written, qPrintable(g.out.path()));
    // Succeeds only when all 32 images were written.
    return g.written == 32 ? 0 : 1;
}
