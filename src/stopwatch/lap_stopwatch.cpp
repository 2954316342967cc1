/*
 * Elapsed time is the time kept in m_stoppedMs, plus the stretch since m_startedAt while running.
 * Laps store elapsed times, not durations.
 */
#include "stopwatch/lap_stopwatch.h"

namespace taktora {

LapStopwatch::LapStopwatch(Clock clock) : m_clock(std::move(clock)) {}

double LapStopwatch::elapsedMs() const {
    return m_running ? m_stoppedMs + (m_clock() - m_startedAt) : m_stoppedMs;
}

// For example, with laps 1200 and 3000, index 1 gives 1800; an index out of range gives 0.
double LapStopwatch::lapDurationMs(int index) const {
    if (index < 0 || index >= int(m_laps.size()))
        return 0;
    return index == 0 ? m_laps[0] : m_laps[size_t(index)] - m_laps[size_t(index) - 1];
}

void LapStopwatch::start() {
    if (m_running)
        return;
    m_startedAt = m_clock();
    m_running = true;
}

void LapStopwatch::stop() {
    if (!m_running)
        return;
    // Folds the running stretch into the kept time before the flag is cleared.
    m_stoppedMs = elapsedMs();
    m_running = false;
}

// Does nothing while stopped.
void LapStopwatch::lap() {
    if (m_running)
        m_laps.push_back(elapsedMs());
}

void LapStopwatch::reset() {
    m_running = false;
    m_stoppedMs = 0;
    m_laps.clear();
}

} // namespace taktora
