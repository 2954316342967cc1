// The home page's dashboard over a store of 10,000 recordings whose newest has
// 150 steps × 50 cycles, 365 reflections and one calculator snapshot. Goals: content ready from scratch under
// 200 ms; the refresh after a tap in another recording, and after one in the newest, under 16 ms (one frame).
#include "../support/dashboard_store.h"
#include "analysis/dashboard_inputs.h"
#include "analysis/dashboard_kpis.h"
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_tables.h"
#include "store/paths.h"
#include "store/step_ops.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QStandardPaths>

using namespace taktora;

namespace {

const analysis::TextLookup kKeys = [](const QString& key) { return key; };

// Everything the dashboard draws: figures, KPI rows and every table template.
int drawAll(const analysis::DashboardData& data) {
    int cells = 0;
    for (const auto& row : analysis::kpiTableRows(data.figures, analysis::dashboardKpiKeys()))
        cells += int(row.text.size() > 0);
    for (const auto& t : analysis::tableTemplates())
        for (const auto& row : analysis::tableContent(t.key, data, kKeys).rows)
            cells += int(row.cells.size());
    return cells;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void BM_DashboardFromScratch(benchmark::State& state) {
    bench::DashboardStore& s = bench::dashboardStore();
    for (auto _ : state) {
        analysis::DashboardInputs inputs(*s.db);
        benchmark::DoNotOptimize(drawAll(inputs.data()));
    }
    state.SetLabel("10,000 recordings, newest 150 steps x 50 cycles, 365 reflections");
}
BENCHMARK(BM_DashboardFromScratch)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterTapInAnotherRecording(benchmark::State& state) {
    bench::DashboardStore& s = bench::dashboardStore();
    analysis::DashboardInputs inputs(*s.db);
    int cycle = 0;
    for (auto _ : state) {
        const double d = 900.0 + (cycle++ % 100);
        setMeasurement(*s.db, s.olderStep, 2, Measurement{0, d, d});
        settle();
        benchmark::DoNotOptimize(inputs.data().figures.totalMs);
    }
    state.SetLabel("tap stored and announced; 10,000 recordings, newest 150 x 50");
}
BENCHMARK(BM_RefreshAfterTapInAnotherRecording)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterTapInNewest(benchmark::State& state) {
    bench::DashboardStore& s = bench::dashboardStore();
    analysis::DashboardInputs inputs(*s.db);
    int cycle = 0;
    for (auto _ : state) {
        const double d = 900.0 + (cycle++ % 100);
        setMeasurement(*s.db, s.newestSteps[size_t(cycle % 150)], 10, Measurement{0, d, d});
        settle();
        benchmark::DoNotOptimize(drawAll(inputs.data()));
    }
    state.SetLabel("tap, figures and all tables again; newest 150 x 50");
}
BENCHMARK(BM_RefreshAfterTapInNewest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    paths::applyIdentity();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
