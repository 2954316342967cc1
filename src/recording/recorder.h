#pragma once
#include <functional>
#include <optional>
#include <vector>

// The cycle recorder: a tap-driven state machine over an injected monotonic
// clock. It owns no timer; its panel reads the live values once per frame.
namespace taktora {

// Milliseconds of a monotonic clock with sub-millisecond resolution.
using MonotonicClock = std::function<double()>;
double steadyClockMs();

struct CycleResult {
    std::vector<double> durationsMs; // in step order
    double totalMs = 0;
    bool operator==(const CycleResult&) const = default;
};

// The recorder's "cycles changed" report, from which hosts draw their results table.
struct CyclesReport {
    std::vector<CycleResult> completedCycles;
    bool recording = false;
    int currentCycle = 0;
    int currentStep = 0;
    std::vector<double> currentDurationsMs;
};

enum class RecorderState { Idle, Recording, Paused, Done };

class Recorder {
public:
    static constexpr int kMaxCycles = 50;
    static constexpr double kBounceMs = 200; // taps closer to the step start are bounces

    // Events to the host, all sent synchronously.
    struct Callbacks {
        // The recorder raised the number of cycles; the host shows and passes back the new number.
        std::function<void(int stepsPerCycle, int cycleCount)> setupChanged;
        // "GO": the host prepares its storage; false (or an exception) keeps the recorder Idle.
        std::function<bool(int stepsPerCycle, int cycleCount)> recordingStart;
        // An accepted tap closed a step; sent before the recorder moves on.
        std::function<void(int cycle, int step, double durationMs)> stepDone;
        // A run ended with at least one completed cycle.
        std::function<void(const std::vector<CycleResult>& completedCycles)> complete;
        std::function<void(const CyclesReport& report)> cyclesChanged;
        // Any change the panel should repaint for (not only the cycles).
        std::function<void()> stateChanged;
    };

    explicit Recorder(MonotonicClock clock = steadyClockMs, Callbacks callbacks = {});

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Settings from the host.
    void setStepsPerCycle(int steps); // at least 1
    int stepsPerCycle() const { return stepsPerCycle_; }
    void setCycleCount(int cycles); // 1..50
    int cycleCount() const { return cycleCount_; }
    void setStartDisabled(bool disabled);
    bool startDisabled() const { return startDisabled_; }
    // Host-owned counters: a change to a new value resets; the first value only sets the baseline.
    void setSoftResetTrigger(int value);
    void setHardResetTrigger(int value);

    // Operations; each returns whether it took effect.
    bool canStart() const;
    bool start();
    bool tap();
    bool pause();
    bool resume();
    bool stop();
    bool again();
    void softReset();
    void hardReset();

    RecorderState state() const;
    bool isRecording() const { return recording_; }
    bool isPaused() const { return paused_; }
    bool isDone() const { return done_; }
    int currentCycle() const { return currentCycle_; }
    int currentStep() const { return currentStep_; }
    const std::vector<CycleResult>& completedCycles() const { return completed_; }
    const std::vector<double>& currentDurationsMs() const { return currentDurations_; }
    CyclesReport report() const;

    // Live values, excluding paused time; frozen once the run has ended.
    double elapsedMs() const;
    double stepElapsedMs() const;
    // Completed cycles ÷ number of cycles, at most 1.
    double progress() const;
    // Smallest cycle total, where a cycle was completed.
    std::optional<double> bestCycleMs() const;

private:
    double now() const;
    void resetRun(bool clearCompleted);
    void notifyCycles();
    void notifyState();

    MonotonicClock clock_;
    Callbacks callbacks_;

    int stepsPerCycle_ = 5;
    int cycleCount_ = 3;
    bool startDisabled_ = false;
    std::optional<int> softTrigger_;
    std::optional<int> hardTrigger_;

    bool recording_ = false;
    bool paused_ = false;
    bool done_ = false;
    bool starting_ = false;
    int currentCycle_ = 0;
    int currentStep_ = 0;
    double runOrigin_ = 0;
    double stepOrigin_ = 0;
    double pauseStart_ = 0;
    double frozenElapsed_ = 0;
    double frozenStepElapsed_ = 0;
    std::vector<CycleResult> completed_;
    std::vector<double> currentDurations_;
};

} // namespace taktora
