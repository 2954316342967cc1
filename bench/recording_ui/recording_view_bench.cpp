// A tap's whole path on the recording view: recorder -> stored measurement ->
// live query -> step rows, cycle results and summary table refreshed.
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/summary_table.h"
#include "store/database.h"
#include "store/json.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/queries.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QApplication>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

constexpr int kSteps = 150;
constexpr int kCycles = 50;

// The members are initialised in declaration order. The temporary folder comes first because the
// preferences file and the database live inside it, and the services come after everything they
// refer to. The tap benchmark's view takes its clock from now.
struct Fixture {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
    Id session = 0;
    double now = 1e6;

    // 150 steps; `timed` cycles of times in the current recording, `archived` in one archive.
    void seed(int timed, int archived) {
        // Each call creates a new session and overwrites session with its id, which the view and
        // the queries below use.
        session =
            createSession(*db, NewSession{QStringLiteral("Bench"), QStringLiteral("2024-01-01"), {}, {}});
        for (int s = 0; s < kSteps; ++s) {
            const Id id = addStep(*db, session, s, QStringLiteral("Step %1").arg(s + 1));
            auto list = [&](int cycles) {
                MeasurementList m;
                for (int c = 0; c < cycles; ++c) {
                    // Times start at 1000 and grow by 37 per step and 11 per cycle. For example,
                    // step 2, cycle 3 gives 1000 + 74 + 33 = 1107. The second and third fields of
                    // each Measurement get the same value.
                    const double d = 1000 + 37 * s + 11 * c;
                    m.push_back(Measurement{0, d, d});
                }
                return measurementListToJson(m);
            };
            // With no timed cycles, the current recording gets emptySlots(5) rather than a list of
            // times. The archive key is set only when archived is above zero.
            Json changes = Json{{"measurements", timed > 0 ? list(timed) : emptySlots(5)}};
            if (archived > 0)
                changes["previousRecordings"] = Json::array({list(archived)});
            updateStep(*db, id, changes);
        }
    }
};

// Takes v by value, so the caller's order is untouched. With an even count it returns the upper of
// the two middle values: 4 values give v[2]. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = median(ms);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // The index rounds down: 1500 times give sorted[1425], and 300 give sorted[285].
    state.counters["p95_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
}

// Real taps through the recorder on a running recording: the 50 stored cycles
// of 150 steps went to the archive on "GO", the new recording grows tap by tap.
void BM_RecorderTapToRefreshedView(benchmark::State& state) {
    Fixture f;
    f.seed(kCycles, 0);
    f.services.recordingCursor().setTotalCycles(3);
    QScrollArea page;
    page.setWidgetResizable(true);
    auto* view = new RecordingView(f.services, *f.db, f.session);
    // The view reads time from f.now, which each iteration advances by 1234 before tapping. Every
    // tap therefore sees the same interval, whatever the wall clock does.
    view->setClock([&f] { return f.now; });
    page.setWidget(view);
    page.resize(1280, 800);
    page.show();
    QApplication::processEvents();
    // GO and the events it queues run before the loop, so moving the stored cycles to the archive
    // is not timed.
    view->recorderPanel()->pressGo();
    QApplication::processEvents();

    std::vector<double> times;
    for (auto _ : state) {
        f.now += 1234;
        // Only the tap and the events it triggers are timed. With UseManualTime, the benchmark
        // reports these times (converted from ms to seconds for SetIterationTime) instead of the
        // loop's own time.
        const auto start = std::chrono::steady_clock::now();
        view->recorderPanel()->tap();
        QApplication::processEvents();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        times.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
    }
    report(state, times);
    // Checked after the loop: if the recorder stopped, the later taps were not taps on a running
    // recording.
    if (!view->recorderPanel()->recorder().isRecording())
        state.SkipWithError("the recorder stopped");
}
BENCHMARK(BM_RecorderTapToRefreshedView)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMillisecond);

// A time replaced in a full 150 x 50 current recording with an archive of the
// same size: the summary table shows the full recording and all-recordings figures.
void BM_StepDoneOnFullSession(benchmark::State& state) {
    Fixture f;
    f.seed(kCycles, kCycles);
    f.services.recordingCursor().setTotalCycles(kCycles);
    // The cursor sits on the last cycle, the one in which each stepDone below replaces a time.
    f.services.recordingCursor().setCurrentCycle(kCycles - 1);
    QScrollArea page;
    page.setWidgetResizable(true);
    auto* view = new RecordingView(f.services, *f.db, f.session);
    page.setWidget(view);
    page.resize(1280, 800);
    page.show();
    QApplication::processEvents();

    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Emits the panel's signal directly, bypassing the recorder. step wraps through 0 to 149,
        // so each iteration changes a different step's time to 900 + step.
        Q_EMIT view->recorderPanel()->stepDone(kCycles - 1, step, 900 + step);
        QApplication::processEvents();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        times.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
        step = (step + 1) % kSteps;
    }
    report(state, times);
    benchmark::DoNotOptimize(view->summaryTable()->figures().displayed.averageCycleMs);
}
BENCHMARK(BM_StepDoneOnFullSession)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The raw store figure of the same session, measured in the same run for
// comparison: one bare UPDATE of a step row, no audit, no live query, no widgets.
void BM_RawStoreUpdateSameSession(benchmark::State& state) {
    Fixture f;
    f.seed(kCycles, 0);
    // Takes the session's first stored step and its document without the id, so every iteration
    // writes the same JSON back to the same row.
    const Id step = f.db->where("steps", "sessionId", Json(f.session)).front().at("id").get<Id>();
    const std::string doc = [&] {
        Json d = *f.db->get("steps", step);
        d.erase("id");
        return d.dump();
    }();
    // The statement is fetched once. Each iteration resets it and binds both parameters again
    // before running it, so only the update itself is timed.
    auto& update = f.db->statement("UPDATE \"steps\" SET doc = ?2 WHERE \"id\" = ?1");
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        update.reset();
        update.bind(1, step).bind(2, doc);
        update.run();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        times.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
    }
    report(state, times);
}
BENCHMARK(BM_RawStoreUpdateSameSession)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Uses Qt's offscreen platform unless one is already set, so the widgets can be shown without
    // a display.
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
