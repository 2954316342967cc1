// The home page's dashboard over a store of 10,000 recordings whose newest has
// 150 steps × 50 cycles, 365 reflections and one calculator snapshot. Goals: content ready from scratch under
// 200 ms; the refresh after a tap in another recording, and after one in the newest, under 16 ms (one frame).
#include "../support/large_session.h"
#include "analysis/dashboard_inputs.h"
#include "analysis/dashboard_kpis.h"
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_tables.h"
#include "calculator/calc_snapshots.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/reflection_ops.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

constexpr int kRecordings = 10'000;
constexpr int kStepsPerOlder = 3;
constexpr int kCyclesPerOlder = 5;
constexpr int kReflections = 365;

struct Store {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Id newest = 0;
    std::vector<Id> newestSteps;
    Id olderStep = 0;
};

bench::LargeSessionShape newestShape() {
    bench::LargeSessionShape shape;
    shape.archives = 0;
    shape.gapChance = 0.02;
    return shape;
}

// Older recordings of 3 steps × 5 cycles, created one second apart, then the
// newest with 150 steps × 50 cycles.
Store& store() {
    static Store s = [] {
        Store st;
        st.db = Database::open(st.dir.filePath(QStringLiteral("kata-db.sqlite")));
        std::int64_t clock = 1'700'000'000'000;
        setWallClockForTesting([&clock] { return clock; });
        Database& db = *st.db;
        db.transaction({"sessions", "steps", "auditLog"}, [&] {
            for (int i = 0; i < kRecordings - 1; ++i) {
                clock += 1000;
                const Id id = createSession(
                    db, NewSession{
                            QStringLiteral("Montage %1").arg(i + 1), QStringLiteral("2026-01-05"), {}, {}});
                for (int n = 0; n < kStepsPerOlder; ++n) {
                    const Id step = addStep(db, id, n, QStringLiteral("Schritt %1").arg(n + 1));
                    MeasurementList times;
                    for (int c = 0; c < kCyclesPerOlder; ++c)
                        times.push_back(Measurement{0, 1000.0 + c, 1000.0 + c});
                    setStepTimes(db, step, times);
                    st.olderStep = step;
                }
            }
            clock += 1000;
            st.newest = createSession(db, NewSession{QStringLiteral("Endmontage"),
                                                     QStringLiteral("2026-02-01"),
                                                     QStringLiteral("Anna Berger"),
                                                     {}});
            for (const Step& s : bench::largeSession(newestShape())) {
                const Id step = addStep(db, st.newest, s.nr, s.name);
                setStepTimes(db, step, s.measurements);
                st.newestSteps.push_back(step);
            }
        });
        // A year of daily coaching rounds and one saved calculator scenario.
        for (int d = 0; d < kReflections; ++d) {
            Reflection r;
            r.date = QDate(2025, 1, 1).addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
            r.targetState = QStringLiteral("Zykluszeit unter 60 s");
            r.learnings =
                d % 3 == 0 ? QString() : QStringLiteral("Materialbereitstellung verkürzt die Suchzeit");
            saveReflection(db, r);
        }
        calc::insertSnapshot(db, QStringLiteral("Ist-Stand"), calc::demoState());
        setWallClockForTesting({});
        return st;
    }();
    return s;
}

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
    Store& s = store();
    for (auto _ : state) {
        analysis::DashboardInputs inputs(*s.db);
        benchmark::DoNotOptimize(drawAll(inputs.data()));
    }
    state.SetLabel("10,000 recordings, newest 150 steps x 50 cycles, 365 reflections");
}
BENCHMARK(BM_DashboardFromScratch)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterTapInAnotherRecording(benchmark::State& state) {
    Store& s = store();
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
    Store& s = store();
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
