/*
 * Answers which recordings of a session exist and how each is named, working only from the step
 * list. The current recording lives in each step's measurements, and archived recording r lives in
 * each step's previousRecordings[r]. stepsAsSeen lets code that reads only measurements look at an
 * archive. comparableRecordings counts the positions the analysis page can compare.
 */
#include "analysis/recordings.h"

#include "analysis/series.h"
#include "recording/statistics.h"

#include <QDateTime>

namespace taktora::analysis {

// True at the first step holding any set slot; an empty list, or steps whose slots are all
// nullopt, give false.
bool hasCurrentData(const std::vector<Step>& steps) {
    for (const Step& s : steps)
        for (const auto& m : s.measurements)
            if (m)
                return true;
    return false;
}

bool hasArchives(const std::vector<Step>& steps) {
    for (const Step& s : steps)
        if (!s.previousRecordings.empty())
            return true;
    return false;
}

std::vector<Step> stepsAsSeen(const std::vector<Step>& stored, int recording) {
    std::vector<Step> out = stored;
    if (recording == kCurrentRecording)
        return out;
    for (Step& step : out) {
        // Steps keep their own archive counts, so a step with fewer archives than r gets its slots
        // cleared rather than still showing current data. A negative index other than
        // kCurrentRecording clears every step.
        if (recording >= 0 && std::size_t(recording) < step.previousRecordings.size())
            step.measurements = step.previousRecordings[std::size_t(recording)];
        else
            step.measurements.assign(step.measurements.size(), std::nullopt);
    }
    return out;
}

int comparableRecordings(const std::vector<Step>& steps, bool currentData) {
    return archivedCount(steps) + (currentData ? 1 : 0);
}

// Both ends of the index are checked, so a recording past the stored names (index 3 with two
// names) gets the fallback.
QString recordingName(const std::optional<QStringList>& names, int recording, const QString& fallback) {
    if (names && recording >= 0 && recording < names->size() && !names->at(recording).isEmpty())
        return names->at(recording);
    return fallback;
}

QString recordingChoiceLabel(const Session& session, const QString& unnamed) {
    const QDate date = QDateTime::fromMSecsSinceEpoch(session.createdAt).date();
    // Concatenated: user text may hold "%1" and must not take part in arg().
    const QString dateText = QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
    return (session.prozess.isEmpty() ? unnamed : session.prozess) + QStringLiteral(" — ") +
           (session.mitarbeiter.isEmpty() ? QStringLiteral("?") : session.mitarbeiter) +
           QStringLiteral(" (") + dateText + QLatin1Char(')');
}

} // namespace taktora::analysis
