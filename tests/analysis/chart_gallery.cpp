// Renders every chart type for a demo-like recording into PNG files (light
// and dark) and one PDF, so the drawings can be looked at after a change.
// Usage: chart_gallery OUTDIR
#include "analysis/chart_config.h"
#include "analysis/charts/chart_painter.h"
#include "analysis/charts/chart_renderers.h"
#include "analysis/series.h"
#include "calculator/calc_state.h"
#include "demo_recording.h"

#include <cstdio>
#include <QDir>
#include <QGuiApplication>

using namespace taktora;

namespace {

// One gallery image: its file stem, plus the chart type, x axis, metric and layout strings copied
// into a config.
struct Sample {
    const char* file;
    const char* type;
    const char* xAxis;
    const char* metric;
    const char* layout;
};

const Sample kSamples[] = {
    {"line", "line", "stepName", "avgSec", "overlay"},
    {"line-side-by-side", "line", "stepNr", "avgSec", "side-by-side"},
    {"line-cycles", "line", "cycleIndex", "avgSec", "overlay"},
    {"bar", "bar", "stepNr", "avgSec", "overlay"},
    {"bar-stacked", "bar", "stepName", "avgSec", "stacked"},
    {"stacked-bar", "stacked-bar", "stepName", "avgMin", "overlay"},
    {"donut", "donut", "stepNr", "avgSec", "overlay"},
    {"donut-single", "donut", "stepNr", "kundentaktSec", "overlay"},
    {"radar", "radar", "stepName", "avgSec", "overlay"},
    {"polar-area", "polar-area", "stepName", "avgSec", "overlay"},
    {"waterfall", "waterfall", "stepName", "avgSec", "overlay"},
    {"gauge", "gauge", "stepNr", "oeePct", "overlay"},
    {"heatmap", "heatmap", "stepName", "avgSec", "overlay"},
    {"bar-calculator", "bar", "stepNr", "investitionEuro", "overlay"},
};

} // namespace

int main(int argc, char* argv[]) {
    // Uses the offscreen platform unless one is already set, so the gallery runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With no output directory it exits with code 2 before drawing anything.
    if (argc < 2) {
        std::fprintf(stderr, "Usage: chart_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output directory, including missing parents.
    QDir().mkpath(out.path());
    const auto steps = test::demoSteps();
    calc::CalcState state = calc::demoState();
    // Every sample is built from the demo steps and the demo calculator state. The calculator
    // state is what the metric of the last sample draws on.
    analysis::SeriesInput input{steps, true, test::demoRecordingName, nullptr, &state};
    int written = 0;
    // The whole sample list is drawn once with the light theme and once with the dark one, giving
    // two PNGs per sample with the mode in the file name.
    for (bool dark : {false, true}) {
        const auto theme = charts::chartTheme(dark);
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const auto& s : kSamples) {
            analysis::ChartConfig config;
            config.chartType = QString::fromLatin1(s.type);
            config.xAxis = QString::fromLatin1(s.xAxis);
            config.yAxis = QString::fromLatin1(s.metric);
            config.layoutMode = QString::fromLatin1(s.layout);
            const auto series = analysis::buildSeries(config, input);
            const auto labels = analysis::xLabels(config, input);
            const auto drawing = charts::renderChart(config.chartType, config.layoutMode, config.yAxis,
                                                     series, labels, false, theme);
            const QString file =
                out.filePath(QStringLiteral("%1-%2.png").arg(QString::fromLatin1(s.file), mode));
            // An empty drawing or a failed save stops the run at once with exit code 1, so a
            // broken chart type is noticed.
            if (drawing.isEmpty() || !charts::renderImage(drawing, 900, theme.background).save(file)) {
                std::fprintf(stderr, "nothing drawn for %s\n", s.file);
                return 1;
            }
            ++written;
        }
        const auto cs = calc::demoState();
        // Each figure carries a name, two values and a unit. The radar draws the two values as two
        // polygons.
        std::vector<charts::KeyFigure> figures{
            {QStringLiteral("Kundentakt"), 270, 225, QStringLiteral("s")},
            {QStringLiteral("Produktivität"), 33.3, 60, QStringLiteral("Stk/MA")},
            {QStringLiteral("OEE"), 71.7, 90.8, QStringLiteral("%")},
            {QStringLiteral("Durchlaufzeit"), 1.8, 0.8, QStringLiteral("min")},
            {QStringLiteral("Mitarbeiter"), 3, 2, {}}};
        const auto radar = charts::istZielRadar(figures, false, theme);
        charts::renderImage(radar, 900, theme.background)
            .save(out.filePath(QStringLiteral("ist-ziel-radar-%1.png").arg(mode)));
        ++written;
    }
    // The report draws onto PDF pages with the same painter function.
    analysis::ChartConfig config;
    const auto pdfDrawing =
        charts::renderChart(QStringLiteral("bar"), QStringLiteral("overlay"), QStringLiteral("avgSec"),
                            analysis::buildSeries(config, input), analysis::xLabels(config, input), false,
                            charts::chartTheme(false));
    charts::writePdf(pdfDrawing, out.filePath(QStringLiteral("bar.pdf")), QStringLiteral("Bar"));
    // Each theme writes the 14 samples plus the radar, giving 30 images in all.
    std::printf("%d images and bar.pdf written to %s\n", written, qPrintable(out.path()));
    return 0;
}
