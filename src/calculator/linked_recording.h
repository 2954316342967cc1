#pragma once
#include "calculator/calc_state.h"
#include "store/records.h"

#include <optional>
#include <vector>

// What a linked recording gives the calculator. Steps are given in step order.
namespace taktora::calc {

// The values that flow from a recording into the current side.
struct ImportedCondition {
    std::vector<double> montageSchritte; // whole seconds: mean of each step's current times
    double nwzzSec = 0;                  // best complete cycle, whole seconds
    double stoerungsanteilPct = 0;       // spread of the complete cycles, one decimal
    bool operator==(const ImportedCondition&) const = default;
};

// Nothing when there are no steps.
std::optional<ImportedCondition> sessionToCondition(const std::vector<Step>& steps);

// `state` with the current side's step times, NWZZ and disruption share
// replaced; nothing else changes (not the target steps, not the step units).
CalcState withImportedCondition(const CalcState& state, const ImportedCondition& imported);

// The gap between the summed step means and the summed step bests over every
// recording, valued by the calculator's money model.
struct LinkedSaving {
    double gapSec = 0;  // 0 below half a second
    double bestSec = 0; // summed step bests
    double savingPerYear = 0;
    bool operator==(const LinkedSaving&) const = default;
};

// All 0 without a link in `state` or without steps.
LinkedSaving linkedTimeSaving(const std::vector<Step>& steps, const CalcState& state);

} // namespace taktora::calc
