/*
 * Converts between JSON documents and the Session, Step, MudaTag and Measurement records, and
 * builds the small JSON objects used as field changes. Readers are lenient: a field that is
 * missing or has the wrong type becomes 0, an empty string or nullopt rather than an error.
 * Writers leave unset optionals out of whole records, and change objects write them as null.
 */
#include "store/record_codec.h"

namespace taktora {
namespace {

// Only JSON numbers count; a numeric string such as "5" gives the fallback.
double number(const Json& obj, const char* name, double fallback = 0) {
    const auto it = obj.find(name);
    return (it != obj.end() && it->is_number()) ? it->get<double>() : fallback;
}

std::optional<double> optionalNumber(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it != obj.end() && it->is_number())
        return it->get<double>();
    return std::nullopt;
}

// Values that are not strings, null included, read as an empty QString.
QString text(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    return (it != obj.end() && it->is_string()) ? toQString(it->get_ref<const std::string&>()) : QString();
}

Id integer(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end() || !it->is_number())
        return 0;
    // A floating value is truncated toward zero by the cast; for example, 12.9 gives 12.
    return it->is_number_integer() ? it->get<Id>() : Id(it->get<double>());
}

} // namespace

std::optional<Measurement> measurementFromJson(const Json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto delta = value.find("deltaMs");
    // A slot without a numeric deltaMs counts as an empty slot, even when start and end are
    // present.
    if (delta == value.end() || !delta->is_number())
        return std::nullopt;
    const auto excluded = value.find("excluded");
    // Only a JSON true marks a time as excluded; the string "true" does not.
    const bool isExcluded = excluded != value.end() && excluded->is_boolean() && excluded->get<bool>();
    // A missing startMs or endMs reads as 0.
    return Measurement{number(value, "startMs"), number(value, "endMs"), delta->get<double>(), isExcluded};
}

Json measurementToJson(const std::optional<Measurement>& m) {
    // An empty slot is stored as null, so the other slots keep their positions in the list.
    if (!m)
        return nullptr;
    Json out{{"startMs", jsonNumber(m->startMs)},
             {"endMs", jsonNumber(m->endMs)},
             {"deltaMs", jsonNumber(m->deltaMs)}};
    if (m->excluded)
        out["excluded"] = true; // absent on every ordinary time, as in older files
    return out;
}

MeasurementList measurementListFromJson(const Json& value) {
    MeasurementList out;
    // A value that is not an array, null included, gives an empty list.
    if (!value.is_array())
        return out;
    out.reserve(value.size());
    for (const auto& slot : value)
        out.push_back(measurementFromJson(slot));
    return out;
}

Json measurementListToJson(const MeasurementList& list) {
    Json out = Json::array();
    for (const auto& m : list)
        out.push_back(measurementToJson(m));
    return out;
}

Step stepFromJson(const Json& r) {
    Step s;
    s.id = integer(r, "id");
    s.sessionId = integer(r, "sessionId");
    // nr is read as an Id and narrowed to int.
    s.nr = int(integer(r, "nr"));
    s.name = text(r, "name");
    if (const auto it = r.find("measurements"); it != r.end())
        s.measurements = measurementListFromJson(*it);
    // An archive entry that is not an array is read as an empty list by measurementListFromJson.
    if (const auto it = r.find("previousRecordings"); it != r.end() && it->is_array())
        for (const auto& rec : *it)
            s.previousRecordings.push_back(measurementListFromJson(rec));
    if (const auto it = r.find("valueCategory"); it != r.end() && it->is_string())
        s.valueCategory = toQString(it->get_ref<const std::string&>());
    s.ratingPct = optionalNumber(r, "ratingPct");
    return s;
}

Json stepToJson(const Step& s) {
    Json r = Json::object();
    // An unsaved step, with id 0, carries no id field.
    if (s.id != 0)
        r["id"] = s.id;
    r["sessionId"] = s.sessionId;
    r["nr"] = s.nr;
    r["name"] = toStd(s.name);
    r["measurements"] = measurementListToJson(s.measurements);
    Json archives = Json::array();
    for (const MeasurementList& list : s.previousRecordings)
        archives.push_back(measurementListToJson(list));
    // Archives are always written, as an empty array when there are none.
    r["previousRecordings"] = std::move(archives);
    if (s.valueCategory)
        r["valueCategory"] = toStd(*s.valueCategory);
    if (s.ratingPct)
        r["ratingPct"] = jsonNumber(*s.ratingPct);
    return r;
}

