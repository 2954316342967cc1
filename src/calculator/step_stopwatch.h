#pragma once
#include "calculator/calc_state.h"
#include "store/records.h"

#include <map>
#include <optional>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The calculator's own stopwatch: the measurements taken on the current tab
// (per step a slot per planned cycle), the step names, and what they say
// about the step times. Nothing here is stored; the step times it derives are
// written into the state by the screen.
namespace taktora::calc {

inline constexpr int kMinPlannedCycles = 3;
inline constexpr int kMaxPlannedCycles = 50;

class StepStopwatch {
public:
    // `names` start as "Step n" through `defaultName`.
    using DefaultName = std::function<QString(int n)>;
    explicit StepStopwatch(int steps = 5, DefaultName defaultName = {});

    int plannedCycles() const { return m_planned; }
    // Clamped to 3..50; rows are padded, never shortened.
    void setPlannedCycles(int cycles);
    int selectedCycle() const { return m_selected; }
    void selectCycle(int cycle);
    bool recording() const { return m_recording; }

    const QStringList& names() const { return m_names; }
    void setName(int step, const QString& name);
    // Follows the step list of the state: cut or padded names and rows.
    void setStepCount(int count);
    void removeStep(int index);
    // A template's names: the count follows them and the grid is cleared.
    void takeNames(const QStringList& names);

    const std::vector<MeasurementList>& grid() const { return m_grid; }
    bool hasMeasurement() const;
    bool slotFilled(int step, int cycle) const;

    // The recorder's run. Each returns the step times (whole seconds) to write,
    // by step index; empty when nothing changes.
    void start();
    std::map<int, double> tap(int cycle, int step, double durationMs);
    std::map<int, double> finish(const std::vector<std::vector<double>>& completedCycleDurationsMs);
    // Measuring one step into the selected cycle: the step's new time.
    double measure(int step, double durationMs);
    // Clears measurements and taps; step times stay.
    void clear();

    // The grid as steps for the statistics (names, numbers from 0).
    std::vector<Step> gridSteps() const;

private:
    DefaultName m_defaultName;
    int m_planned = 5;
    int m_selected = 0;
    bool m_recording = false;
    QStringList m_names;
    std::vector<MeasurementList> m_grid;
    std::map<std::pair<int, int>, double> m_taps; // (cycle, step) -> ms
};

// The gap between the present step times and the best measured ones.
struct StopwatchSaving {
    bool hasData = false; // the grid or the linked recording holds a measurement
    bool applies = false; // data, a best above 0 and a gap above half a second
    double bestSec = 0;   // B
    double gapSec = 0;    // P − B
    double savingPerYear = 0;
    std::vector<Step> analysed; // the steps the figures come from
};
StopwatchSaving stopwatchSaving(const StepStopwatch& stopwatch, const std::vector<Step>& linkedSteps,
                                const CalcState& state);

// The smallest duration (seconds) of a step over all its recordings; nothing without measurements.
std::optional<double> bestStepSeconds(const Step& step);

// Cycle results before a cycle is complete: the step times × 1, 0.95 and 1.05.
std::vector<std::vector<double>> previewCycles(const std::vector<double>& stepSeconds);

} // namespace taktora::calc
