#pragma once
#include "coaching/coaching_metrics.h"
#include "coaching/measurability_level.h"
#include "store/reflection.h"

#include <array>
#include <optional>
#include <QString>
#include <vector>

namespace taktora::coaching {

enum class GuideState { Open, Checked, NotApplicable };

// The coaching round being answered: nothing of it is stored before saving.
// Shared by the single and the live mode.
class CoachingForm {
public:
    static constexpr int kIntroduction = 0;

    CoachingForm();

    const QString& answer(Question q) const { return m_answers.answer(q); }
    // Tags are stripped and the text cut to 2000 characters, but not trimmed:
    // the user is still typing. Returns the text kept.
    QString setAnswer(Question q, const QString& typed);
    int filledCount() const;
    bool allBlank() const { return filledCount() == 0; }

    const Measurability& measurability() const { return m_measurability; }
    // Pressing the chosen value again keeps it.
    void choose(MeasurabilityField field, const QString& value);
    MeasurabilityLevel level() const { return measurabilityLevel(m_measurability); }

    std::optional<double> kpi(CoachingKpi kpi) const { return m_kpis[size_t(kpi)]; }
    void setKpi(CoachingKpi kpi, std::optional<double> value) { m_kpis[size_t(kpi)] = value; }
    const std::vector<CustomKpiValue>& customValues() const { return m_custom; }
    std::optional<double> customValue(const QString& name) const;
    // Drops the value of `def.name` and, given a value, appends it anew with the definition's unit.
    void setCustomValue(const CustomKpiDef& def, std::optional<double> value);
    void removeCustomValue(const QString& name);

    GuideState guide(Question q, int index) const;
    // Checked, or open again when it was checked.
    void toggleChecked(Question q, int index);
    // Not applicable, or open again when it was.
    void toggleNotApplicable(Question q, int index);
    // No guiding question of `q` is open.
    bool guidesDone(Question q) const;
    void reopenGuides();

    // The introduction (0) or question 1 to 5.
    int current() const { return m_current; }
    void setCurrent(int number);

    // The stored entry being edited, if any.
    const std::optional<Reflection>& edited() const { return m_edited; }

    // Everything back to the start: answers, checks, metrics, guiding
    // questions, the edited entry; the introduction shows.
    void clear();
    // Takes an entry's content for editing and shows question 1; the guiding
    // questions keep their states.
    void load(const Reflection& entry);

    // What saving stores: the edited entry's date and recording or `today`
    // and `sessionId`; the check only when its first row is answered; the
    // metrics only when one is present and not 0; custom values when any.
    Reflection content(const QString& today, Id sessionId) const;

private:
    Reflection m_answers;
    Measurability m_measurability;
    KpiValues m_kpis{};
    std::vector<CustomKpiValue> m_custom;
    std::array<std::array<GuideState, 5>, kQuestionCount> m_guides{};
    int m_current = kIntroduction;
    std::optional<Reflection> m_edited;
};

} // namespace taktora::coaching
