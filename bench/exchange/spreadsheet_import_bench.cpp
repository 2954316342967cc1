/*
 * Builds a workbook in memory from the recording sheet of a generated large session, then times
 * two stages of the spreadsheet import against it: preparing the import from the sheet's rows, and
 * applying one prepared import to a database in a temporary folder. The book and the prepared
 * import are made outside the timed loops, so each loop measures only its own stage.
 */
#include "../support/large_session.h"
#include "exchange/recording_sheet.h"
#include "exchange/spreadsheet_import.h"
#include "store/database.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

// The largest recording (150 steps × 50 cycles) read back from its sheet:
// building the import, and storing it in one transaction.
namespace {

using namespace taktora;

// Converts the exported sheet into the shape the importer reads. Each cell becomes its number if
// it has one, otherwise its text. A cell with neither becomes an empty optional, so every row
// keeps its column positions as exported.
exchange::SheetBook largeBook() {
    Session s;
    s.prozess = QStringLiteral("Montage Magnetventil Typ B4");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    s.targetTaktTimeSec = 60;
    // The header fields set on s give the sheet its process name, date and target takt time, and
    // the step rows come from bench::largeSession.
    const auto sheet = exchange::recordingSheet(s, bench::largeSession({0, 0.05, 7}), {});
    exchange::Sheet out{sheet.name, {}};
    for (const auto& row : sheet.rows) {
        exchange::SheetRow cells;
        for (const auto& cell : row) {
            if (cell.number)
                cells.push_back(exchange::SheetValue(*cell.number));
            else if (!cell.text.isEmpty())
                cells.push_back(exchange::SheetValue(cell.text));
            else
                cells.push_back(std::nullopt);
        }
        out.rows.push_back(std::move(cells));
    }
    return {{out}};
}

void BM_PrepareSpreadsheetImport_150Steps50Cycles(benchmark::State& state) {
    const exchange::SheetBook book = largeBook();
    for (auto _ : state) {
        const auto prepared = exchange::prepareSpreadsheet(book, QStringLiteral("b4.xlsx"), 0);
        benchmark::DoNotOptimize(prepared.steps.size());
    }
}
BENCHMARK(BM_PrepareSpreadsheetImport_150Steps50Cycles)->Unit(benchmark::kMillisecond);

void BM_ApplySpreadsheetImport_150Steps50Cycles(benchmark::State& state) {
    // Prepared once, so the loop times only the store. Each iteration applies the same prepared
    // import again to the one database opened before the loop.
    const auto prepared = exchange::prepareSpreadsheet(largeBook(), QStringLiteral("b4.xlsx"), 0);
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("bench.sqlite")));
    for (auto _ : state)
        benchmark::DoNotOptimize(exchange::applySpreadsheetImport(*db, prepared));
}
BENCHMARK(BM_ApplySpreadsheetImport_150Steps50Cycles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
