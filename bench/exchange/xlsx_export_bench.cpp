/*
 * Times the program's own xlsx export of the export session against libxlsxwriter writing the same
 * cell values directly. The first benchmark rebuilds the recording sheet and its bytes on every
 * iteration. The second converts the sheet once into plain doubles and strings. After that, only
 * the libxlsxwriter calls that write a file in a temporary folder are timed.
 */
#include "../support/large_session.h"
#include "exchange/recording_sheet.h"
#include "exchange/xlsx_export.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <variant>
#include <xlsxwriter.h>

// The workbook of the largest recording (150 steps × 50 cycles) against a bare
// libxlsxwriter program writing the same cells, in the same run.
namespace {

using namespace taktora;

void BM_WorkbookExport_150Steps50Cycles(benchmark::State& state) {
    const Session session = bench::exportSession();
    for (auto _ : state) {
        const auto sheet = exchange::recordingSheet(session, bench::exportSteps(), {});
        const QByteArray bytes = exchange::xlsxBytes({sheet});
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_WorkbookExport_150Steps50Cycles)->Unit(benchmark::kMillisecond);

// The same cells prepared as plain C data, then written by libxlsxwriter alone.
void BM_BareLibxlsxwriter_150Steps50Cycles(benchmark::State& state) {
    using Cell = std::variant<double, std::string>;
    std::vector<std::vector<Cell>> rows;
    // A cell with a number becomes a double, and every other cell becomes its text as a
    // std::string. Cells without text therefore still reach worksheet_write_string, as empty
    // strings.
    for (const auto& row : exchange::recordingSheet(bench::exportSession(), bench::exportSteps(), {}).rows) {
        std::vector<Cell> out;
        for (const auto& cell : row)
            out.push_back(cell.number ? Cell(*cell.number) : Cell(cell.text.toStdString()));
        rows.push_back(std::move(out));
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("bare.xlsx")).toStdString();
    for (auto _ : state) {
        // A new workbook is made at the same path on each iteration. workbook_close writes the
        // file and frees the workbook, so each pass replaces the previous file and leaks nothing
        // between iterations.
        lxw_workbook* wb = workbook_new(path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Process Step Recording");
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                // Each cell is written at its row and column index from the converted rows, as a
                // number or as a string by the variant's held type.
                if (const double* n = std::get_if<double>(&rows[r][c]))
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *n, nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                           std::get<std::string>(rows[r][c]).c_str(), nullptr);
            }
        workbook_close(wb);
    }
}
BENCHMARK(BM_BareLibxlsxwriter_150Steps50Cycles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
