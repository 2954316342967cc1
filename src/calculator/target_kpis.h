#pragma once
#include "calculator/calc_formulas.h"
#include "calculator/calc_state.h"
#include "calculator/kpi_catalogue.h"

#include <functional>
#include <map>
#include <optional>
#include <QString>
#include <vector>

// The target KPI list: its edits, its live values and the rows the target tab draws.
namespace taktora::calc {

// Edits; a locked entry refuses every one but the lock itself. Apply them
// through CalcStateHolder::editState.
CalcState setTargetKpiKey(const CalcState& state, int index, const QString& key); // keeps the value
CalcState setTargetKpiValue(const CalcState& state, int index,
                            const QString& typed); // drops the entry's link
CalcState toggleTargetKpiLock(const CalcState& state, int index);
CalcState removeTargetKpi(const CalcState& state, int index);
CalcState addTargetKpi(const CalcState& state, const QString& key); // value 0, unlocked

// Only the first five recordings the entries link to are read.
inline constexpr int kMaxLiveRecordings = 5;

// The recordings the entries link to, in list order, without repeats, at most five.
std::vector<Id> targetKpiRecordings(const CalcState& state);

// Per entry the value it follows, if any: unlocked, linked to one of the first
// five recordings, that recording has steps, and the figure exists ("measured"
// keys from the recording, "calculated" ones from `ziel`). Shown, never stored.
std::vector<std::optional<double>> liveTargetValues(const CalcState& state,
                                                    const std::map<Id, std::vector<Step>>& stepsByRecording,
                                                    const ConditionResults& ziel);

// The value the target side's NWZZ follows: the live value of the first
// unlocked, linked `nwzz` entry when it is above 0.
std::optional<double> liveTargetNwzz(const CalcState& state, const std::vector<std::optional<double>>& live);

struct KpiOption {
    QString key;
    QString text;
    bool enabled = true;
};

struct TargetKpiRow {
    QString key;
    QString label;
    QString unit;
    QString valueText; // live value if any, else the stored one; empty for 0 (placeholder "0")
    bool live = false;
    QString linkText; // "(process)" or "(Session 12)" where the entry has its own link
    bool locked = false;
    QString lockLabel;              // "Lock" / "Unlock"
    QString removeLabel;            // "Remove <label>"; the button is disabled while locked
    std::vector<KpiOption> options; // every catalogue key; keys of other entries disabled
};

struct TargetKpiAddRow {
    bool visible = false;           // while some catalogue key is not in the list
    std::vector<KpiOption> options; // "label (unit)", "–" for no unit
    QString preselected;
};

// The process name of a recording, nothing when it no longer exists.
using RecordingName = std::function<std::optional<QString>(Id)>;

std::vector<TargetKpiRow> targetKpiRows(const CalcState& state, const std::vector<KpiInfo>& catalogue,
                                        const std::vector<std::optional<double>>& live,
                                        const RecordingName& recordingName);
TargetKpiAddRow targetKpiAddRow(const CalcState& state, const std::vector<KpiInfo>& catalogue);

} // namespace taktora::calc
