/*
 * Defines the choices a chart widget offers (chart types, x axes, layouts and y metrics) as static
 * tables of keys and label keys, and which metrics and layouts each chart type allows. Metrics
 * fall into three key lists, per step, recording and calculator, which together cover the metrics
 * table; allowedMetrics and the is…Metric checks read those lists. metricInfo finds a metric's
 * row, and unitOf and formatMetric use its unit to turn a value into text, treating unknown keys
 * as unitless.
 */
#include "analysis/metrics.h"

#include "recording/duration_format.h"
#include "recording/number_format.h"

#include <cmath>

namespace taktora::analysis {
namespace {

using U = MetricUnit;

// The keys are plain ASCII literals, so Latin-1 conversion keeps them unchanged.
QStringList keysOf(std::initializer_list<const char*> keys) {
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k);
    return out;
}

} // namespace

// Each entry pairs a chart type key with its label key; isChartType and so allowedLayouts accept
// exactly these keys.
const std::vector<ChoiceInfo>& chartTypes() {
    static const std::vector<ChoiceInfo> list{
        {"line", "chartLine"},           {"bar", "chartBar"},     {"stacked-bar", "chartStacked"},
        {"donut", "chartDonut"},         {"radar", "chartRadar"}, {"polar-area", "chartPolarArea"},
        {"waterfall", "chartWaterfall"}, {"gauge", "chartGauge"}, {"heatmap", "chartHeatmap"},
    };
    return list;
}

const std::vector<ChoiceInfo>& xAxes() {
    static const std::vector<ChoiceInfo> list{
        {"stepNr", "xStepNr"},         {"stepName", "xStepName"}, {"recordingIndex", "xRecordingIndex"},
        {"cycleIndex", "xCycleIndex"}, {"timeSec", "xTimeSec"},   {"timeMin", "xTimeMin"},
        {"pieces", "xPieces"},
    };
    return list;
}

const std::vector<ChoiceInfo>& layouts() {
    static const std::vector<ChoiceInfo> list{
        {"overlay", "layoutOverlay"}, {"side-by-side", "layoutSideBySide"}, {"stacked", "layoutStacked"}};
    return list;
}

const QStringList& metricGroups() {
    static const QStringList list =
        keysOf({"yGroupTimeSec", "yGroupTimeMin", "yGroupTimeSec", "yGroupEuro", "yGroupPercent"});
    return list;
}

// Each row's MetricUnit decides how unitText labels and formatMetric prints the metric; the rows
// stay grouped in their three sets, unlike the picker order below.
const std::vector<MetricInfo>& metrics() {
    static const std::vector<MetricInfo> list{
        // per step
        {"avgSec", "yGroupTimeSec", "avgSec", U::Seconds, true},
        {"minSec", "yGroupTimeSec", "minSec", U::Seconds, false},
        {"maxSec", "yGroupTimeSec", "maxSec", U::Seconds, false},
        {"spreadSec", "yGroupTimeSec", "spreadSec", U::Seconds, false},
        {"taktDeltaSec", "yGroupTimeSec", "taktDeltaSec", U::Seconds, true},
        {"avgMin", "yGroupTimeMin", "avgMin", U::Minutes, true},
        {"count", "yGroupCount", "count", U::None, false},
        {"mudaCount", "yGroupCount", "mudaCount", U::None, false},
        // recording
        {"totalCycleTimeSec", "yGroupTimeSec", "totalCycleTimeSec", U::Seconds, true},
        {"savingsPct", "yGroupPercent", "savingsPct", U::Percent, false},
        // calculator
        {"kundentaktSec", "yGroupTimeSec", "kundentaktSec", U::Seconds, true},
        {"durchlaufzeitMin", "yGroupTimeMin", "durchlaufzeitMin", U::Minutes, false},
        {"ruestzeitMin", "yGroupTimeMin", "ruestzeitMin", U::Minutes, true},
        {"stoerzeitMin", "yGroupTimeMin", "stoerzeitMin", U::Minutes, true},
        {"produktivitaet", "yGroupCount", "produktivitaet", U::PiecesPerEmployee, false},
        {"bedarfProTag", "yGroupCount", "bedarfProTag", U::Pieces, false},
        {"einsparungEuro", "yGroupEuro", "einsparungEuro", U::Euro, false},
        {"investitionEuro", "yGroupEuro", "investitionEuro", U::Euro, false},
        {"oeePct", "yGroupPercent", "oeePct", U::Percent, true},
        {"kapazitaetPct", "yGroupPercent", "kapazitaetPct", U::Percent, false},
        {"ausschussPct", "yGroupPercent", "ausschussPct", U::Percent, true},
    };
    return list;
}

// Builds a fresh vector of copies on each call, in the fixed order below.
std::vector<MetricInfo> metricsInPickerOrder() {
    // The picker table lists each group's metrics in catalogue-table order,
    // which interleaves the three sets; this order follows that table.
    static const QStringList order = keysOf({"avgSec",
                                             "minSec",
                                             "maxSec",
                                             "spreadSec",
                                             "taktDeltaSec",
                                             "kundentaktSec",
                                             "totalCycleTimeSec",
                                             "avgMin",
                                             "durchlaufzeitMin",
                                             "ruestzeitMin",
                                             "stoerzeitMin",
                                             "count",
                                             "mudaCount",
                                             "produktivitaet",
                                             "bedarfProTag",
                                             "einsparungEuro",
                                             "investitionEuro",
                                             "savingsPct",
                                             "oeePct",
                                             "kapazitaetPct",
                                             "ausschussPct"});
    std::vector<MetricInfo> out;
    // Every key in the order list appears in metrics(), so metricInfo never returns null here; a
    // key added to the list but not to the table would break that dereference.
    for (const auto& key : order)
        out.push_back(*metricInfo(key));
    return out;
}

