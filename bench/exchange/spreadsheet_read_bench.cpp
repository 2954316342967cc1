/*
 * Times reading the exported workbook and the CSV of the export session back into a SheetBook, and
 * the whole file import into a database. The read benchmarks parse bytes held in memory. The file
 * benchmark first writes the workbook to a temporary file, then each iteration reads, checks and
 * stores that file. With --save-workbook, main writes the workbook and exits before any benchmark
 * runs.
 */
#include "../support/large_session.h"
#include "exchange/csv_export.h"
#include "exchange/recording_sheet.h"
#include "exchange/spreadsheet_import.h"
#include "exchange/spreadsheet_import_reader.h"
#include "exchange/spreadsheet_reader.h"
#include "exchange/xlsx_export.h"
#include "store/database.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// Reading back the workbook of the largest recording (150 steps × 50 cycles).
// `--save-workbook PATH` writes that workbook and exits, for
// bench/exchange/openpyxl_read.py to read the same file (and openpyxl_write.py
// to write the same cells).
namespace {

using namespace taktora;

// Renders the bytes anew on each call. The read and file benchmarks call it once before their
// loops, and --save-workbook writes the same bytes.
QByteArray workbook() {
    return exchange::xlsxBytes({exchange::recordingSheet(bench::exportSession(), bench::exportSteps(), {})});
}

void BM_ReadWorkbook_150Steps50Cycles(benchmark::State& state) {
    const QByteArray bytes = workbook();
    for (auto _ : state) {
        const exchange::SheetBook book = exchange::readSpreadsheet(bytes, QStringLiteral("bench.xlsx"));
        benchmark::DoNotOptimize(book.sheets.front().rows.size());
    }
    state.counters["fileBytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadWorkbook_150Steps50Cycles)->Unit(benchmark::kMillisecond);

void BM_ReadCsv_150Steps50Cycles(benchmark::State& state) {
    const QByteArray bytes = exchange::csvBytes(bench::exportSession(), bench::exportSteps(), {});
    for (auto _ : state) {
        const exchange::SheetBook book = exchange::readSpreadsheet(bytes, QStringLiteral("bench.csv"));
        benchmark::DoNotOptimize(book.sheets.front().rows.size());
    }
    state.counters["fileBytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadCsv_150Steps50Cycles)->Unit(benchmark::kMillisecond);

// The whole import as the window runs it: the file read and checked, then
// stored as a new recording in one transaction.
void BM_ImportWorkbookFile_150Steps50Cycles(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    QFile file(path);
    // A failed open or write skips this benchmark with an error, instead of timing an import of a
    // missing or partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook()) < 0) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    file.close();
    auto db = Database::open(dir.filePath(QStringLiteral("bench.sqlite")));
    // The reader is built once and reused for every iteration's read.
    const exchange::SheetReader reader = exchange::spreadsheetImportReader();
    for (auto _ : state) {
        const auto prepared = exchange::readSpreadsheetImport(path, reader);
        benchmark::DoNotOptimize(exchange::applySpreadsheetImport(*db, *prepared));
    }
}
BENCHMARK(BM_ImportWorkbookFile_150Steps50Cycles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    // Save mode needs exactly two arguments, the flag and a path. The exit status is 0 only if the
    // file opened and more than zero bytes were written.
    if (argc == 3 && std::strcmp(argv[1], "--save-workbook") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        return file.open(QIODevice::WriteOnly) && file.write(workbook()) > 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
