#include "recording/recording_actions.h"

#include "store/database.h"
#include "store/json.h"
#include "store/recording_ops.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/text_clean.h"

#include <algorithm>

namespace taktora {

namespace {

int timesIn(const MeasurementList& list) {
    return int(std::count_if(list.begin(), list.end(), [](const auto& m) { return m.has_value(); }));
}

} // namespace

bool holdsCurrentTimes(const Step& step) {
    return timesIn(step.measurements) > 0;
}

bool hasCurrentTimes(const StepList& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const auto& s) { return holdsCurrentTimes(*s); });
}

bool holdsAnyTimes(const Step& step) {
    return holdsCurrentTimes(step) ||
           std::any_of(step.previousRecordings.begin(), step.previousRecordings.end(),
                       [](const auto& list) { return timesIn(list) > 0; });
}

RecordingCounts recordingCounts(const StepList& steps) {
    RecordingCounts c;
    for (const auto& step : steps) {
        const int filled = timesIn(step->measurements);
        c.hasCurrentTimes = c.hasCurrentTimes || filled > 0;
        c.filledCount = std::max(c.filledCount, filled);
        c.archiveCount = std::max(c.archiveCount, int(step->previousRecordings.size()));
    }
    c.recordingCount = c.archiveCount + (c.hasCurrentTimes ? 1 : 0);
    return c;
}

int cyclesShownCurrent(const RecordingCounts& counts, int totalCycles) {
    return std::max({counts.filledCount, totalCycles, 5});
}

int cyclesShownArchive(const StepList& steps, int archive) {
    int most = 1;
    for (const auto& step : steps) {
        if (archive >= 0 && archive < int(step->previousRecordings.size()))
            most = std::max(most, timesIn(step->previousRecordings[std::size_t(archive)]));
    }
    return most;
}

QString archiveName(const std::optional<Session>& session, int archive,
                    const std::function<QString(int nr)>& fallback) {
    if (session && session->recordingNames && archive >= 0 && archive < session->recordingNames->size()) {
        const QString& name = session->recordingNames->at(archive);
        if (!name.isEmpty())
            return name;
    }
    return fallback(archive + 1);
}

void prepareRecording(Database& db, Id sessionId, const StepList& steps, int stepsPerCycle,
                      const std::function<QString(int nr)>& defaultName) {
    const bool timed = hasCurrentTimes(steps);
    db.transaction({"steps", "mudaTags", "auditLog"}, [&] {
        if (timed) {
            // Incomplete cycles are dropped first, so the archive holds whole cycles only.
            trimToCompleteCycles(db, sessionId);
            archiveRecording(db, sessionId);
        }
        for (int position = int(steps.size()); position < stepsPerCycle; ++position)
            addStep(db, sessionId, position, defaultName(position + 1));
    });
}

bool canMoveStep(const StepList& steps, Id dragged, Id target) {
    if (dragged == target)
        return false;
    auto find = [&](Id id) -> const Step* {
        for (const auto& s : steps) {
            if (s->id == id)
                return s.get();
        }
        return nullptr;
    };
    const Step* d = find(dragged);
    const Step* t = find(target);
    return d && t && !holdsCurrentTimes(*d) && !holdsCurrentTimes(*t);
}

int singleMeasurementSlot(const Step& step, int currentCycle) {
    const auto empty = std::find_if(step.measurements.begin(), step.measurements.end(),
                                    [](const auto& m) { return !m.has_value(); });
    return empty != step.measurements.end() ? int(empty - step.measurements.begin())
                                            : std::max(0, currentCycle);
}

bool renameArchive(Database& db, const Session& session, int archive, const QString& answer,
                   const QString& currentName) {
    const QString name = cleanText(answer, kNameLimit);
    if (name.isEmpty() || name == currentName || archive < 0)
        return false;
    QStringList names = session.recordingNames.value_or(QStringList());
    while (names.size() <= archive)
        names.append(QString());
    names[archive] = name;
    setRecordingNames(db, session.id, names);
    return true;
}

} // namespace taktora
