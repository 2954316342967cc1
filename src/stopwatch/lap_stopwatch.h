#pragma once
#include <functional>
#include <vector>

namespace taktora {

// The simple mode's stopwatch: start, stop, resume, laps. Time comes from an
// injected monotonic clock in milliseconds, so tests move it by hand.
class LapStopwatch {
public:
    using Clock = std::function<double()>;
    explicit LapStopwatch(Clock clock);

    bool isRunning() const { return m_running; }
    // The elapsed time now: the stopped time, or that plus the running stretch.
    double elapsedMs() const;
    // Elapsed time at each lap, in order.
    const std::vector<double>& laps() const { return m_laps; }
    // A lap's own duration: its elapsed time minus the previous lap's.
    double lapDurationMs(int index) const;

    // Starts, or resumes from the stopped time.
    void start();
    // Stops and keeps the time.
    void stop();
    // While running: records the elapsed time as a lap.
    void lap();
    // Stops, sets the time to 0 and clears the laps.
    void reset();

private:
    Clock m_clock;
    bool m_running = false;
    double m_startedAt = 0;
    double m_stoppedMs = 0;
    std::vector<double> m_laps;
};

} // namespace taktora
