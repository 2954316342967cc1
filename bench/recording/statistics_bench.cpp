// The summary table recomputes everything on every stored tap; these show the
// cost for the largest session a view allows: 150 steps × 50 cycles, with
// three archived recordings of the same size.
#include "recording/duration_format.h"
#include "recording/number_format.h"
#include "recording/statistics.h"
#include "recording/summary_figures.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace taktora;

constexpr int kSteps = 150;
constexpr int kCycles = 50;
constexpr int kArchives = 3;

MeasurementList randomRecording(std::mt19937& rng) {
    std::uniform_real_distribution<double> duration(300.0, 90000.0);
    std::bernoulli_distribution gap(0.05);
    MeasurementList list;
    for (int c = 0; c < kCycles; ++c) {
        if (gap(rng)) {
            list.push_back(std::nullopt);
        } else {
            const double d = duration(rng);
            list.push_back(Measurement{0, d, d});
        }
    }
    return list;
}

const std::vector<Step>& largeSession() {
    static const std::vector<Step> steps = [] {
        std::mt19937 rng(7);
        std::vector<Step> out;
        for (int s = 0; s < kSteps; ++s) {
            Step step;
            step.id = s + 1;
            step.nr = s;
            step.name = QStringLiteral("Step %1").arg(s + 1);
            for (int a = 0; a < kArchives; ++a)
                step.previousRecordings.push_back(randomRecording(rng));
            step.measurements = randomRecording(rng);
            out.push_back(std::move(step));
        }
        return out;
    }();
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
