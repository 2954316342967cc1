// A value stream map of 200 blocks and 250 edges: opening it, one frame of a
// drag (pointer move, card and arrows placed, the canvas painted), the end of
// a drag (stored, read back, canvas refreshed) and the summary figures.
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"
#include "workflow/block_types.h"
#include "workflow/timeline.h"
#include "workflow/ui/block_card_item.h"
#include "workflow/ui/flow_canvas.h"
#include "workflow/ui/workflow_page.h"
#include "workflow/workflow_document.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;
using namespace taktora::workflow;

namespace {

constexpr int kBlocks = 200;
constexpr int kEdges = 250;

// Member order matters: prefs needs the folder, the database takes prefs, and services holds
// references to the members above it.
struct Fixture {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
    Id workflow = 0;

    Fixture() {
        workflow =
            createWorkflow(*db, {QStringLiteral("Bench map"), QStringLiteral("200 blocks, 250 edges")});
        std::vector<Id> ids;
        const auto& types = blockTypes();
        for (int i = 0; i < kBlocks; ++i) {
            FlowBlock b;
            b.workflowId = workflow;
            // Types repeat in the order blockTypes lists them.
            b.type = types[size_t(i) % types.size()].key;
            b.name = QStringLiteral("Block %1").arg(i + 1);
            b.sortOrder = i;
            // Optional fields fall on overlapping subsets: block 6 gets a 36 s cycle time and a
            // 660 s estimate, block 0 gets every field.
            if (i % 2 == 0)
                b.cycleTimeSec = 30 + i;
            if (i % 3 == 0)
                b.estimatedTimeSec = 600 + 10 * i;
            if (i % 5 == 0)
                b.mudaTypes = {QStringLiteral("waiting"), QStringLiteral("transport")};
            if (i % 7 == 0)
                b.availabilityPct = 90;
            ids.push_back(createBlock(*db, b));
        }
        // The chain, and 51 edges that skip ahead.
        for (int i = 0; i + 1 < kBlocks; ++i)
            createEdge(*db, {0, workflow, ids[size_t(i)], ids[size_t(i) + 1], std::nullopt, 0});
        // 250 - 199 = 51 skip edges, from block 3i to 3i + 5; the last, i = 50, joins blocks 150
        // and 155.
        for (int i = 0; i < kEdges - (kBlocks - 1); ++i)
            createEdge(*db, {0, workflow, ids[size_t(i * 3)], ids[size_t(i * 3 + 5)],
                             QStringLiteral("push %1").arg(i), 0});
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ms is taken by value and sorted here; median sorts its own copy again.
void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = median(ms);
    // Index size * 95 / 100: with 20 times that is 19, the maximum; with 500 it is 475.
    state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
}

// The open workflow in a scrolling page as the analysis page hosts it.
struct Shown {
    // The scroll area owns the page once setWidget is called, so both go when Shown is destroyed.
    QScrollArea scroll;
    WorkflowPage* page = nullptr;
    Shown(Fixture& f) {
        scroll.setWidgetResizable(true);
        page = new WorkflowPage(f.services, *f.db, f.workflow);
        scroll.setWidget(page);
        scroll.resize(1280, 800);
        scroll.show();
        // Runs the show and layout events so the canvas is in place before anything is measured or
        // sent.
        QApplication::processEvents();
    }
};

void send(FlowCanvas* canvas, QEvent::Type type, const QPointF& scenePos, Qt::MouseButton button,
          Qt::MouseButtons held) {
    // Scene point to viewport point, then to screen for the global position; the event goes
    // synchronously to the viewport, which receives a view's mouse input.
    const QPointF local = canvas->mapFromScene(scenePos);
    QMouseEvent event(type, local, canvas->viewport()->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &event);
}

void BM_OpenMap_200Blocks_250Edges(benchmark::State& state) {
    Fixture f;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            Shown shown(f);
            // repaint paints at once instead of queuing, so the paint falls inside the timed span.
            shown.page->canvas()->viewport()->repaint();
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            times.push_back(spent.count());
            state.SetIterationTime(spent.count() / 1000);
        }
        // Events left after the page is destroyed run here, untimed.
        QApplication::processEvents();
    }
    report(state, times);
}
// A fixed 20 iterations with manual time, so the library reports the SetIterationTime figures.
BENCHMARK(BM_OpenMap_200Blocks_250Edges)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// One pointer move of a drag with the card's arrows re-placed and the changed
// part of the canvas painted.
void BM_DragFrame_200Blocks_250Edges(benchmark::State& state) {
    Fixture f;
    Shown shown(f);
    FlowCanvas* canvas = shown.page->canvas();
    // A block in view with five arrows: the chain and the skips.
    const Id dragged = shown.page->document().blocks()[15].id;
    const QPointF start = canvas->card(dragged)->pos();
    // Scrolls the card into the viewport so the press lands on it; the next line handles the
    // resulting events before pressing.
    canvas->ensureVisible(canvas->card(dragged));
    QApplication::processEvents();
    // One press before the loop: each iteration only moves, and the release comes after the loop,
    // untimed.
    send(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        // A wobble within 40 px across and 30 px down of the start; the sine and cosine periods
        // differ, so the pointer keeps landing on new points. Step 0 gives (0, 30).
        const QPointF at = start + QPointF(40 * std::sin(step / 10.0), 30 * std::cos(step / 7.0));
        ++step;
        const auto begin = std::chrono::steady_clock::now();
        send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        // The canvas paint the move caused runs here, inside the timing.
        QApplication::processEvents();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
        times.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
    }
    send(canvas, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    report(state, times);
}
BENCHMARK(BM_DragFrame_200Blocks_250Edges)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

// Releasing the card: Move block stored, the blocks read back, every card's
// content compared and the arrows re-placed.
void BM_DragEnd_200Blocks_250Edges(benchmark::State& state) {
    Fixture f;
    Shown shown(f);
    FlowCanvas* canvas = shown.page->canvas();
    const Id dragged = shown.page->document().blocks()[15].id;
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        // Read each time, as the previous release may have left the card elsewhere.
        const QPointF at = canvas->card(dragged)->pos();
        send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // 12 px right on odd steps and 12 px left on even ones, so each press is followed by a
        // real move.
        send(canvas, QEvent::MouseMove, at + QPointF(++step % 2 ? 12 : -12, 0), Qt::NoButton, Qt::LeftButton);
        // The clock starts after press and move, so only the release and its follow-up are timed.
        const auto begin = std::chrono::steady_clock::now();
        send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
        times.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
    }
    report(state, times);
}
BENCHMARK(BM_DragEnd_200Blocks_250Edges)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The timeline and summary figures of 200 blocks.
void BM_SummaryRecompute_200Blocks(benchmark::State& state) {
    Fixture f;
    // Read once before the loop, so only the computation is timed.
    const std::vector<FlowBlock> blocks = readBlocks(*f.db, f.workflow);
    for (auto _ : state) {
        const Timeline t = computeTimeline(blocks);
        const WorkflowSummary s = summarize(blocks);
        benchmark::DoNotOptimize(t.valueRatioPct);
        benchmark::DoNotOptimize(s.totalCycleSec);
    }
}
BENCHMARK(BM_SummaryRecompute_200Blocks)->Unit(benchmark::kMicrosecond);

// The list's summaries as its live query recomputes them after a block write:
// every block read from the store and summed per workflow.
void BM_SummaryQuery_200Blocks(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Here the read is inside the loop, so the figure holds reading all blocks and summing
        // them.
        const auto summaries = summarizeByWorkflow(readAllBlocks(*f.db));
        benchmark::DoNotOptimize(summaries.size());
    }
}
BENCHMARK(BM_SummaryQuery_200Blocks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller set a platform; it must be in place before QApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    // English text, so labels and their widths match between runs.
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
