// The summary table is handed the whole recording after every stored tap;
// this shows the cost of that hand-over for the largest session a view
// allows (150 steps × 50 cycles, three archives), and of painting it.
#include "../support/large_session.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "recording/recording_cursor.h"
#include "recording/ui/summary_table.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>

namespace {

using namespace taktora;

using bench::kCycles;

std::vector<Step> largeSession(unsigned seed) {
    return bench::largeSession({3, 0, seed});
}

// The table in a scrolling page of a 1280 × 800 window, as the session page shows it.
struct Screen {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
    QScrollArea page;
    SummaryTable& table = *new SummaryTable(services);
    Screen() {
        page.setWidgetResizable(true);
        page.setWidget(&table);
        page.resize(1200, 800);
        page.show();
    }
};

// Two recordings taken in turn, so every call sees new times; with `paint`
// the visible part of the page is painted too, as after a tap. With
// `standardTimes` the table is the recording view's, with the standard-time
// block switched on and the outlier search over every step.
void runSetData(benchmark::State& state, bool paint, bool standardTimes = false) {
    Screen screen;
    if (standardTimes) {
        screen.table.setWorkMeasurementAvailable(true);
        screen.table.findChild<QCheckBox*>(QStringLiteral("workStandardSwitch"))->setChecked(true);
        screen.table.setWorkSettings(12.0, 5.0);
    }
    const std::vector<Step> a = largeSession(1);
    const std::vector<Step> b = largeSession(2);
    bool flip = false;
    for (auto _ : state) {
        const auto& steps = flip ? a : b;
        screen.table.setData(steps, steps, kCycles, {});
        if (paint)
            benchmark::DoNotOptimize(screen.page.grab());
        flip = !flip;
    }
}

void BM_SetData(benchmark::State& state) {
    runSetData(state, false);
}
BENCHMARK(BM_SetData)->Unit(benchmark::kMicrosecond);

void BM_SetDataAndPaint(benchmark::State& state) {
    runSetData(state, true);
}
BENCHMARK(BM_SetDataAndPaint)->Unit(benchmark::kMillisecond);

// 150 steps × 50 cycles with the standard times shown.
void BM_SetDataWithStandardTimes(benchmark::State& state) {
    runSetData(state, false, true);
}
BENCHMARK(BM_SetDataWithStandardTimes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    taktora::paths::applyIdentity();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
