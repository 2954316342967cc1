#include "recording/statistics.h"

#include <algorithm>

namespace taktora {

namespace {

// Running sums without collecting the times first: the summary table asks for
// these for every step on every change.
struct Accumulator {
    double sum = 0;
    double min = 0;
    double max = 0;
    int count = 0;

    void add(const MeasurementList& list) {
        for (const auto& slot : list) {
            const auto time = countedMs(slot);
            if (!time)
                continue;
            const double d = *time;
            if (count == 0) {
                min = max = d;
            } else {
                min = std::min(min, d);
                max = std::max(max, d);
            }
            sum += d;
            ++count;
        }
    }

    StepStats stats() const {
        if (count == 0)
            return {};
        return {sum / count, min, max, count};
    }
};

CycleFigures figuresFrom(double fastest, double average) {
    CycleFigures f;
    f.fastestPossibleMs = fastest;
    f.averageCycleMs = average;
    f.savingsMs = average - fastest;
    f.savingsPercent = average > 0 ? f.savingsMs / average * 100.0 : 0.0;
    return f;
}

template <typename StatsOf> CycleFigures sumFigures(const std::vector<Step>& steps, StatsOf statsOf) {
    double fastest = 0;
    double average = 0;
    for (const Step& step : steps) {
        const StepStats s = statsOf(step);
        if (s.count > 0) {
            fastest += s.minMs;
            average += s.avgMs;
        }
    }
    return figuresFrom(fastest, average);
}

const MeasurementList& emptyList() {
    static const MeasurementList empty;
    return empty;
}

} // namespace

const MeasurementList& recordingOf(const Step& step, int recording) {
    if (recording == kCurrentRecording)
        return step.measurements;
    if (recording < 0 || recording >= static_cast<int>(step.previousRecordings.size()))
        return emptyList();
    return step.previousRecordings[static_cast<std::size_t>(recording)];
}

std::vector<double> stepTimes(const MeasurementList& list) {
    std::vector<double> times;
    for (const auto& slot : list) {
        if (const auto time = countedMs(slot))
            times.push_back(*time);
    }
    return times;
}

std::vector<double> stepTimes(const Step& step, int recording) {
    return stepTimes(recordingOf(step, recording));
}

std::vector<double> stepTimesAllRecordings(const Step& step) {
    std::vector<double> times;
    for (const MeasurementList& archive : step.previousRecordings) {
        const auto part = stepTimes(archive);
        times.insert(times.end(), part.begin(), part.end());
    }
    const auto current = stepTimes(step.measurements);
    times.insert(times.end(), current.begin(), current.end());
    return times;
}

StepStats stepStats(const MeasurementList& list) {
    Accumulator acc;
    acc.add(list);
    return acc.stats();
}

StepStats stepStats(const Step& step, int recording) {
    return stepStats(recordingOf(step, recording));
}

StepStats stepStatsAllRecordings(const Step& step) {
    // Same order as stepTimesAllRecordings, so the sum is bit-for-bit the same.
    Accumulator acc;
    for (const MeasurementList& archive : step.previousRecordings)
        acc.add(archive);
    acc.add(step.measurements);
    return acc.stats();
}

double cycleTotalMs(const std::vector<Step>& steps, int cycle, int recording) {
    if (cycle < 0)
        return 0;
    double total = 0;
    for (const Step& step : steps) {
        const MeasurementList& list = recordingOf(step, recording);
        if (cycle < static_cast<int>(list.size()))
            total += countedMs(list[static_cast<std::size_t>(cycle)]).value_or(0.0);
    }
    return total;
}

CycleFigures cycleFigures(const std::vector<Step>& steps, int recording) {
    return sumFigures(steps, [recording](const Step& s) { return stepStats(s, recording); });
}

CycleFigures cycleFiguresAllRecordings(const std::vector<Step>& steps) {
    return sumFigures(steps, [](const Step& s) { return stepStatsAllRecordings(s); });
}

double fastestPossibleCycleMs(const std::vector<Step>& steps, int recording) {
    return cycleFigures(steps, recording).fastestPossibleMs;
}

double averageCycleTimeMs(const std::vector<Step>& steps, int recording) {
    return cycleFigures(steps, recording).averageCycleMs;
}

double savingsPotentialMs(const std::vector<Step>& steps, int recording) {
    return cycleFigures(steps, recording).savingsMs;
}

double savingsPotentialPercent(const std::vector<Step>& steps, int recording) {
    return cycleFigures(steps, recording).savingsPercent;
}

double fastestPossibleCycleAllRecordingsMs(const std::vector<Step>& steps) {
    return cycleFiguresAllRecordings(steps).fastestPossibleMs;
}

double averageCycleTimeAllRecordingsMs(const std::vector<Step>& steps) {
    return cycleFiguresAllRecordings(steps).averageCycleMs;
}

double savingsPotentialAllRecordingsMs(const std::vector<Step>& steps) {
    return cycleFiguresAllRecordings(steps).savingsMs;
}

double savingsPercentAllRecordings(const std::vector<Step>& steps) {
    return cycleFiguresAllRecordings(steps).savingsPercent;
}

std::vector<Step> withRecording(const std::vector<Step>& steps, int recording) {
    std::vector<Step> out = steps;
    for (Step& step : out) {
        if (recording != kCurrentRecording)
            step.measurements = recordingOf(step, recording);
    }
    return out;
}

} // namespace taktora
