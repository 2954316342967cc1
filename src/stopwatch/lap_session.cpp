/*
 * Turns stopwatch results into a new stored session, either one step per lap or one step per
 * recorder step with a measurement for each cycle. Both functions check the name and input first
 * and throw Error before the database is touched. They then build the step list and hand it, with
 * the date as ISO text, to createSessionWithSteps.
 */
#include "stopwatch/lap_session.h"

#include "store/error.h"
#include "store/session_with_steps.h"

namespace taktora {

Id saveLapsAsSession(Database& db, const QString& process, const QDate& date,
                     const std::vector<double>& lapsMs, const QStringList& stepNames,
                     const std::function<QString(int nr)>& defaultName) {
    const QString name = process.trimmed();
    if (name.isEmpty() || lapsMs.empty())
        throw Error(std::string("A recording needs a process name and at least one lap"));
    // Laps hold elapsed times. For example, laps 1200, 3000 and 4500 become measurements {0, 1200,
    // 1200}, {1200, 3000, 1800} and {3000, 4500, 1500}.
    std::vector<NewTimedStep> steps;
    double previous = 0;
    for (std::size_t i = 0; i < lapsMs.size(); ++i) {
        const int nr = int(i) + 1;
        // QStringList::value gives an empty string past the list's end, so a short name list falls
        // back to defaultName.
        const QString typed = stepNames.value(int(i)).trimmed();
        steps.push_back({typed.isEmpty() ? defaultName(nr) : typed,
                         MeasurementList{Measurement{previous, lapsMs[i], lapsMs[i] - previous}}});
        previous = lapsMs[i];
    }
    return createSessionWithSteps(db, NewSession{name, date.toString(Qt::ISODate), {}, {}}, steps);
}

Id saveCyclesAsSession(Database& db, const QString& process, const QDate& date,
                       const std::vector<std::vector<double>>& cycleDurationsMs, int stepCount,
                       const QStringList& stepNames, const std::function<QString(int nr)>& defaultName) {
    const QString name = process.trimmed();
    if (name.isEmpty() || cycleDurationsMs.empty())
        throw Error(std::string("A recording needs a process name and at least one completed cycle"));
    std::vector<NewTimedStep> steps;
    // A stepCount of zero or less gives a session with no steps.
    for (int s = 0; s < stepCount; ++s) {
        MeasurementList times;
        double start = 0;
        // Example: if step 0 took 500 ms in cycle one and 700 ms in cycle two, it gets {0, 500,
        // 500} and {500, 1200, 700}.
        for (const std::vector<double>& cycle : cycleDurationsMs) {
            // A cycle with fewer durations than stepCount adds a zero-length measurement.
            const double delta = size_t(s) < cycle.size() ? cycle[size_t(s)] : 0;
            times.push_back(Measurement{start, start + delta, delta});
            start += delta;
        }
        const QString typed = stepNames.value(s).trimmed();
        steps.push_back({typed.isEmpty() ? defaultName(s + 1) : typed, std::move(times)});
    }
    return createSessionWithSteps(db, NewSession{name, date.toString(Qt::ISODate), {}, {}}, steps);
}

} // namespace taktora
