/*
 * Converts coaching rounds between Reflection and their stored documents. Readers go through text
 * and integer, which give an empty string or 0 for absent or wrongly typed members, so a stored
 * record always yields a Reflection. questionKey and coachingKpiKey name the stored members, and
 * both reading and writing look members up through them, so the two directions use the same names.
 */
#include "store/reflection_codec.h"

namespace taktora {
namespace {

QString text(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    return (it != obj.end() && it->is_string()) ? toQString(it->get_ref<const std::string&>()) : QString();
}

std::int64_t integer(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end() || !it->is_number())
        return 0;
    // A float is truncated toward zero, e.g. 12.9 gives 12.
    return it->is_number_integer() ? it->get<std::int64_t>() : std::int64_t(it->get<double>());
}

// Same order as the pointers in measurabilityField; index i pairs a stored name with its member.
const char* const kMeasurabilityFields[] = {"isNumerical", "dataSource", "frequency", "valueType"};

QString* measurabilityField(Measurability& m, int i) {
    QString* fields[] = {&m.isNumerical, &m.dataSource, &m.frequency, &m.valueType};
    return fields[i];
}

} // namespace

QString questionKey(Question q) {
    switch (q) {
    case Question::TargetState:
        return QStringLiteral("targetState");
    case Question::CurrentState:
        return QStringLiteral("currentState");
    case Question::Obstacles:
        return QStringLiteral("obstacles");
    case Question::NextExperiment:
        return QStringLiteral("nextExperiment");
    case Question::Learnings:
        break;
    }
    return QStringLiteral("learnings");
}

// These strings are the stored member names; renaming one leaves values stored under the old name
// unread.
QString coachingKpiKey(CoachingKpi kpi) {
    switch (kpi) {
    case CoachingKpi::CycleTime:
        return QStringLiteral("zykluszeitSec");
    case CoachingKpi::TaktTime:
        return QStringLiteral("kundentaktSec");
    case CoachingKpi::LeadTime:
        return QStringLiteral("durchlaufzeitMin");
    case CoachingKpi::Oee:
        return QStringLiteral("oee");
    case CoachingKpi::Productivity:
        return QStringLiteral("produktivitaet");
    case CoachingKpi::ScrapRate:
        break;
    }
    return QStringLiteral("ausschussquotePct");
}

Reflection reflectionFromJson(const Json& r) {
    Reflection out;
    out.id = integer(r, "id");
    out.date = text(r, "date");
    out.sessionId = integer(r, "sessionId");
    for (Question q : kQuestions)
        out.answer(q) = text(r, toStd(questionKey(q)).c_str());
    // A measurability object is kept even when all four answers are empty; any other type leaves
    // it absent.
    if (const auto it = r.find("measurability"); it != r.end() && it->is_object()) {
        Measurability m;
        for (int i = 0; i < 4; ++i)
            *measurabilityField(m, i) = text(*it, kMeasurabilityFields[i]);
        out.measurability = m;
    }
    // An object sets kpis even with no usable values; a missing or non-numeric metric stays empty
    // in its slot.
    if (const auto it = r.find("kpis"); it != r.end() && it->is_object()) {
        KpiValues values;
        for (CoachingKpi kpi : kCoachingKpis) {
            const auto v = it->find(toStd(coachingKpiKey(kpi)));
            if (v != it->end() && v->is_number())
                values[size_t(kpi)] = v->get<double>();
        }
        out.kpis = values;
    }
    if (const auto it = r.find("customKpis"); it != r.end() && it->is_array()) {
        std::vector<CustomKpiValue> list;
        for (const Json& c : *it) {
            // Entries that are no object are dropped; a non-numeric value reads as 0.
            if (!c.is_object())
                continue;
            const auto v = c.find("value");
            list.push_back({text(c, "name"), (v != c.end() && v->is_number()) ? v->get<double>() : 0.0,
                            text(c, "unit")});
        }
        out.customKpis = std::move(list);
    }
    out.createdAt = integer(r, "createdAt");
    out.updatedAt = integer(r, "updatedAt");
    return out;
}

Json reflectionContentToJson(const Reflection& c) {
    Json out = Json::object();
    for (Question q : kQuestions)
        out[toStd(questionKey(q))] = toStd(c.answer(q));
    if (c.measurability) {
        // Copied because measurabilityField takes a non-const Measurability.
        Measurability m = *c.measurability;
        Json meas = Json::object();
        for (int i = 0; i < 4; ++i)
            meas[kMeasurabilityFields[i]] = toStd(*measurabilityField(m, i));
        out["measurability"] = std::move(meas);
    }
    // Empty metrics are left out, so an all-empty set is written as an empty object and reads back
    // as present with every value empty.
    if (c.kpis) {
        Json kpis = Json::object();
        for (CoachingKpi kpi : kCoachingKpis)
            if (const auto& v = (*c.kpis)[size_t(kpi)])
                kpis[toStd(coachingKpiKey(kpi))] = jsonNumber(*v);
        out["kpis"] = std::move(kpis);
    }
    if (c.customKpis) {
        Json list = Json::array();
        for (const CustomKpiValue& v : *c.customKpis)
            list.push_back(
                Json{{"name", toStd(v.name)}, {"value", jsonNumber(v.value)}, {"unit", toStd(v.unit)}});
        out["customKpis"] = std::move(list);
    }
    return out;
}

Json reflectionToJson(const Reflection& r) {
    Json out = Json::object();
    out["date"] = toStd(r.date);
    // A round tied to no recording stores no sessionId; integer reads the absence back as 0.
    if (r.sessionId != 0)
        out["sessionId"] = r.sessionId;
    // The content keys are the question keys and the three optional members, so none overwrites
    // date or sessionId; `id` is not written.
    const Json content = reflectionContentToJson(r);
    for (const auto& [name, value] : content.items())
        out[name] = value;
    out["createdAt"] = r.createdAt;
    out["updatedAt"] = r.updatedAt;
    return out;
}

// The members that reflectionContentToJson writes only when they are set.
std::vector<std::string> reflectionOptionalFields() {
    return {"measurability", "kpis", "customKpis"};
}

// A one-member change document keyed by the question's stored name.
Json reflectionAnswerChange(Question q, const QString& text) {
    return Json{{toStd(questionKey(q)), toStd(text)}};
}

} // namespace taktora
