#pragma once
#include "recording/cost_model.h"
#include "recording/statistics.h"

#include <optional>
#include <vector>

// Everything the summary table shows, as numbers; the widget formats them.
namespace taktora {

inline constexpr int kSummaryVisibleCycles = 3;

struct SummaryFigures {
    std::vector<StepStats> stepStats;  // per displayed step, of the displayed recording
    std::vector<double> cycleTotalsMs; // per cycle column 0..N-1
    CycleFigures displayed;            // of the displayed steps
    CycleFigures allRecordings;        // of the stored steps, whichever recording is displayed
    bool anyTime = false;              // some displayed step has a time
    bool anyStepTimedTwice = false;    // some displayed step has more than one time
    int lastTimedCycle = -1;           // highest cycle below N holding a time, -1 for none

    double costPerCycle = 0;
    double cyclesPerDay = 0; // the setting, or automatic from the average cycle time
    bool automaticCycles = true;
    double annualProcessCost = 0;

    // The savings figure: over all recordings where above 0, else of the
    // displayed steps where above 0 and some step was timed twice, else none.
    std::optional<double> savingsMs;
    double savingsPercent = 0;
    double savingsPerCycle = 0; // euros
    double savingsPerYear = 0;  // euros

    bool showsProcessCost() const { return anyTime && costPerCycle > 0; }
};

SummaryFigures summaryFigures(const std::vector<Step>& displayed, const std::vector<Step>& stored,
                              int cycleCount, const CostSettings& settings);
// The same with recording `recording` of the stored steps displayed, without copying them.
SummaryFigures summaryFigures(const std::vector<Step>& stored, int recording, int cycleCount,
                              const CostSettings& settings);

// Highest cycle index below `cycleCount` at which any step holds a time; -1 where none does.
int lastTimedCycle(const std::vector<Step>& displayed, int cycleCount);

// First of the three visible cycle columns: the last timed cycle sits in the
// middle, the next (empty) one to its right, as far as the range allows.
int firstVisibleCycle(int lastTimedCycle, int cycleCount);

// A time is marked when the step has more than one time and it equals the minimum.
bool isMarkedMinimum(const StepStats& stats, double ms);

} // namespace taktora
