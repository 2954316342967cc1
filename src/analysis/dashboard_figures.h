#pragma once
#include "calculator/calc_formulas.h"
#include "calculator/calc_state.h"
#include "calculator/measured_kpis.h"
#include "store/records.h"

#include <optional>
#include <QColor>
#include <QString>
#include <vector>

// The figures the home page's dashboard shows for the latest recording and
// the latest calculator snapshot, and the fixed ways it writes them.
namespace taktora::analysis {

// One step with the times of its filled slots, gaps closed up.
struct StepSummary {
    QString name;
    std::vector<double> measurements; // counted times in slot order
    double avgMs = 0;                 // 0 without times
    bool operator==(const StepSummary&) const = default;
};

enum class DisruptionSource { None, Measured, Demo, Calculator };

struct DashboardFigures {
    std::vector<StepSummary> steps;
    int cycleCount = 0; // the longest compacted list
    double totalMs = 0;
    double avgCycleMs = 0;
    std::vector<double> cycleTotals;    // per cycle of the compacted lists, gaps as 0
    std::vector<double> completeCycles; // cycles every step took part in, totals above 0
    double bestCycleMs = 0;             // 0 without a complete cycle
    double stabilityPct = 0;
    double disruptionPct = 0;
    DisruptionSource disruptionSource = DisruptionSource::None;
    std::optional<calc::MeasuredKpis> measured;
    std::optional<calc::ConditionResults> istResult; // only with a snapshot
};

// Steps in step order; `snapshot` is the latest calculator snapshot's state.
DashboardFigures dashboardFigures(const std::vector<Step>& steps,
                                  const std::optional<calc::CalcState>& snapshot);

// Colour bands the widgets map to their colours.
enum class Tone { Neutral, Good, Warning, Bad, Muted };
// Disruption share: at most 5 good, at most 15 warning, else bad.
Tone disruptionTone(double sharePct);
// Ring gauge: above 80 good, above 60 warning, else bad.
Tone gaugeTone(double pct);
// The fixed colours of the three signal tones (green, amber, red); invalid otherwise.
QColor toneColor(Tone tone);

// "18.0s" below a minute, "1m 46s" from a minute on (seconds rounded, 60 carried).
QString formatShortDuration(double ms);
// One decimal, "—" when not finite.
QString formatOneDecimal(double value);
// A value in the KPI table: "72.5%" for percentages; else "—" for exactly 0,
// whole numbers from 100 on, one decimal below. Without the unit.
QString formatKpiTableValue(double value, bool percent);

inline constexpr int kTableTextLimit = 60;
struct CutText {
    QString text;
    QString tooltip; // the whole text where it was cut, else empty
};
// More than 60 characters are cut to 60 and "…".
CutText cutTableText(const QString& text);

inline constexpr const char* kDash = "\u2014";

} // namespace taktora::analysis
