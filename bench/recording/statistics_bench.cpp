// The summary table recomputes everything on every stored tap; these show the
// cost for the largest session a view allows: 150 steps × 50 cycles, with
// three archived recordings of the same size.
#include "../support/large_session.h"
#include "recording/duration_format.h"
#include "recording/number_format.h"
#include "recording/statistics.h"
#include "recording/summary_figures.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace taktora;

using bench::kCycles;
using bench::kSteps;

const std::vector<Step>& largeSession() {
    static const std::vector<Step> steps = bench::largeSession();
    return steps;
}

void BM_StepStatsCurrent(benchmark::State& state) {
    const auto& steps = largeSession();
    for (auto _ : state) {
        for (const Step& step : steps)
            benchmark::DoNotOptimize(stepStats(step));
    }
}
BENCHMARK(BM_StepStatsCurrent);

void BM_CycleFiguresAllRecordings(benchmark::State& state) {
    const auto& steps = largeSession();
    for (auto _ : state)
        benchmark::DoNotOptimize(cycleFiguresAllRecordings(steps));
}
BENCHMARK(BM_CycleFiguresAllRecordings);

void BM_CycleTotalsAllCycles(benchmark::State& state) {
    const auto& steps = largeSession();
    for (auto _ : state) {
        for (int c = 0; c < kCycles; ++c)
            benchmark::DoNotOptimize(cycleTotalMs(steps, c));
    }
}
BENCHMARK(BM_CycleTotalsAllCycles);

void BM_SummaryFiguresCurrent(benchmark::State& state) {
    const auto& steps = largeSession();
    const CostSettings settings{52000.0, std::nullopt, 2.0, 37.5};
    for (auto _ : state)
        benchmark::DoNotOptimize(summaryFigures(steps, steps, kCycles, settings));
}
BENCHMARK(BM_SummaryFiguresCurrent);

// Showing an archive: the displayed steps are copies with the archive swapped in.
void BM_SummaryFiguresArchive(benchmark::State& state) {
    const auto& steps = largeSession();
    for (auto _ : state) {
        const auto shown = withRecording(steps, 1);
        benchmark::DoNotOptimize(summaryFigures(shown, steps, kCycles, {}));
    }
}
BENCHMARK(BM_SummaryFiguresArchive);

// The same without copies: the archive chosen by index.
void BM_SummaryFiguresArchiveByIndex(benchmark::State& state) {
    const auto& steps = largeSession();
    for (auto _ : state)
        benchmark::DoNotOptimize(summaryFigures(steps, 1, kCycles, {}));
}
BENCHMARK(BM_SummaryFiguresArchiveByIndex);

// Figures plus every text of the table: three visible cycle columns, the
// statistics, the totals row and the money boxes.
void BM_SummaryTableTexts(benchmark::State& state) {
    const auto& steps = largeSession();
    for (auto _ : state) {
        const SummaryFigures f = summaryFigures(steps, steps, kCycles, {});
        const int first = firstVisibleCycle(f.lastTimedCycle, kCycles);
        QStringList cells;
        cells.reserve(kSteps * 6 + 8);
        for (std::size_t s = 0; s < steps.size(); ++s) {
            for (int c = first; c < first + kSummaryVisibleCycles; ++c) {
                const auto& slot = steps[s].measurements[static_cast<std::size_t>(c)];
                cells << (slot ? formatSeconds(slot->deltaMs) : QStringLiteral("--"));
            }
            cells << formatSeconds(f.stepStats[s].avgMs) << formatSeconds(f.stepStats[s].minMs)
                  << formatSeconds(f.stepStats[s].maxMs);
        }
        for (int c = first; c < first + kSummaryVisibleCycles; ++c)
            cells << formatSeconds(f.cycleTotalsMs[static_cast<std::size_t>(c)]);
        cells << numbers::formatMoney(f.costPerCycle) << numbers::formatMoney(f.annualProcessCost)
              << numbers::formatMoney(f.savingsPerCycle) << numbers::formatMoney(f.savingsPerYear);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_SummaryTableTexts);

} // namespace

BENCHMARK_MAIN();
