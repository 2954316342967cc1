#pragma once
#include "store/records.h"

#include <optional>
#include <QString>
#include <vector>

// The slowest step of a recording and the comparison of its steps with a
// target takt time. Steps without measurements take no part.
namespace taktora::analysis {

struct StepFigures {
    Id stepId = 0;
    int position = 0; // among all handed steps, from 0
    QString name;
    double avgMs = 0;
    double minMs = 0;
    double maxMs = 0;
    double rangeMs = 0;
    bool operator==(const StepFigures&) const = default;
};

// The steps whose average is above 0, in step order.
std::vector<StepFigures> takingPartSteps(const std::vector<Step>& steps);

struct BottleneckRow {
    StepFigures step;
    bool bottleneck = false;
    double barPercent = 0;                  // average / bottleneck average × 100
    std::optional<double> minMarkerPercent; // only where the range is above 0
};

struct BottleneckAnalysis {
    std::vector<BottleneckRow> rows;
    int bottleneckRow = -1; // -1 without data
    double totalCycleMs = 0;
};

// Equal averages resolve to the earlier step: exactly one is the bottleneck.
BottleneckAnalysis analyseBottleneck(const std::vector<Step>& steps);

struct TaktRow {
    StepFigures step;
    bool overTakt = false;
    double barPercent = 0;
};

struct TaktAnalysis {
    double taktMs = 0;  // 0: no takt set
    double scaleMs = 1; // the largest average, the takt and 1 ms
    std::vector<TaktRow> rows;
    std::optional<double> taktLinePercent; // with a takt set, at most 100
    double totalCycleMs = 0;
    double differenceMs = 0; // total cycle time minus takt
    int overTaktCount = 0;
    bool hasTakt() const { return taktMs > 0; }
};

TaktAnalysis analyseTakt(const std::vector<Step>& steps, std::optional<double> taktSec);

// The difference as shown: its absolute value in the seconds format with "-"
// when the total is at most the takt, "+" above it ("+56.00s", "-50.00s").
QString formatTaktDifference(double differenceMs);
// The takt as entered, with a decimal point ("27.5", "30").
QString formatTaktSeconds(double seconds);
// A typed takt: the leading number of the text, read by the shared decimal
// parser ("27,5 s" is 27.5). Nullopt for no number, 0 or a negative number.
std::optional<double> parseTaktInput(const QString& text);

} // namespace taktora::analysis
