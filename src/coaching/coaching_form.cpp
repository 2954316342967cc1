#include "coaching/coaching_form.h"

#include "coaching/question_guide.h"
#include "store/text_clean.h"

#include <algorithm>

namespace taktora::coaching {

CoachingForm::CoachingForm() {
    clear();
}

QString CoachingForm::setAnswer(Question q, const QString& typed) {
    m_answers.answer(q) = cleanTypingText(typed, kAnswerLimit);
    return m_answers.answer(q);
}

int CoachingForm::filledCount() const {
    return int(std::count_if(kQuestions.begin(), kQuestions.end(),
                             [this](Question q) { return !answer(q).trimmed().isEmpty(); }));
}

void CoachingForm::choose(MeasurabilityField field, const QString& value) {
    fieldOf(m_measurability, field) = value;
}

std::optional<double> CoachingForm::customValue(const QString& name) const {
    for (const CustomKpiValue& v : m_custom)
        if (v.name == name)
            return v.value;
    return std::nullopt;
}

void CoachingForm::setCustomValue(const CustomKpiDef& def, std::optional<double> value) {
    removeCustomValue(def.name);
    if (value)
        m_custom.push_back({def.name, *value, def.unit});
}

void CoachingForm::removeCustomValue(const QString& name) {
    m_custom.erase(std::remove_if(m_custom.begin(), m_custom.end(),
                                  [&name](const CustomKpiValue& v) { return v.name == name; }),
                   m_custom.end());
}

GuideState CoachingForm::guide(Question q, int index) const {
    if (index < 0 || index >= guidingQuestionCount(q))
        return GuideState::Open;
    return m_guides[size_t(q)][size_t(index)];
}

void CoachingForm::toggleChecked(Question q, int index) {
    if (index < 0 || index >= guidingQuestionCount(q))
        return;
    GuideState& s = m_guides[size_t(q)][size_t(index)];
    s = s == GuideState::Checked ? GuideState::Open : GuideState::Checked;
}

void CoachingForm::toggleNotApplicable(Question q, int index) {
    if (index < 0 || index >= guidingQuestionCount(q))
        return;
    GuideState& s = m_guides[size_t(q)][size_t(index)];
    s = s == GuideState::NotApplicable ? GuideState::Open : GuideState::NotApplicable;
}

bool CoachingForm::guidesDone(Question q) const {
    for (int i = 0; i < guidingQuestionCount(q); ++i)
        if (guide(q, i) == GuideState::Open)
            return false;
    return true;
}

void CoachingForm::reopenGuides() {
    for (auto& row : m_guides)
        row.fill(GuideState::Open);
}

void CoachingForm::setCurrent(int number) {
    m_current = std::clamp(number, kIntroduction, kQuestionCount);
}

void CoachingForm::clear() {
    m_answers = Reflection{};
    m_measurability = Measurability{};
    m_kpis = KpiValues{};
    m_custom.clear();
    reopenGuides();
    m_edited.reset();
    m_current = kIntroduction;
}

void CoachingForm::load(const Reflection& entry) {
    for (Question q : kQuestions)
        m_answers.answer(q) = entry.answer(q);
    m_measurability = entry.measurability.value_or(Measurability{});
    m_kpis = entry.kpis.value_or(KpiValues{});
    m_custom = entry.customKpis.value_or(std::vector<CustomKpiValue>{});
    m_edited = entry;
    m_current = 1;
}

Reflection CoachingForm::content(const QString& today, Id sessionId) const {
    Reflection r;
    r.date = m_edited ? m_edited->date : today;
    r.sessionId = m_edited ? m_edited->sessionId : sessionId;
    for (Question q : kQuestions)
        r.answer(q) = answer(q);
    if (!m_measurability.isNumerical.isEmpty())
        r.measurability = m_measurability;
    if (std::any_of(m_kpis.begin(), m_kpis.end(),
                    [](const std::optional<double>& v) { return v && *v != 0; }))
        r.kpis = m_kpis;
    if (!m_custom.empty())
        r.customKpis = m_custom;
    return r;
}

} // namespace taktora::coaching
