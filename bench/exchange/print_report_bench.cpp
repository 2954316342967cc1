#include "../support/large_session.h"
#include "exchange/print_report.h"
#include "exchange/print_report_pdf.h"
#include "i18n/catalog.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QStandardPaths>

// The printed report of the largest recording (150 steps × 50 cycles): its
// texts alone, and the whole PDF (texts, layout and pages). Goal: under 1 s.
namespace {

using namespace taktora;

void BM_ReportModel_150Steps50Cycles(benchmark::State& state) {
    const Session session = bench::exportSession();
    for (auto _ : state) {
        const exchange::ReportModel report =
            exchange::buildReport(session, bench::exportSteps(), QDate(2026, 3, 14));
        benchmark::DoNotOptimize(report.rows.size());
    }
}
BENCHMARK(BM_ReportModel_150Steps50Cycles)->Unit(benchmark::kMillisecond);

void BM_ReportPdf_150Steps50Cycles(benchmark::State& state) {
    const Session session = bench::exportSession();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf =
            exchange::reportPdf(exchange::buildReport(session, bench::exportSteps(), QDate(2026, 3, 14)));
        bytes = pdf.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdfBytes"] = double(bytes);
}
BENCHMARK(BM_ReportPdf_150Steps50Cycles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Text needs fonts, and fonts a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
