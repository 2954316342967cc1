/*
 * Times a recording of steps grouped into cycles: start begins a run, each tap closes a step,
 * pause and resume shift the time origins, and stop or the last possible cycle ends it. An
 * injected monotonic clock gives milliseconds; runOrigin_ and stepOrigin_ mark where the run and
 * the current step began, and the frozen values hold the readings after a run ends. Progress
 * changes go out as a full report through cyclesChanged and state changes through stateChanged,
 * while stepDone, setupChanged and complete carry single events. The flags recording_, paused_,
 * done_ and starting_ decide which calls are accepted.
 */
#include "recording/recorder.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace taktora {

double steadyClockMs() {
    using namespace std::chrono;
    // Milliseconds since an unspecified steady epoch; only differences are used.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// An empty clock falls back to the steady clock.
Recorder::Recorder(MonotonicClock clock, Callbacks callbacks)
    : clock_(clock ? std::move(clock) : MonotonicClock(steadyClockMs)), callbacks_(std::move(callbacks)) {}

void Recorder::setStepsPerCycle(int steps) {
    // Values below 1 become 1; a running cycle uses the new count at its next tap.
    stepsPerCycle_ = std::max(1, steps);
    notifyState();
}

void Recorder::setCycleCount(int cycles) {
    cycleCount_ = std::clamp(cycles, 1, kMaxCycles);
    notifyState();
}

void Recorder::setStartDisabled(bool disabled) {
    startDisabled_ = disabled;
    notifyState();
}

void Recorder::setSoftResetTrigger(int value) {
    // The first value only arms the trigger; later calls reset only when the value differs, so
    // repeating a value does nothing.
    const bool changed = softTrigger_ && *softTrigger_ != value;
    softTrigger_ = value;
    if (changed)
        softReset();
}

void Recorder::setHardResetTrigger(int value) {
    // Same arming rule as the soft trigger, but completed cycles are cleared too.
    const bool changed = hardTrigger_ && *hardTrigger_ != value;
    hardTrigger_ = value;
    if (changed)
        hardReset();
}

bool Recorder::canStart() const {
    return !recording_ && !done_ && !starting_ && !startDisabled_;
}

bool Recorder::start() {
    if (!canStart())
        return false;
    // The previous run is cleared and reported before the host callback, so the host first sees an
    // empty report.
    completed_.clear();
    currentDurations_.clear();
    currentCycle_ = 0;
    currentStep_ = 0;
    notifyCycles();

    // The clock starts only once the host has its storage ready.
    if (callbacks_.recordingStart) {
        // starting_ makes canStart false while the host runs, so a nested start is refused; the
        // catch clears the flag again if the callback throws.
        starting_ = true;
        bool ready = false;
        try {
            ready = callbacks_.recordingStart(stepsPerCycle_, cycleCount_);
        } catch (...) {
            starting_ = false;
            throw;
        }
        starting_ = false;
        // Host not ready: the recorder stays idle with the cleared cycles already reported, and no
        // state change is sent.
        if (!ready)
            return false;
    }

    // Origins are taken after the callback, so time the host spends preparing is not counted.
    runOrigin_ = stepOrigin_ = now();
    frozenElapsed_ = frozenStepElapsed_ = 0;
    recording_ = true;
    paused_ = false;
    notifyCycles();
    notifyState();
    return true;
}

bool Recorder::tap() {
    if (!recording_ || paused_)
        return false;
    const double t = now();
    const double d = t - stepOrigin_;
    // A tap within kBounceMs of the step's start is ignored as a bounce.
    if (d < kBounceMs)
        return false;

    if (callbacks_.stepDone)
        callbacks_.stepDone(currentCycle_, currentStep_, d);
    currentDurations_.push_back(d);

    if (currentStep_ + 1 < stepsPerCycle_) {
        ++currentStep_;
    } else {
        const double total = std::accumulate(currentDurations_.begin(), currentDurations_.end(), 0.0);
        completed_.push_back({currentDurations_, total});
        currentDurations_.clear();
        const int completedIndex = currentCycle_;
        // Example with three planned cycles: finishing index 2 raises cycleCount_ to 4 and reports
        // it, so the run grows one cycle at a time until kMaxCycles.
        if (completedIndex + 1 < cycleCount_) {
            ++currentCycle_;
            currentStep_ = 0;
        } else if (completedIndex + 1 < kMaxCycles) {
            // The planned cycles are done: keep going until Stop or cycle 50.
            cycleCount_ = completedIndex + 2;
            if (callbacks_.setupChanged)
                callbacks_.setupChanged(stepsPerCycle_, cycleCount_);
            ++currentCycle_;
            currentStep_ = 0;
        } else {
            // The last possible cycle ends the run by itself, like stop, with the step time frozen
            // at 0.
            frozenElapsed_ = t - runOrigin_;
            frozenStepElapsed_ = 0;
            recording_ = false;
            done_ = true;
            if (callbacks_.complete)
                callbacks_.complete(completed_);
        }
    }
    // The next step is timed from this tap.
    stepOrigin_ = t;
    notifyCycles();
    notifyState();
    return true;
}

bool Recorder::pause() {
    if (!recording_ || paused_)
        return false;
    pauseStart_ = clock_();
    paused_ = true;
    notifyState();
    return true;
}

bool Recorder::resume() {
    if (!recording_ || !paused_)
        return false;
    // Paused time counts neither for the run nor for the step.
    const double p = clock_() - pauseStart_;
    // Example: a pause of 2000 ms at 10000 ms elapsed moves both origins 2000 ms later, so elapsed
    // continues from 10000.
    runOrigin_ += p;
    stepOrigin_ += p;
    paused_ = false;
    notifyState();
    return true;
}

bool Recorder::stop() {
    if (!recording_)
        return false;
    // now() returns pauseStart_ while paused, so stopping during a pause freezes the times at the
    // pause moment.
    const double t = now();
    frozenElapsed_ = t - runOrigin_;
    frozenStepElapsed_ = t - stepOrigin_;
    recording_ = false;
    paused_ = false;
    // The unfinished cycle's steps were already sent one by one; Complete carries whole cycles only.
    if (!completed_.empty()) {
        // Only with finished cycles does the run end in Done; otherwise it returns to Idle and
        // complete is not called.
        done_ = true;
        if (callbacks_.complete)
            callbacks_.complete(completed_);
    }
    notifyCycles();
    notifyState();
    return true;
}

// Leaves Done for Idle but keeps the completed cycles and frozen times until the next start clears
// them.
bool Recorder::again() {
    if (!done_)
        return false;
    done_ = false;
    notifyState();
    return true;
}

void Recorder::softReset() {
    resetRun(false);
}

void Recorder::hardReset() {
    resetRun(true);
}

void Recorder::resetRun(bool clearCompleted) {
    recording_ = false;
    paused_ = false;
    done_ = false;
    currentDurations_.clear();
    if (clearCompleted)
        completed_.clear();
    // A soft reset keeps finished cycles, so counting resumes at the next cycle index; a hard
    // reset starts again at 0.
    currentCycle_ = static_cast<int>(completed_.size());
    currentStep_ = 0;
    frozenElapsed_ = frozenStepElapsed_ = 0;
    notifyCycles();
    notifyState();
}

RecorderState Recorder::state() const {
    if (recording_)
        return paused_ ? RecorderState::Paused : RecorderState::Recording;
    return done_ ? RecorderState::Done : RecorderState::Idle;
}

CyclesReport Recorder::report() const {
    return {completed_, recording_, currentCycle_, currentStep_, currentDurations_};
}

double Recorder::now() const {
    // While paused, time stands still at the pause moment.
    return paused_ ? pauseStart_ : clock_();
}

double Recorder::elapsedMs() const {
    return recording_ ? now() - runOrigin_ : frozenElapsed_;
}

double Recorder::stepElapsedMs() const {
    return recording_ ? now() - stepOrigin_ : frozenStepElapsed_;
}

double Recorder::progress() const {
    // setCycleCount can lower the planned count below the cycles already completed, so the ratio
    // is capped at 1.
    return std::min(1.0, static_cast<double>(completed_.size()) / cycleCount_);
}

std::optional<double> Recorder::bestCycleMs() const {
    if (completed_.empty())
        return std::nullopt;
    // On equal totals min_element keeps the earliest cycle.
    return std::min_element(completed_.begin(), completed_.end(),
                            [](const auto& a, const auto& b) { return a.totalMs < b.totalMs; })
        ->totalMs;
}

void Recorder::notifyCycles() {
    if (callbacks_.cyclesChanged)
        callbacks_.cyclesChanged(report());
}

void Recorder::notifyState() {
    if (callbacks_.stateChanged)
        callbacks_.stateChanged();
}

} // namespace taktora
