// Automatic save of the largest recording a view allows: 150 steps × 50
// cycles with 5 archived recordings per step (about 45,000 measurements,
// about 5.4 MB as the file is written). Measured: the part on the interface
// thread (reading the session's stored documents as text), the part on the
// worker (parsing, building, serialising and writing through a temporary
// file), and the cost
// of one tap (a measurement stored) without automatic saving and with a save
// of the same session pending.
#include "../support/large_session.h"
#include "exchange/autosave_file.h"
#include "exchange/autosave_service.h"
#include "exchange/save_file.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

constexpr int kArchives = 5;

struct LargeStore {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Id sessionId = 0;
    std::vector<Id> stepIds;

    LargeStore() {
        sessionId =
            createSession(*db, {QStringLiteral("Montage groß"), QStringLiteral("2026-03-04"), {}, {}});
        bench::LargeSessionShape shape;
        shape.archives = kArchives;
        for (const Step& s : bench::largeSession(shape)) {
            const Id id = addStep(*db, sessionId, s.nr, s.name);
            setStepTimes(*db, id, s.measurements, s.previousRecordings);
            stepIds.push_back(id);
        }
    }
};

LargeStore& store() {
    static LargeStore s;
    return s;
}

void BM_AutosaveReadOnInterfaceThread(benchmark::State& state) {
    LargeStore& s = store();
    for (auto _ : state)
        benchmark::DoNotOptimize(exchange::readAutosaveSnapshot(*s.db, s.sessionId, 1'700'000'000'000));
    state.SetLabel("150 steps x 50 cycles, 5 archives; interface thread");
}
BENCHMARK(BM_AutosaveReadOnInterfaceThread)->Unit(benchmark::kMillisecond);

void BM_AutosaveBuildAndWriteOnWorker(benchmark::State& state) {
    LargeStore& s = store();
    const auto snapshot = exchange::readAutosaveSnapshot(*s.db, s.sessionId, 1'700'000'000'000);
    QTemporaryDir folder;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray data = exchange::jsonFileBytes(exchange::autosaveContent(*snapshot));
        bytes = data.size();
        const auto result =
            exchange::writeAutosaveFile(folder.path(), exchange::autosaveFileName(s.sessionId), data);
        benchmark::DoNotOptimize(result);
    }
    state.counters["fileMB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetLabel("150 steps x 50 cycles, 5 archives; worker thread");
}
BENCHMARK(BM_AutosaveBuildAndWriteOnWorker)->Unit(benchmark::kMillisecond);

// One tap: a measurement stored in a step of the large session.
void tapLoop(benchmark::State& state, LargeStore& s) {
    int i = 0;
    for (auto _ : state) {
        const Id step = s.stepIds[size_t(i % int(s.stepIds.size()))];
        const double ms = 1000.0 + i % 97;
        setMeasurement(*s.db, step, (i / int(s.stepIds.size())) % bench::kCycles, Measurement{0, ms, ms});
        ++i;
    }
}

void BM_TapWithoutAutosave(benchmark::State& state) {
    tapLoop(state, store());
    state.SetLabel("150 steps x 50 cycles, 5 archives");
}
BENCHMARK(BM_TapWithoutAutosave)->Unit(benchmark::kMicrosecond);

void BM_TapWhileSavePending(benchmark::State& state) {
    LargeStore& s = store();
    QTemporaryDir folder;
    exchange::AutosaveService autosave(*s.db);
    autosave.watchStore();
    autosave.setTarget(s.sessionId, folder.path());
    // Every tap restarts the quiet period; the save never comes due inside the loop.
    tapLoop(state, s);
    state.SetLabel("150 steps x 50 cycles, 5 archives; quiet period running");
}
BENCHMARK(BM_TapWhileSavePending)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    paths::applyIdentity();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
