// The template picker over 2,000 saved templates of 12 steps each beside the
// 15 built-in ones: reading them, building the picker's rows, and opening the
// picker in a 1280 × 800 scrolled page, as the recording view shows it.
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "recording/recording_cursor.h"
#include "stopwatch/template_picker_model.h"
#include "stopwatch/ui/template_list_view.h"
#include "stopwatch/ui/template_picker.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/step_templates.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace taktora;

constexpr int kTemplates = 2000;
constexpr int kStepsEach = 12;

// Declaration order matters: prefs needs the folder, the database is opened with prefs, and
// services holds references to the members above it.
struct Store {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};

    Store() {
        // All templates share these 12 step names; only the template names differ, numbered 0 to
        // 1999.
        QStringList steps;
        for (int s = 1; s <= kStepsEach; ++s)
            steps.append(QStringLiteral("Arbeitsschritt %1 an der Station").arg(s));
        // The 2,000 saves go into one transaction instead of one commit each.
        db->transaction({"stepTemplates", "auditLog"}, [&] {
            for (int i = 0; i < kTemplates; ++i)
                saveStepTemplate(*db, QStringLiteral("Vorlage Linie %1").arg(i), steps);
        });
    }
};

Store& store() {
    // Built on the first call and shared by all three benchmarks for the rest of the program.
    static Store s;
    return s;
}

void BM_ReadTemplates_2000x12(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readStepTemplates(*store().db));
}
BENCHMARK(BM_ReadTemplates_2000x12)->Unit(benchmark::kMillisecond);

void BM_PickerModel_2000x12(benchmark::State& state) {
    for (auto _ : state) {
        // A new model each iteration, so its construction from the store is timed, and rowCount
        // keeps the model from being optimised away.
        TemplatePickerModel model(*store().db);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PickerModel_2000x12)->Unit(benchmark::kMillisecond);

void BM_OpenPicker_2000x12_1280px(benchmark::State& state) {
    for (auto _ : state) {
        QScrollArea page;
        page.setWidgetResizable(true);
        auto* picker = new TemplatePicker(store().services, *store().db);
        // The scroll area takes ownership of the picker, so it is deleted with page at the end of
        // each iteration.
        page.setWidget(picker);
        page.resize(1280, 800);
        page.show();
        // Lets the show and layout events run before the size hint is read.
        QApplication::processEvents();
        benchmark::DoNotOptimize(picker->list()->sizeHint());
    }
}
BENCHMARK(BM_OpenPicker_2000x12_1280px)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
