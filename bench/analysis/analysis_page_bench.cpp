// The analysis page for a recording of 150 steps × 50 cycles with 5 archived
// recordings, 6 chart sections of the user's, 60 waste tags and value
// classes: building the page, and its refresh after a tap stored elsewhere.
#include "../support/large_session.h"
#include "analysis/chart_config_ops.h"
#include "analysis/ui/analysis_page.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/database.h"
#include "store/muda_tag_ops.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

constexpr int kArchives = 5;
constexpr int kChartSections = 6;

struct Fixture {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
    Id session = 0;
    std::vector<Id> steps;

    Fixture() {
        session =
            createSession(*db, NewSession{QStringLiteral("Bench"), QStringLiteral("2024-01-01"), {}, {}});
        const auto large = bench::largeSession({kArchives, 0.05, 7});
        const char* categories[] = {"value", "necessary", "waste"};
        for (const Step& s : large) {
            const Id id = addStep(*db, session, s.nr, s.name);
            setStepTimes(*db, id, s.measurements, s.previousRecordings);
            if (s.nr % 4 != 3)
                setValueCategory(*db, id, QString::fromLatin1(categories[s.nr % 3]));
            steps.push_back(id);
        }
        for (int t = 0; t < 60; ++t)
            addMudaTag(*db, session, steps[std::size_t(t * 2)], QStringLiteral("motion"),
                       QStringLiteral("note"));
        setTargetTakt(*db, session, 45.0);
        const char* types[] = {"line", "bar", "donut", "radar", "heatmap", "stacked-bar"};
        for (int c = 0; c < kChartSections; ++c) {
            analysis::ChartConfig config;
            config.name = QStringLiteral("Chart %1").arg(c + 1);
            config.chartType = QString::fromLatin1(types[c]);
            config.sessionId = session;
            config.sortOrder = c;
            analysis::createChartConfig(*db, analysis::chartConfigToJson(config));
        }
    }
};

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
}

// Page ready: built, laid out at 1280 × 800 and its first screen painted.
void BM_AnalysisPageBuild(benchmark::State& state) {
    Fixture f;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            analysis::AnalysisPage page(f.services, *f.db);
            page.resize(1280, 800);
            page.show();
            settle();
            benchmark::DoNotOptimize(page.grab());
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            times.push_back(spent.count());
            state.SetIterationTime(spent.count() / 1000);
            state.PauseTiming();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    report(state, times);
}
BENCHMARK(BM_AnalysisPageBuild)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The floor under the page build: reading and decoding the recording's
// 150 steps × (50 cycles + 5 archives) from the store.
void BM_ReadSteps(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(readSteps(*f.db, f.session));
}
BENCHMARK(BM_ReadSteps)->Unit(benchmark::kMillisecond);

// A time stored in the current recording by another screen: the steps' live
// query runs again and every drawn section takes the new steps.
void BM_AnalysisPageRefreshAfterTap(benchmark::State& state) {
    Fixture f;
    analysis::AnalysisPage page(f.services, *f.db);
    page.resize(1280, 800);
    page.show();
    settle();
    std::vector<double> times;
    int tap = 0;
    for (auto _ : state) {
        const double ms = 1000 + 13 * (tap % 50);
        setMeasurement(*f.db, f.steps[std::size_t(tap % bench::kSteps)], tap % bench::kCycles,
                       Measurement{0, ms, ms});
        ++tap;
        const auto start = std::chrono::steady_clock::now();
        settle();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        times.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
    }
    report(state, times);
}
BENCHMARK(BM_AnalysisPageRefreshAfterTap)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    // The application style sheet polishes every widget, as in the running program.
    theme::apply(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
