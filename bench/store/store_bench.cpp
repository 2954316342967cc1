// One tap stored into a session of 150 steps x 50 cycles, including the re-run
// of the steps live query, against a raw SQLite UPDATE of the same row.
#include "store/database.h"
#include "store/paths.h"
#include "store/queries.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace taktora;

namespace {

constexpr int kSteps = 150;
constexpr int kCycles = 50;

// One database, set of step ids and live query for the whole program; the database is opened
// without preferences.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("bench.sqlite")));
    Id sessionId = 0;
    std::vector<Id> stepIds;
    std::unique_ptr<LiveQuery<StepList>> steps;

    Fixture() {
        sessionId = createSession(*db, {QStringLiteral("Benchmark"), QStringLiteral("2026-12-16"), {}, {}});
        db->transaction({"steps", "auditLog"}, [&] {
            for (int i = 0; i < kSteps; ++i) {
                MeasurementList list;
                for (int c = 0; c < kCycles; ++c)
                    list.push_back(Measurement{0, 1000.0 + i + c, 1000.0 + i + c});
                // Rows go in through insert as JSON documents, one per step, and their ids are
                // kept in step order for the benchmarks to index.
                stepIds.push_back(db->insert("steps", Json{{"sessionId", sessionId},
                                                           {"nr", i},
                                                           {"name", "Step " + std::to_string(i)},
                                                           {"measurements", measurementListToJson(list)},
                                                           {"previousRecordings", Json::array()}}));
            }
        });
        // Created after the 150 rows exist and kept for the fixture's life.
        steps = watchSteps(*db, sessionId);
    }
};

Fixture& fixture() {
    // Built on the first call and shared, so writes of one benchmark remain in the rows the later
    // ones read.
    static Fixture f;
    return f;
}

void BM_TapStoredWithLiveQuery(benchmark::State& state) {
    Fixture& f = fixture();
    int n = 0;
    for (auto _ : state) {
        // The taps walk all 150 steps before moving to the next cycle: n = 151 is step 1, cycle 1;
        // after 7,500 taps the cycle index wraps to 0.
        const Id step = f.stepIds[size_t(n % kSteps)];
        // The value cycles through 1234 to 1330 ms so consecutive taps write different times.
        const double ms = 1234.0 + n % 97;
        setMeasurement(*f.db, step, (n / kSteps) % kCycles, Measurement{0, ms, ms});
        QCoreApplication::processEvents(); // the live query re-runs here
        // Reading the result ties the timing to the query's new rows.
        benchmark::DoNotOptimize(f.steps->result().size());
        ++n;
    }
}
BENCHMARK(BM_TapStoredWithLiveQuery)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_TapStoredOnly(benchmark::State& state) {
    Fixture& f = fixture();
    int n = 0;
    for (auto _ : state) {
        const Id step = f.stepIds[size_t(n % kSteps)];
        const double ms = 1234.0 + n % 97;
        setMeasurement(*f.db, step, (n / kSteps) % kCycles, Measurement{0, ms, ms});
        ++n;
    }
    // Outside the loop: lets any re-run the taps queued happen untimed, before the next benchmark.
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TapStoredOnly)->Unit(benchmark::kMicrosecond);

void BM_LiveQueryRerun(benchmark::State& state) {
    Fixture& f = fixture();
    int n = 0;
    for (auto _ : state) {
        // Only a change note for one step, no write, so processEvents times the query re-run with
        // little store work.
        f.db->transaction({"steps"}, [&] { f.db->noteChange("steps", f.stepIds[size_t(n++ % kSteps)]); });
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LiveQueryRerun)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteUpdate(benchmark::State& state) {
    Fixture& f = fixture();
    const Id step = f.stepIds[0];
    // The step's stored document without its id key, as the id is kept in its own column; the same
    // text is written back each iteration.
    const std::string doc = [&] {
        Json d = *f.db->get("steps", step);
        d.erase("id");
        return d.dump();
    }();
    // statement returns a reference to a prepared statement that stays usable across iterations;
    // each run needs reset before new binds.
    auto& update = f.db->statement("UPDATE \"steps\" SET doc = ?2 WHERE \"id\" = ?1");
    for (auto _ : state) {
        update.reset();
        update.bind(1, step).bind(2, doc);
        update.run();
    }
}
BENCHMARK(BM_RawSqliteUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same SQL work as a tap, written by hand: the step row and one audit row in one commit.
void BM_RawUpdateAndAuditInsert(benchmark::State& state) {
    Fixture& f = fixture();
    const Id step = f.stepIds[1];
    const std::string doc = [&] {
        Json d = *f.db->get("steps", step);
        d.erase("id");
        return d.dump();
    }();
    // A fixed audit entry, inserted unchanged every iteration.
    const std::string entry =
        R"({"entityType":"step","entityId":2,"action":"update","after":{"measurementIndex":3,"measurement":)"
        R"({"startMs":0,"endMs":1234,"deltaMs":1234}},"timestamp":1765870000000})";
    // BEGIN and COMMIT by hand make both writes one commit, as a tap's transaction does.
    auto& begin = f.db->statement("BEGIN");
    auto& update = f.db->statement("UPDATE \"steps\" SET doc = ?2 WHERE \"id\" = ?1");
    auto& insert = f.db->statement("INSERT INTO \"auditLog\" (doc) VALUES (?1)");
    auto& commit = f.db->statement("COMMIT");
    for (auto _ : state) {
        begin.reset();
        begin.run();
        update.reset();
        update.bind(1, step).bind(2, doc);
        update.run();
        insert.reset();
        insert.bind(1, entry);
        insert.run();
        commit.reset();
        commit.run();
    }
}
BENCHMARK(BM_RawUpdateAndAuditInsert)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the medians so that the ratio can be printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        // The console output is still printed.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    paths::applyIdentity();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // operator[] gives 0 for a missing name, e.g. when a filter skipped that benchmark, and the >
    // 0 checks then skip the line.
    const double tap = reporter.medians["BM_TapStoredWithLiveQuery"];
    const double raw = reporter.medians["BM_RawSqliteUpdate"];
    const double rawWithAudit = reporter.medians["BM_RawUpdateAndAuditInsert"];
    // Ratio example: a 300 us tap against a 150 us UPDATE prints 2.00, at the goal's limit.
    if (tap > 0 && raw > 0)
        std::printf("\nmedian tap with live query: %.1f us, raw UPDATE: %.1f us, ratio %.2f (goal <= 2, tap "
                    "< 1000 us)\n",
                    tap, raw, tap / raw);
    if (tap > 0 && rawWithAudit > 0)
        std::printf("raw UPDATE + audit INSERT in one commit: %.1f us, ratio %.2f\n", rawWithAudit,
                    tap / rawWithAudit);
    benchmark::Shutdown();
    return 0;
}
