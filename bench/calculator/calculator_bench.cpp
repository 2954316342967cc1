// The calculator screen recomputes its figures on every change of the state;
// with a linked recording the target KPI list also measures the recording.
// The largest recording a view allows: 150 steps × 50 cycles, here with five
// archived recordings of the same size.
#include "../support/large_session.h"
#include "calculator/calc_formulas.h"
#include "calculator/linked_recording.h"
#include "calculator/measured_kpis.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace taktora;
using namespace taktora::calc;

using bench::kCycles;

// A rare missed tap, so complete cycles remain.
const std::vector<Step>& largeRecording() {
    static const std::vector<Step> steps = bench::largeSession({5, 0.002, 11});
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
