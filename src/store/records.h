#pragma once
#include <cstdint>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

using Id = std::int64_t;

// One timed execution of one step in one cycle (milliseconds).
struct Measurement {
    double startMs = 0;
    double endMs = 0;
    double deltaMs = 0;
    bool excluded = false; // a disturbed time: kept and shown, left out of every figure
    bool operator==(const Measurement&) const = default;
};

// A recording of one step: indexed by cycle, empty slots for untimed cycles.
using MeasurementList = std::vector<std::optional<Measurement>>;

// One process step of one session (table `steps`).
struct Step {
    Id id = 0;
    Id sessionId = 0;
    int nr = 0;
    QString name;
    MeasurementList measurements;
    std::vector<MeasurementList> previousRecordings; // archived recordings, oldest first
    std::optional<QString> valueCategory;            // "value", "necessary" or "waste"
    std::optional<double> ratingPct;                 // performance rating; absent means 100
};

// One recorded process (table `sessions`).
struct Session {
    Id id = 0;
    QString prozess;
    QString aufnahmedatum;
    QString mitarbeiter;
    QString coach;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    std::optional<double> targetTaktTimeSec;
    std::optional<double> annualSalary;
    std::optional<double> weeklyHours;
    std::optional<double> cyclesPerDay;
    std::optional<double> multiplier;
    std::optional<QStringList> recordingNames;
    std::optional<double> allowancePct; // personal, fatigue and delay allowance; absent means 0
    std::optional<double> accuracyPct;  // accuracy for required observations; absent means 5
};

// The header fields of a session as the user enters and edits them.
struct SessionHeader {
    QString process;
    QString date; // year-month-day
    QString employee;
    QString coach;
    bool operator==(const SessionHeader&) const = default;
};

// A waste ("muda") tag: this step shows this kind of waste (table `mudaTags`).
struct MudaTag {
    Id id = 0;
    Id sessionId = 0;
    Id stepId = 0;
    QString type; // one of the seven waste type keys
    QString note;
    bool operator==(const MudaTag&) const = default;
};

// A session's settings of the cost model; absent means the default.
enum class CostSetting { AnnualSalary, WeeklyHours, CyclesPerDay, Multiplier };

} // namespace taktora
