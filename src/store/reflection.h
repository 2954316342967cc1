#pragma once
#include "store/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QString>
#include <vector>

namespace taktora {

// The five questions of a coaching round, in their fixed order.
enum class Question { TargetState, CurrentState, Obstacles, NextExperiment, Learnings };
inline constexpr int kQuestionCount = 5;
inline constexpr std::array<Question, kQuestionCount> kQuestions = {
    Question::TargetState, Question::CurrentState, Question::Obstacles, Question::NextExperiment,
    Question::Learnings};

// How well the current condition is captured in numbers. Each field is empty
// or one of its values ("yes"/"partial"/"no", "measured"/"system"/"observed"/
// "estimated", "daily"/"weekly"/"monthly"/"rarely", "process"/"result"/"both").
struct Measurability {
    QString isNumerical;
    QString dataSource;
    QString frequency;
    QString valueType;
    bool operator==(const Measurability&) const = default;
};

// The predefined metrics of a coaching round, in their fixed order.
enum class CoachingKpi { CycleTime, TaktTime, LeadTime, Oee, Productivity, ScrapRate };
inline constexpr int kCoachingKpiCount = 6;
inline constexpr std::array<CoachingKpi, kCoachingKpiCount> kCoachingKpis = {
    CoachingKpi::CycleTime, CoachingKpi::TaktTime,     CoachingKpi::LeadTime,
    CoachingKpi::Oee,       CoachingKpi::Productivity, CoachingKpi::ScrapRate};
// Indexed by CoachingKpi; an absent value is no value.
using KpiValues = std::array<std::optional<double>, kCoachingKpiCount>;

// A metric the user defined, with the value of one round.
struct CustomKpiValue {
    QString name;
    double value = 0;
    QString unit;
    bool operator==(const CustomKpiValue&) const = default;
};

inline constexpr int kAnswerLimit = 2000;
inline constexpr int kCustomKpiNameLimit = 100;
inline constexpr int kCustomKpiUnitLimit = 20;

// One coaching round (table `reflections`): the answers to the five
// questions, an optional measurability check and optional metric values,
// dated by day and optionally tied to a recording.
struct Reflection {
    Id id = 0;
    QString date;     // year-month-day
    Id sessionId = 0; // 0: the round belongs to no recording
    QString targetState;
    QString currentState;
    QString obstacles;
    QString nextExperiment;
    QString learnings;
    std::optional<Measurability> measurability;
    std::optional<KpiValues> kpis;
    std::optional<std::vector<CustomKpiValue>> customKpis;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;

    const QString& answer(Question q) const;
    QString& answer(Question q);
    bool operator==(const Reflection&) const = default;
};

inline const QString& Reflection::answer(Question q) const {
    switch (q) {
    case Question::TargetState:
        return targetState;
    case Question::CurrentState:
        return currentState;
    case Question::Obstacles:
        return obstacles;
    case Question::NextExperiment:
        return nextExperiment;
    case Question::Learnings:
        break;
    }
    return learnings;
}

inline QString& Reflection::answer(Question q) {
    return const_cast<QString&>(static_cast<const Reflection&>(*this).answer(q));
}

} // namespace taktora
