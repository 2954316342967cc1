// Restore of a generated backup of 10,000 sessions of 10 steps x 20 cycles
// (110,000 records, about 200 MB as the program writes it): records per
// second and the process's peak memory; reading, checking and storing overlap. Import of a session file of
// 3,000 of those sessions (under the import's size limit). The files are generated as text, so the
// generator's own memory stays far below the reader's.
#include "exchange/backup_format.h"
#include "exchange/file_checks.h"
#include "exchange/session_file.h"
#include "store/database.h"
#include "store/paths.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <sys/resource.h>

using namespace taktora;
using namespace taktora::exchange;

namespace {

constexpr int kSessions = 10'000;
constexpr int kImportSessions = 3'000;
constexpr int kStepsPerSession = 10;
constexpr int kCycles = 20;

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Times as the recording view writes them: start 0, end = delta.
void appendRecording(std::string& out, int seed, const char* indent) {
    out += "[\n";
    for (int c = 0; c < kCycles; ++c) {
        const std::string delta = std::to_string(800 + (seed * 37 + c * 101) % 4000);
        out += indent;
        out += "  {\n";
        out += indent;
        out += "    \"startMs\": 0,\n";
        out += indent;
        out += "    \"endMs\": " + delta + ",\n";
        out += indent;
        out += "    \"deltaMs\": " + delta + "\n";
        out += indent;
        out += c + 1 < kCycles ? "  },\n" : "  }\n";
    }
    out += indent;
    out += "]";
}

// Writes the backup as the program would: two-space indentation, records in key order.
QString writeGeneratedBackup(const QTemporaryDir& dir, int sessions, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    std::string out =
        "{\n  \"version\": 2,\n  \"exportedAt\": \"2026-03-04T09:15:02.481Z\",\n  \"sessions\": [\n";
    for (int s = 1; s <= sessions; ++s) {
        out += "    {\n      \"id\": " + std::to_string(s) + ",\n      \"prozess\": \"Prozess " +
               std::to_string(s) +
               "\",\n      \"aufnahmedatum\": \"2026-03-04\",\n      \"mitarbeiter\": \"Kim\",\n"
               "      \"coach\": \"Lu\",\n      \"createdAt\": 1772615702481,\n      \"updatedAt\": "
               "1772615702481\n    }";
        out += s < sessions ? ",\n" : "\n";
    }
    out += "  ],\n  \"steps\": [\n";
    file.write(out.data(), qint64(out.size()));
    for (int s = 1; s <= sessions; ++s) {
        out.clear();
        for (int n = 0; n < kStepsPerSession; ++n) {
            const int id = (s - 1) * kStepsPerSession + n + 1;
            out += "    {\n      \"id\": " + std::to_string(id) +
                   ",\n      \"sessionId\": " + std::to_string(s) + ",\n      \"nr\": " + std::to_string(n) +
                   ",\n      \"name\": \"Schritt " + std::to_string(n + 1) + "\",\n      \"measurements\": ";
            appendRecording(out, id, "      ");
            out += ",\n      \"previousRecordings\": []\n    }";
            out += (s < sessions || n + 1 < kStepsPerSession) ? ",\n" : "\n";
        }
        file.write(out.data(), qint64(out.size()));
    }
    out = "  ],\n";
    for (const char* table :
         {"calcSnapshots", "auditLog", "stepTemplates", "mudaTags", "reflections", "feedback", "sessionNotes",
          "chartConfigs", "workflows", "flowBlocks", "flowEdges"})
        out += std::string("  \"") + table + "\": []" + (std::string(table) == "flowEdges" ? "\n" : ",\n");
    out += "}";
    file.write(out.data(), qint64(out.size()));
    return path;
}

struct Generated {
    QTemporaryDir dir;
    QString path = writeGeneratedBackup(dir, kSessions, "generated-backup.json");
    qint64 bytes = QFile(path).size();
    QString importPath = writeGeneratedBackup(dir, kImportSessions, "generated-session-file.json");
    qint64 importBytes = QFile(importPath).size();
};

Generated& generated() {
    static Generated g;
    return g;
}

constexpr double kRecords = double(kSessions) * (1 + kStepsPerSession);

void BM_RestoreGeneratedBackup(benchmark::State& state) {
    Generated& g = generated();
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("bench.sqlite")));
    int progressCalls = 0;
    for (auto _ : state) {
        const ReadSummary counts = restoreBackupFile(*db, g.path, [&](int, int) { ++progressCalls; });
        benchmark::DoNotOptimize(counts);
    }
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["measurements/s"] = benchmark::Counter(double(kSessions) * kStepsPerSession * kCycles,
                                                          benchmark::Counter::kIsIterationInvariantRate);
    state.counters["fileMB"] = double(g.bytes) / (1024.0 * 1024.0);
    state.counters["peakRssMB"] = peakRssMb();
    state.counters["progressCalls"] = double(progressCalls) / double(state.iterations());
}
BENCHMARK(BM_RestoreGeneratedBackup)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// Import of 3,000 sessions (33,000 records, about 60 MB): every record under a new id.
void BM_ImportGeneratedSessionFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto db = Database::open(dir.filePath(QStringLiteral("bench.sqlite")));
        state.ResumeTiming();
        benchmark::DoNotOptimize(importSessionFile(*db, generated().importPath));
    }
    state.counters["records/s"] = benchmark::Counter(double(kImportSessions) * (1 + kStepsPerSession),
                                                     benchmark::Counter::kIsIterationInvariantRate);
    state.counters["fileMB"] = double(generated().importBytes) / (1024.0 * 1024.0);
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_ImportGeneratedSessionFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    paths::applyIdentity();
    benchmark::Initialize(&argc, argv);
    // The restore's peak is measured first, before the other runs raise the mark.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