Session sessionFromJson(const Json& r) {
    Session s;
    s.id = integer(r, "id");
    s.prozess = text(r, "prozess");
    s.aufnahmedatum = text(r, "aufnahmedatum");
    s.mitarbeiter = text(r, "mitarbeiter");
    s.coach = text(r, "coach");
    s.createdAt = integer(r, "createdAt");
    s.updatedAt = integer(r, "updatedAt");
    s.targetTaktTimeSec = optionalNumber(r, "targetTaktTimeSec");
    s.annualSalary = optionalNumber(r, "annualSalary");
    s.weeklyHours = optionalNumber(r, "weeklyHours");
    s.cyclesPerDay = optionalNumber(r, "cyclesPerDay");
    s.multiplier = optionalNumber(r, "multiplier");
    // recordingNames stays nullopt when the field is absent or not an array, which keeps "no
    // names" apart from an empty list.
    if (const auto it = r.find("recordingNames"); it != r.end() && it->is_array()) {
        QStringList names;
        for (const auto& n : *it)
            names.push_back(n.is_string() ? toQString(n.get_ref<const std::string&>()) : QString());
        s.recordingNames = names;
    }
    s.allowancePct = optionalNumber(r, "allowancePct");
    s.accuracyPct = optionalNumber(r, "accuracyPct");
    return s;
}

MudaTag mudaTagFromJson(const Json& r) {
    MudaTag t;
    t.id = integer(r, "id");
    t.sessionId = integer(r, "sessionId");
    t.stepId = integer(r, "stepId");
    t.type = text(r, "type");
    t.note = text(r, "note");
    return t;
}

Json mudaTagToJson(const MudaTag& t) {
    // The id is left out; restoreMudaTag adds it back when a tag must keep its old id.
    return Json{
        {"sessionId", t.sessionId}, {"stepId", t.stepId}, {"type", toStd(t.type)}, {"note", toStd(t.note)}};
}

// Example: count 3 gives [null, null, null], which measurementListFromJson reads as three empty
// slots.
Json emptySlots(size_t count) {
    Json out = Json::array();
    for (size_t i = 0; i < count; ++i)
        out.push_back(nullptr);
    return out;
}

namespace {
Json optionalToJson(std::optional<double> v) {
    // An unset value becomes JSON null, so a change object still names the field when clearing it.
    return v ? Json(jsonNumber(*v)) : Json(nullptr);
}
} // namespace

Json sessionHeaderChanges(const SessionHeader& h) {
    return Json{{"prozess", toStd(h.process)},
                {"aufnahmedatum", toStd(h.date)},
                {"mitarbeiter", toStd(h.employee)},
                {"coach", toStd(h.coach)}};
}

Json sessionNameChange(const QString& name) {
    return Json{{"prozess", toStd(name)}};
}

Json costSettingChange(CostSetting setting, std::optional<double> value) {
    // The initial value means a setting outside the enum still names a field.
    const char* field = "annualSalary";
    switch (setting) {
    case CostSetting::AnnualSalary:
        field = "annualSalary";
        break;
    case CostSetting::WeeklyHours:
        field = "weeklyHours";
        break;
    case CostSetting::CyclesPerDay:
        field = "cyclesPerDay";
        break;
    case CostSetting::Multiplier:
        field = "multiplier";
        break;
    }
    return Json{{field, optionalToJson(value)}};
}

Json targetTaktChange(std::optional<double> seconds) {
    return Json{{"targetTaktTimeSec", optionalToJson(seconds)}};
}

// Names are written in list order, each as a string.
Json recordingNamesChange(const QStringList& names) {
    Json list = Json::array();
    for (const QString& n : names)
        list.push_back(toStd(n));
    return Json{{"recordingNames", std::move(list)}};
}

Json stepNameChange(const QString& name) {
    return Json{{"name", toStd(name)}};
}

Json stepNumberChange(int nr) {
    return Json{{"nr", nr}};
}

Json stepTimesChange(const MeasurementList& current) {
    return Json{{"measurements", measurementListToJson(current)}};
}

Json stepArchivesChange(const std::vector<MeasurementList>& archives) {
    Json list = Json::array();
    for (const auto& a : archives)
        list.push_back(measurementListToJson(a));
    return Json{{"previousRecordings", std::move(list)}};
}

Json valueCategoryChange(const std::optional<QString>& category) {
    // The field name comes from valueCategoryField, so newStepRecord and this change use the same
    // key.
    return Json{{valueCategoryField(), category ? Json(toStd(*category)) : Json(nullptr)}};
}

Json stepRatingChange(std::optional<double> percent) {
    return Json{{"ratingPct", optionalToJson(percent)}};
}

Json allowanceChange(std::optional<double> percent) {
    return Json{{"allowancePct", optionalToJson(percent)}};
}

Json accuracyChange(std::optional<double> percent) {
    return Json{{"accuracyPct", optionalToJson(percent)}};
}

// Returns a string literal, so the pointer stays valid for the whole run of the program.
const char* valueCategoryField() {
    return "valueCategory";
}

} // namespace taktora
