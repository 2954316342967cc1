#include "coaching/coaching_columns.h"

#include "store/json.h"
#include "store/preferences.h"
#include "store/reflection_codec.h"

namespace taktora::coaching {

std::vector<CoachingColumn> columnCatalogue(const std::vector<CustomKpiDef>& customDefs) {
    std::vector<CoachingColumn> out;
    for (Question q : kQuestions) {
        CoachingColumn c;
        c.kind = CoachingColumn::Kind::Question;
        c.id = questionKey(q);
        c.question = q;
        out.push_back(c);
    }
    CoachingColumn meas;
    meas.kind = CoachingColumn::Kind::Measurability;
    meas.id = QStringLiteral("measurability");
    out.push_back(meas);
    for (CoachingKpi kpi : kCoachingKpis) {
        CoachingColumn c;
        c.kind = CoachingColumn::Kind::Kpi;
        c.id = coachingKpiKey(kpi);
        c.kpi = kpi;
        out.push_back(c);
    }
    for (const CustomKpiDef& d : customDefs) {
        CoachingColumn c;
        c.kind = CoachingColumn::Kind::Custom;
        c.id = QStringLiteral("custom:") + d.name;
        c.custom = d;
        out.push_back(c);
    }
    return out;
}

QStringList defaultVisibleColumns() {
    return {questionKey(Question::TargetState),    questionKey(Question::CurrentState),
            QStringLiteral("measurability"),       questionKey(Question::Obstacles),
            questionKey(Question::NextExperiment), questionKey(Question::Learnings)};
}

QStringList readVisibleColumns(const Preferences& prefs) {
    const auto stored = prefs.value(PrefKey::CoachingColumns);
    if (!stored)
        return defaultVisibleColumns();
    const Json list = Json::parse(toStd(*stored), nullptr, false);
    if (!list.is_array())
        return defaultVisibleColumns();
    QStringList ids;
    for (const Json& id : list) {
        if (!id.is_string())
            return defaultVisibleColumns();
        ids << toQString(id.get<std::string>());
    }
    return ids;
}

void writeVisibleColumns(Preferences& prefs, const QStringList& ids) {
    Json list = Json::array();
    for (const QString& id : ids)
        list.push_back(toStd(id));
    prefs.setValue(PrefKey::CoachingColumns, toQString(list.dump()));
}

std::vector<CoachingColumn> visibleColumns(const std::vector<CoachingColumn>& catalogue,
                                           const QStringList& visible) {
    std::vector<CoachingColumn> out;
    for (const CoachingColumn& c : catalogue)
        if (visible.contains(c.id))
            out.push_back(c);
    return out;
}

} // namespace taktora::coaching
