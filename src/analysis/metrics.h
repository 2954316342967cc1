#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The catalogue of chart types, x axes, layouts and metrics a chart
// configuration can name, with each metric's group, unit and display format.
namespace taktora::analysis {

enum class MetricUnit { Seconds, Minutes, Euro, Percent, PiecesPerEmployee, Pieces, None };

struct MetricInfo {
    const char* key;
    const char* group;    // picker group label key ("yGroupTimeSec", ...)
    const char* labelKey; // under analysis.chartDialog (namespace session)
    MetricUnit unit;
    bool hasAdminLabel;
};

struct ChoiceInfo {
    const char* key;
    const char* labelKey; // under analysis.chartDialog (namespace session)
};

// In picker order.
const std::vector<ChoiceInfo>& chartTypes();
const std::vector<ChoiceInfo>& xAxes();
const std::vector<ChoiceInfo>& layouts();
// Group label keys in picker order.
const QStringList& metricGroups();
// The 21 metrics: the per-step set, then the recording set, then the calculator set.
const std::vector<MetricInfo>& metrics();
// The metrics in picker order (by group, table order inside a group).
std::vector<MetricInfo> metricsInPickerOrder();

const QStringList& perStepMetrics();
const QStringList& recordingMetrics();
const QStringList& calculatorMetrics();

const MetricInfo* metricInfo(const QString& key);
bool isCalculatorMetric(const QString& key);
bool isRecordingMetric(const QString& key);
bool isPerStepMetric(const QString& key);

// Unit as shown: "s", "min", "€", "%", "Stk/MA", "Stk" or "" (none).
QString unitText(MetricUnit unit);
MetricUnit unitOf(const QString& metricKey); // unknown keys: None
// The display text of `value` in the metric's unit ("1.50s", "4.5k €", "12.0%").
QString formatMetric(double value, const QString& metricKey);

// What each chart type accepts; the first is the default. Unknown types accept nothing.
QStringList allowedMetrics(const QString& chartType);
QStringList allowedLayouts(const QString& chartType);
bool isChartType(const QString& key);

} // namespace taktora::analysis
