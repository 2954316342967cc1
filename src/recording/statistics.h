#pragma once
#include "store/records.h"

#include <optional>
#include <vector>

// Figures derived from recorded times. Only `deltaMs` of a Measurement counts,
// and only where the time is not excluded; nothing is rounded here.
namespace taktora {

// Which recording of a step the figures describe: the current `measurements`
// or archived recording k of `previousRecordings` (0 = oldest).
inline constexpr int kCurrentRecording = -1;

struct StepStats {
    double avgMs = 0;
    double minMs = 0;
    double maxMs = 0;
    int count = 0; // all four are 0 when count is 0
    bool operator==(const StepStats&) const = default;
};

// Sums of a list of steps, each built from the steps whose count is above 0.
struct CycleFigures {
    double fastestPossibleMs = 0; // sum of minima
    double averageCycleMs = 0;    // sum of averages
    double savingsMs = 0;         // average minus fastest
    double savingsPercent = 0;    // of the average; 0 where the average is 0 or less
    bool operator==(const CycleFigures&) const = default;
};

// The time a slot adds to the figures: none for an empty slot or an excluded
// time. Every figure reads measurements through this, so none counts a time
// the user has taken out.
inline std::optional<double> countedMs(const std::optional<Measurement>& slot) {
    if (!slot || slot->excluded)
        return std::nullopt;
    return slot->deltaMs;
}

// The chosen recording of `step`; an empty list where the step has no archive k.
const MeasurementList& recordingOf(const Step& step, int recording = kCurrentRecording);

// The counted times (see countedMs), in cycle order.
std::vector<double> stepTimes(const MeasurementList& list);
std::vector<double> stepTimes(const Step& step, int recording = kCurrentRecording);
// Every archive, oldest first, then the current recording.
std::vector<double> stepTimesAllRecordings(const Step& step);

StepStats stepStats(const MeasurementList& list);
StepStats stepStats(const Step& step, int recording = kCurrentRecording);
StepStats stepStatsAllRecordings(const Step& step);

// Sum of the counted times at `cycle`; empty slots, excluded times and missing indexes add 0.
double cycleTotalMs(const std::vector<Step>& steps, int cycle, int recording = kCurrentRecording);

CycleFigures cycleFigures(const std::vector<Step>& steps, int recording = kCurrentRecording);
CycleFigures cycleFiguresAllRecordings(const std::vector<Step>& steps);

double fastestPossibleCycleMs(const std::vector<Step>& steps, int recording = kCurrentRecording);
double averageCycleTimeMs(const std::vector<Step>& steps, int recording = kCurrentRecording);
double savingsPotentialMs(const std::vector<Step>& steps, int recording = kCurrentRecording);
double savingsPotentialPercent(const std::vector<Step>& steps, int recording = kCurrentRecording);

double fastestPossibleCycleAllRecordingsMs(const std::vector<Step>& steps);
double averageCycleTimeAllRecordingsMs(const std::vector<Step>& steps);
double savingsPotentialAllRecordingsMs(const std::vector<Step>& steps);
double savingsPercentAllRecordings(const std::vector<Step>& steps);

// Copies of `steps` whose `measurements` are the chosen recording, for
// screens that show an archive with the current-recording figures. Figures
// over all recordings must still come from the stored steps.
std::vector<Step> withRecording(const std::vector<Step>& steps, int recording);

} // namespace taktora
