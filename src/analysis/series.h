#pragma once
#include "analysis/chart_config.h"
#include "calculator/calc_state.h"
#include "store/records.h"

#include <functional>
#include <optional>
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

// Turns a recording's steps (and, for calculator metrics, the linked
// calculator state) into the series a chart draws.
namespace taktora::analysis {

struct SeriesPoint {
    int index = 0; // position along the x axis
    QString label;
    double value = 0;
    bool operator==(const SeriesPoint&) const = default;
};

struct Series {
    QString label;
    QColor color;
    std::vector<SeriesPoint> points;
};

// Name of recording r: 0..A-1 are the archives, A the current recording.
using RecordingNameFn = std::function<QString(int)>;

// Series colour n: the palette's colour n modulo 10.
QColor paletteColor(int n);

// The largest number of archived recordings any step holds.
int archivedCount(const std::vector<Step>& steps);

// The value of a per-step metric over one list of measurements.
double perStepValue(const QString& metricKey, const MeasurementList& list, const Session* session);

struct SeriesInput {
    const std::vector<Step>& steps; // ordered by step number
    bool hasCurrentData = false;
    RecordingNameFn recordingName;
    const Session* session = nullptr;
    const calc::CalcState* calcState = nullptr; // only the state linked to this recording
};

// Empty (or only empty series) means "no data".
std::vector<Series> buildSeries(const ChartConfig& config, const SeriesInput& input);
// The category labels along the config's x axis.
QStringList xLabels(const ChartConfig& config, const SeriesInput& input);

// IST (current) and ZIEL (target) value of a calculator metric; 0 without state.
struct CalcValues {
    double ist = 0;
    double ziel = 0;
};
CalcValues calculatorValues(const QString& metricKey, const calc::CalcState* state);

bool hasAnyPoint(const std::vector<Series>& series);

} // namespace taktora::analysis
