// The home page's dashboard card over a store of 10,000 recordings whose
// newest has 150 steps × 50 cycles, 365 reflections and one calculator
// snapshot. Goals: the card ready (built, laid out and painted offscreen)
// under 200 ms; the refresh after a tap stored in another recording under
// 16 ms (one frame).
#include "../support/dashboard_store.h"
#include "analysis/ui/dashboard_card.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "recording/recording_cursor.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QPixmap>
#include <QStandardPaths>

using namespace taktora;

namespace {

struct Shell {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
};

void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

void BM_DashboardCardReady(benchmark::State& state) {
    bench::DashboardStore& s = bench::dashboardStore();
    Shell shell;
    for (auto _ : state) {
        analysis::DashboardCard card(shell.services, *s.db);
        card.resize(1060, 1400);
        card.show();
        // The first paint, as the window would draw it.
        QPixmap frame(card.size());
        card.render(&frame);
        benchmark::DoNotOptimize(frame.cacheKey());
    }
    state.SetLabel("10,000 recordings, newest 150 steps x 50 cycles, 365 reflections");
}
BENCHMARK(BM_DashboardCardReady)->Unit(benchmark::kMillisecond);

void BM_DashboardCardAfterTapInAnotherRecording(benchmark::State& state) {
    bench::DashboardStore& s = bench::dashboardStore();
    Shell shell;
    analysis::DashboardCard card(shell.services, *s.db);
    card.resize(1060, 1400);
    card.show();
    settle();
    int cycle = 0;
    for (auto _ : state) {
        const double d = 900.0 + (cycle++ % 100);
        setMeasurement(*s.db, s.olderStep, 2, Measurement{0, d, d});
        settle();
        benchmark::DoNotOptimize(card.drawnWidgets().size());
    }
    state.SetLabel("tap stored, announced and drawn; 10,000 recordings, newest 150 x 50");
}
BENCHMARK(BM_DashboardCardAfterTapInAnotherRecording)->Unit(benchmark::kMillisecond);

void BM_DashboardCardAfterTapInNewest(benchmark::State& state) {
    bench::DashboardStore& s = bench::dashboardStore();
    Shell shell;
    analysis::DashboardCard card(shell.services, *s.db);
    card.resize(1060, 1400);
    card.show();
    settle();
    int cycle = 0;
    for (auto _ : state) {
        const double d = 900.0 + (cycle++ % 100);
        setMeasurement(*s.db, s.newestSteps[size_t(cycle % 150)], 10, Measurement{0, d, d});
        settle();
        QPixmap frame(card.size());
        card.render(&frame);
        benchmark::DoNotOptimize(frame.cacheKey());
    }
    state.SetLabel("tap in the newest: figures, widgets rebuilt and painted; newest 150 x 50");
}
BENCHMARK(BM_DashboardCardAfterTapInNewest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    paths::applyIdentity();
    theme::apply(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
