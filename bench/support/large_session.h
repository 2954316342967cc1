#pragma once
#include "store/records.h"

#include <QString>
#include <random>
#include <vector>

// The largest recording a view allows: 150 steps × 50 cycles of random times
// (0.3 to 90 s), each step with the same number of archived recordings.
namespace taktora::bench {

inline constexpr int kSteps = 150;
inline constexpr int kCycles = 50;

struct LargeSessionShape {
    int archives = 3;
    double gapChance = 0.05; // share of empty slots (missed taps)
    unsigned seed = 7;
};

inline MeasurementList randomRecording(std::mt19937& rng, double gapChance) {
    std::uniform_real_distribution<double> duration(300.0, 90000.0);
    std::bernoulli_distribution gap(gapChance);
    MeasurementList list;
    for (int c = 0; c < kCycles; ++c) {
        if (gapChance > 0 && gap(rng)) {
            list.push_back(std::nullopt);
        } else {
            const double d = duration(rng);
            list.push_back(Measurement{0, d, d});
        }
    }
    return list;
}

inline std::vector<Step> largeSession(const LargeSessionShape& shape = {}) {
    std::mt19937 rng(shape.seed);
    std::vector<Step> out;
    for (int s = 0; s < kSteps; ++s) {
        Step step;
        step.id = s + 1;
        step.nr = s;
        step.name = QStringLiteral("Step %1").arg(s + 1);
        for (int a = 0; a < shape.archives; ++a)
            step.previousRecordings.push_back(randomRecording(rng, shape.gapChance));
        step.measurements = randomRecording(rng, shape.gapChance);
        out.push_back(std::move(step));
    }
    return out;
}

// The largest recording as the file exports write and read it: a full
// header, and steps without archives (files carry the current recording).
inline Session exportSession() {
    Session s;
    s.id = 1;
    s.prozess = QStringLiteral("Montage Magnetventil Typ B4");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    s.mitarbeiter = QStringLiteral("Monteurin");
    s.coach = QStringLiteral("Teamleiter");
    s.targetTaktTimeSec = 60;
    s.cyclesPerDay = 420;
    return s;
}

inline const std::vector<Step>& exportSteps() {
    static const std::vector<Step> large = largeSession({0, 0.05, 7});
    return large;
}

} // namespace taktora::bench
