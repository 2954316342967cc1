#pragma once
#include "store/records.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

// The recordings of one session as the analysis page offers them: the
// current one and the archived ones, by position in `previousRecordings`.
namespace taktora::analysis {

// Some step holds a measurement in its current recording.
bool hasCurrentData(const std::vector<Step>& steps);
// Some step holds an archived recording.
bool hasArchives(const std::vector<Step>& steps);

// The steps as seen for archived recording `recording` (or the current one,
// kCurrentRecording): each step's measurements are its r-th archive, or empty
// slots of the same length where it has none. Archives stay as stored.
std::vector<Step> stepsAsSeen(const std::vector<Step>& stored, int recording);

// Archived recordings plus the current one where it holds data.
int comparableRecordings(const std::vector<Step>& steps, bool currentData);

// The name of archived recording r: its stored name, or `fallback` when that
// is missing or empty.
QString recordingName(const std::optional<QStringList>& names, int recording, const QString& fallback);

// A drop-down entry: process (or `unnamed`), " — ", employee (or "?") and the
// creation date as day.month.year without leading zeros, in local time.
QString recordingChoiceLabel(const Session& session, const QString& unnamed);

} // namespace taktora::analysis
