// Undo and redo in the largest session a view allows: 150 steps × 50 cycles
// with 3 archived recordings each and a waste tag on every step. A delete
// and its undo move one whole step record, its tag and the numbers of the
// steps behind it, each in one transaction; a rename is one small update.
#include "../support/large_session.h"
#include "recording/recording_controller.h"
#include "recording/recording_cursor.h"
#include "store/database.h"
#include "store/muda_tag_ops.h"
#include "store/paths.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("bench.sqlite")));
    RecordingCursor cursor;
    Id sessionId = 0;
    std::unique_ptr<RecordingController> controller;

    Fixture() {
        sessionId = createSession(*db, {QStringLiteral("Benchmark"), QStringLiteral("2026-12-16"), {}, {}});
        for (Step s : bench::largeSession()) {
            s.id = 0;
            const Id id = addStep(*db, sessionId, s.nr, s.name);
            setStepTimes(*db, id, s.measurements, s.previousRecordings);
            addMudaTag(*db, sessionId, id, QStringLiteral("waiting"), QStringLiteral("Teile fehlen"));
        }
        controller = std::make_unique<RecordingController>(*db, sessionId, cursor);
        QCoreApplication::processEvents();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Deleting the first step renumbers all 149 others, and its undo numbers them back.
void BM_DeleteFirstStepThenUndo(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const Id first = f.controller->steps().front()->id;
        if (!f.controller->deleteStep(first) || !f.controller->undo())
            state.SkipWithError("delete or undo failed");
        QCoreApplication::processEvents(); // the live steps re-run here
        benchmark::DoNotOptimize(f.controller->steps().size());
    }
}
BENCHMARK(BM_DeleteFirstStepThenUndo)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_UndoThenRedoRename(benchmark::State& state) {
    Fixture& f = fixture();
    const Id step = f.controller->steps()[75]->id;
    f.controller->finishRename();
    f.controller->renameStep(step, QStringLiteral("Vormontage Gehäuse prüfen"));
    for (auto _ : state) {
        if (!f.controller->undo() || !f.controller->redo())
            state.SkipWithError("undo or redo failed");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.controller->steps().size());
    }
}
BENCHMARK(BM_UndoThenRedoRename)->Unit(benchmark::kMicrosecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
