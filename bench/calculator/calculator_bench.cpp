// The calculator screen recomputes its figures on every change of the state;
// with a linked recording the target KPI list also measures the recording.
// The largest recording a view allows: 150 steps × 50 cycles, here with five
// archived recordings of the same size.
#include "calculator/calc_formulas.h"
#include "calculator/linked_recording.h"
#include "calculator/measured_kpis.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace taktora;
using namespace taktora::calc;

constexpr int kSteps = 150;
constexpr int kCycles = 50;
constexpr int kArchives = 5;

MeasurementList randomRecording(std::mt19937& rng) {
    std::uniform_real_distribution<double> duration(300.0, 90000.0);
    std::bernoulli_distribution gap(0.002); // a rare missed tap, so complete cycles remain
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

const std::vector<Step>& largeRecording() {
    static const std::vector<Step> steps = [] {
        std::mt19937 rng(11);
        std::vector<Step> out;
        for (int s = 0; s < kSteps; ++s) {
            Step step;
            step.id = s + 1;
            step.nr = s;
            for (int a = 0; a < kArchives; ++a)
                step.previousRecordings.push_back(randomRecording(rng));
            step.measurements = randomRecording(rng);
            out.push_back(std::move(step));
        }
        return out;
    }();
    return steps;
}

CalcState linkedState() {
    CalcState s = demoState();
    s.linkedSessionId = 1;
    if (const auto imported = sessionToCondition(largeRecording()))
        s = withImportedCondition(s, *imported);
    return s;
}

void BM_ComputeConditionAndInvestment(benchmark::State& state) {
    const CalcState s = linkedState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeCondition(s.ist));
        benchmark::DoNotOptimize(computeCondition(s.ziel));
        benchmark::DoNotOptimize(computeInvestment(s));
    }
}
BENCHMARK(BM_ComputeConditionAndInvestment);

void BM_MeasuredKpis(benchmark::State& state) {
    const auto& steps = largeRecording();
    for (auto _ : state)
        benchmark::DoNotOptimize(measuredKpis(steps));
}
BENCHMARK(BM_MeasuredKpis)->Unit(benchmark::kMicrosecond);

// Everything one display of the screen derives from the state and the recording.
void BM_ScreenRecompute(benchmark::State& state) {
    const auto& steps = largeRecording();
    const CalcState s = linkedState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeCondition(s.ist));
        benchmark::DoNotOptimize(computeCondition(s.ziel));
        const LinkedSaving saving = linkedTimeSaving(steps, s);
        benchmark::DoNotOptimize(addTimeSavings(computeInvestment(s), saving.savingPerYear, s));
        benchmark::DoNotOptimize(measuredKpis(steps));
    }
}
BENCHMARK(BM_ScreenRecompute)->Unit(benchmark::kMicrosecond);

void BM_SessionToCondition(benchmark::State& state) {
    const auto& steps = largeRecording();
    for (auto _ : state)
        benchmark::DoNotOptimize(sessionToCondition(steps));
}
BENCHMARK(BM_SessionToCondition)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
