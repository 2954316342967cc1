#pragma once
#include "store/queries.h"
#include "store/records.h"

#include <functional>
#include <optional>
#include <QString>

// What the recording view derives from the steps and writes to the store.
// Widget-free; every write throws Error on failure.
namespace taktora {

class Database;

// Figures of a session's steps that decide what the view shows.
struct RecordingCounts {
    bool hasCurrentTimes = false; // some step holds a time in its current recording
    int archiveCount = 0;         // A: longest list of archived recordings
    int recordingCount = 0;       // A, plus one with current times
    int filledCount = 0;          // F: most times any step holds in its current recording
};

RecordingCounts recordingCounts(const StepList& steps);
// Whether the step holds a time in its current recording.
bool holdsCurrentTimes(const Step& step);
// Whether some step holds a time in its current recording.
bool hasCurrentTimes(const StepList& steps);
// Whether the step holds a time in its current or in an archived recording.
bool holdsAnyTimes(const Step& step);
// Current recording: the largest of F, the cursor's total cycles and 5.
int cyclesShownCurrent(const RecordingCounts& counts, int totalCycles);
// Archive k: the most times any step holds in it, at least 1.
int cyclesShownArchive(const StepList& steps, int archive);

// The session's name of archive k, or `fallback(k + 1)` where it has none.
QString archiveName(const std::optional<Session>& session, int archive,
                    const std::function<QString(int nr)>& fallback);

// Before the clock starts: where there are current times, cut them to complete
// cycles and archive them; then add default-named steps up to `stepsPerCycle`.
// All or nothing.
void prepareRecording(Database& db, Id sessionId, const StepList& steps, int stepsPerCycle,
                      const std::function<QString(int nr)>& defaultName);

// Whether a step may be dragged onto another: distinct, and neither holds current times.
bool canMoveStep(const StepList& steps, Id dragged, Id target);

// Where a single-step measurement goes: the first empty slot, else the selected cycle.
int singleMeasurementSlot(const Step& step, int currentCycle);

// Stores a new name for archive k; a blank or unchanged name writes nothing. Returns whether it wrote.
bool renameArchive(Database& db, const Session& session, int archive, const QString& answer,
                   const QString& currentName);

} // namespace taktora
