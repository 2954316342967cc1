#include "coaching/coaching_metrics.h"

#include "store/json.h"
#include "store/preferences.h"
#include "store/reflection_codec.h"

#include <algorithm>

namespace taktora::coaching {

CoachingDomain readCoachingDomain(const Preferences& prefs) {
    return prefs.value(PrefKey::CoachingDomain) == QStringLiteral("administration")
               ? CoachingDomain::Administration
               : CoachingDomain::Production;
}

void writeCoachingDomain(Preferences& prefs, CoachingDomain domain) {
    prefs.setValue(PrefKey::CoachingDomain, domain == CoachingDomain::Administration
                                                ? QStringLiteral("administration")
                                                : QStringLiteral("production"));
}

QString kpiUnit(CoachingKpi kpi) {
    switch (kpi) {
    case CoachingKpi::CycleTime:
    case CoachingKpi::TaktTime:
        return QStringLiteral("s");
    case CoachingKpi::LeadTime:
        return QStringLiteral("min");
    case CoachingKpi::Oee:
    case CoachingKpi::Productivity:
    case CoachingKpi::ScrapRate:
        break;
    }
    return QStringLiteral("%");
}

QString kpiLabelKey(CoachingKpi kpi, CoachingDomain domain) {
    return QStringLiteral("kpi.%1.%2")
        .arg(domain == CoachingDomain::Administration ? QLatin1String("administration")
                                                      : QLatin1String("production"),
             coachingKpiKey(kpi));
}

std::vector<CustomKpiDef> readCustomKpiDefs(const Preferences& prefs) {
    std::vector<CustomKpiDef> out;
    const auto stored = prefs.value(PrefKey::CustomKpiDefs);
    if (!stored)
        return out;
    const Json list = Json::parse(toStd(*stored), nullptr, false);
    if (!list.is_array())
        return out;
    for (const Json& d : list) {
        if (!d.is_object() || !d.contains("name") || !d["name"].is_string())
            continue;
        const auto unit = d.find("unit");
        out.push_back({toQString(d["name"].get<std::string>()), unit != d.end() && unit->is_string()
                                                                    ? toQString(unit->get<std::string>())
                                                                    : QStringLiteral("-")});
    }
    return out;
}

void writeCustomKpiDefs(Preferences& prefs, const std::vector<CustomKpiDef>& defs) {
    Json list = Json::array();
    for (const CustomKpiDef& d : defs)
        list.push_back(Json{{"name", toStd(d.name)}, {"unit", toStd(d.unit)}});
    prefs.setValue(PrefKey::CustomKpiDefs, toQString(list.dump()));
}

bool addCustomKpiDef(std::vector<CustomKpiDef>& defs, const QString& name, const QString& unit) {
    const QString n = name.trimmed().left(kCustomKpiNameLimit);
    if (n.isEmpty())
        return false;
    if (std::any_of(defs.begin(), defs.end(), [&n](const CustomKpiDef& d) { return d.name == n; }))
        return false;
    const QString u = unit.trimmed().left(kCustomKpiUnitLimit);
    defs.push_back({n, u.isEmpty() ? QStringLiteral("-") : u});
    return true;
}

QString formatKpiValue(double value, bool decimalComma) {
    QString text = QString::number(value, 'g', 15);
    if (decimalComma)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace taktora::coaching
