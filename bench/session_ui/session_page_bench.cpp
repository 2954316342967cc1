// Opening the session page of the largest recording a view allows: 150 steps
// × 50 cycles in the current recording and 5 archived recordings of the same
// size. First paint = build the page, lay it out and paint it into a pixmap,
// offscreen, in a 1280 × 800 window. Target: under 150 ms.
#include "../support/large_session.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "session/ui/session_page.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <QApplication>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace taktora;

// Each of the 150 steps gets five archived recordings beside the current one, so a step carries
// six lists of 50 cycles.
constexpr int kArchives = 5;

// Members are built in declaration order: the temporary folder, then prefs, then the database
// opened with a pointer to prefs, and services takes references to the four members above it, so
// moving a line up can hand out a reference to an unbuilt member.
struct Store {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
    Id session = 0;

    Store() {
        session =
            createSession(*db, NewSession{QStringLiteral("Bench"), QStringLiteral("2024-01-01"), {}, {}});
        // The shape is 5 archives, 2 % empty slots and seed 11; the fixed seed gives the same
        // recording on every run.
        for (const Step& s : bench::largeSession({kArchives, 0.02, 11})) {
            const Id id = addStep(*db, session, s.nr, s.name);
            setStepTimes(*db, id, s.measurements, s.previousRecordings);
        }
    }
};

// CPU time of this thread: the same figure whether or not other programs share the machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds become milliseconds: 2 s and 500,000 ns give 2000 + 0.5 = 2000.5 ms.
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // The upper middle for an even count; with 15 iterations it is index 7, the eighth smallest.
    // An empty list gives 0.
    return v.empty() ? 0 : v[v.size() / 2];
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void BM_SessionPageFirstPaint(benchmark::State& state) {
    Store store;
    store.cursor.setTotalCycles(bench::kCycles);
    std::vector<double> times;
    std::vector<double> cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        {
            SessionPage page(store.services, *store.db, store.session);
            page.resize(1280, 800);
            page.show();
            benchmark::DoNotOptimize(page.grab());
            // The clock stops after the grab, before settle and before the page leaves scope, so
            // event handling and destruction stay out of the figure.
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            times.push_back(spent.count());
            cpu.push_back(threadCpuMs() - cpuStart);
            // With manual time the library takes this figure, in seconds, as the iteration time.
            state.SetIterationTime(spent.count() / 1000);
            settle();
        }
        // Runs events posted while the page closed, outside any timing.
        settle();
    }
    state.counters["median_ms"] = median(times);
    state.counters["median_cpu_ms"] = median(cpu);
    state.SetLabel("150 steps x 50 cycles, 5 archived recordings, 1280x800");
}
BENCHMARK(BM_SessionPageFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the caller chose one; it must be set before
    // QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