const QStringList& perStepMetrics() {
    static const QStringList list =
        keysOf({"avgSec", "minSec", "maxSec", "spreadSec", "taktDeltaSec", "avgMin", "count", "mudaCount"});
    return list;
}

const QStringList& recordingMetrics() {
    static const QStringList list = keysOf({"totalCycleTimeSec", "savingsPct"});
    return list;
}

const QStringList& calculatorMetrics() {
    static const QStringList list = keysOf(
        {"kundentaktSec", "durchlaufzeitMin", "ruestzeitMin", "stoerzeitMin", "produktivitaet",
         "bedarfProTag", "einsparungEuro", "investitionEuro", "oeePct", "kapazitaetPct", "ausschussPct"});
    return list;
}

const MetricInfo* metricInfo(const QString& key) {
    // A linear scan over the 21 rows; the returned pointer points into the static table and stays
    // valid, and unknown keys give nullptr.
    for (const auto& m : metrics())
        if (key == QLatin1String(m.key))
            return &m;
    return nullptr;
}

bool isCalculatorMetric(const QString& key) {
    return calculatorMetrics().contains(key);
}
bool isRecordingMetric(const QString& key) {
    return recordingMetrics().contains(key);
}
bool isPerStepMetric(const QString& key) {
    return perStepMetrics().contains(key);
}

// U::None falls out of the switch to an empty string.
QString unitText(MetricUnit unit) {
    switch (unit) {
    case U::Seconds:
        return QStringLiteral("s");
    case U::Minutes:
        return QStringLiteral("min");
    case U::Euro:
        return QStringLiteral("€");
    case U::Percent:
        return QStringLiteral("%");
    case U::PiecesPerEmployee:
        return QStringLiteral("Stk/MA");
    case U::Pieces:
        return QStringLiteral("Stk");
    case U::None:
        break;
    }
    return {};
}

MetricUnit unitOf(const QString& metricKey) {
    const auto* info = metricInfo(metricKey);
    // Unknown keys count as unitless rather than failing.
    return info ? info->unit : U::None;
}

QString formatMetric(double v, const QString& metricKey) {
    using numbers::formatFixed;
    switch (unitOf(metricKey)) {
    case U::Seconds:
        // formatSeconds is given milliseconds, hence the factor 1000: 2.5 s is passed as 2500.
        return formatSeconds(v * 1000);
    case U::Minutes:
        return formatFixed(v, 1) + QStringLiteral(" min");
    case U::Euro:
        // Amounts of 1000 and up are shown in thousands with one decimal: 2500 gives "2.5k €",
        // while 999 gives "999 €".
        if (v >= 1000)
            return formatFixed(v / 1000, 1) + QStringLiteral("k €");
        return formatFixed(v, 0) + QStringLiteral(" €");
    case U::Percent:
        return formatFixed(v, 1) + QStringLiteral("%");
    case U::PiecesPerEmployee:
        return formatFixed(v, 1) + QStringLiteral(" Stk/MA");
    case U::Pieces:
        return formatFixed(v, 0) + QStringLiteral(" Stk");
    case U::None:
        break;
    }
    // Unitless values, including those of unknown keys, print as whole numbers.
    return formatFixed(v, 0);
}

QStringList allowedMetrics(const QString& chartType) {
    // The concatenation lists per-step, then recording, then calculator metrics.
    const QStringList all = perStepMetrics() + recordingMetrics() + calculatorMetrics();
    if (chartType == QLatin1String("line") || chartType == QLatin1String("bar") ||
        chartType == QLatin1String("radar") || chartType == QLatin1String("polar-area") ||
        chartType == QLatin1String("heatmap"))
        return all;
    // Stacked bars allow just four metrics and gauges five; an unrecognised chart type falls
    // through to an empty list.
    if (chartType == QLatin1String("stacked-bar"))
        return keysOf({"avgSec", "avgMin", "mudaCount", "totalCycleTimeSec"});
    if (chartType == QLatin1String("donut"))
        return keysOf({"avgSec", "avgMin", "count", "mudaCount"}) + calculatorMetrics();
    if (chartType == QLatin1String("waterfall"))
        return keysOf({"avgSec", "avgMin", "totalCycleTimeSec"}) + calculatorMetrics();
    if (chartType == QLatin1String("gauge"))
        return keysOf({"oeePct", "kapazitaetPct", "ausschussPct", "produktivitaet", "bedarfProTag"});
    return {};
}

QStringList allowedLayouts(const QString& chartType) {
    if (chartType == QLatin1String("line") || chartType == QLatin1String("bar") ||
        chartType == QLatin1String("stacked-bar"))
        return keysOf({"overlay", "side-by-side", "stacked"});
    if (chartType == QLatin1String("donut"))
        return keysOf({"overlay", "side-by-side"});
    // After the multi-layout types, any other known type (radar, polar area, waterfall, gauge,
    // heatmap) gets overlay only, while an unknown key gets an empty list.
    if (isChartType(chartType))
        return keysOf({"overlay"});
    return {};
}

bool isChartType(const QString& key) {
    // Checks against the chartTypes() keys, so a type added there is accepted here and in
    // allowedLayouts.
    for (const auto& t : chartTypes())
        if (key == QLatin1String(t.key))
            return true;
    return false;
}

} // namespace taktora::analysis
