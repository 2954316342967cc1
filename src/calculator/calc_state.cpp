/*
 * Converts the calculator state to and from its stored JSON and builds the two fixed starting
 * states. Writing walks tables of member pointers, so each side and the cost fields come out in
 * one fixed order, followed by the members the program does not know. Reading overlays a stored
 * object on a default state member by member. A missing or wrongly typed member keeps its default,
 * and unknown members are gathered into `extra`. The demo and empty states are built once and
 * shared, and demo detection compares serialized text, so member order matters.
 */
#include "calculator/calc_state.h"

#include <array>
#include <string_view>

namespace taktora::calc {
namespace {

using Member = double ConditionInputs::*;

// Pairs a stored member name with the ConditionInputs member it fills, so reading and writing
// share one list.
struct NumberField {
    const char* name;
    Member member;
};

// The number members of a side before `montageSchritte`, in stored order.
constexpr std::array<NumberField, 9> kLeadingNumbers{{
    {"mitarbeiterProSchicht", &ConditionInputs::mitarbeiterProSchicht},
    {"schichtenProTag", &ConditionInputs::schichtenProTag},
    {"arbeitstageProJahr", &ConditionInputs::arbeitstageProJahr},
    {"bedarfProTag", &ConditionInputs::bedarfProTag},
    {"bruttoArbeitszeitMin", &ConditionInputs::bruttoArbeitszeitMin},
    {"pausenMin", &ConditionInputs::pausenMin},
    {"stoerungsanteilPct", &ConditionInputs::stoerungsanteilPct},
    {"ruestanteilPct", &ConditionInputs::ruestanteilPct},
    {"ausschussquotePct", &ConditionInputs::ausschussquotePct},
}};

// The same pairing for numbers held directly in CalcState.
struct StateNumber {
    const char* name;
    double CalcState::*member;
};

// toJson writes these five after the target KPI list and before the investments.
constexpr std::array<StateNumber, 5> kCostNumbers{{
    {"personalkostenProJahr", &CalcState::personalkostenProJahr},
    {"urlaubstageProJahr", &CalcState::urlaubstageProJahr},
    {"krankenstandPct", &CalcState::krankenstandPct},
    {"weitereEinsparungenProJahr", &CalcState::weitereEinsparungenProJahr},
    {"erwarteteAmortisationMonate", &CalcState::erwarteteAmortisationMonate},
}};

// A linear scan; the lists passed here hold at most twelve names.
bool isKnown(std::string_view name, std::initializer_list<std::string_view> known) {
    for (std::string_view k : known) {
        if (k == name)
            return true;
    }
    return false;
}

// Members of `object` not named in `known`, in their order.
Json unknownMembers(const Json& object, std::initializer_list<std::string_view> known) {
    // Kept in the object's own iteration order; a member whose name is known is skipped whatever
    // its type.
    Json extra = Json::object();
    for (const auto& [name, value] : object.items()) {
        if (!isKnown(name, known))
            extra[name] = value;
    }
    return extra;
}

// A member of `out` with the same name is overwritten, so an extra member can replace a known one
// written before it.
void appendExtra(Json& out, const Json& extra) {
    for (const auto& [name, value] : extra.items())
        out[name] = value;
}

void readNumber(const Json& object, const char* name, double& target) {
    const auto it = object.find(name);
    // A missing member, or one of another type, leaves `target` untouched; that is how defaults
    // survive a merge.
    if (it != object.end() && it->is_number())
        target = it->get<double>();
}

void readText(const Json& object, const char* name, QString& target) {
    const auto it = object.find(name);
    if (it != object.end() && it->is_string())
        target = toQString(it->get<std::string>());
}

std::optional<Id> readId(const Json& value) {
    // Accepts an integer, a float with no fraction (42.0 gives 42, while 42.5 gives nothing) or a
    // string that parses after trimming (" 17 " gives 17). Anything else gives no id.
    if (value.is_number_integer())
        return value.get<Id>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d == static_cast<double>(static_cast<Id>(d)))
            return static_cast<Id>(d);
    }
    if (value.is_string()) {
        bool ok = false;
        const Id id = toQString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return id;
    }
    return std::nullopt;
}

std::optional<Id> readOptionalId(const Json& object, const char* name) {
    const auto it = object.find(name);
    // A missing member and an unreadable one both give no id.
    return it == object.end() ? std::nullopt : readId(*it);
}

ConditionInputs mergeSide(const Json& stored, const ConditionInputs& defaults) {
    ConditionInputs side = defaults;
    // A side stored as anything but an object is the default side unchanged.
    if (!stored.is_object())
        return side;
    for (const auto& f : kLeadingNumbers)
        readNumber(stored, f.name, side.*f.member);
    readNumber(stored, "nwzzSec", side.nwzzSec);
    // A stored step list replaces the default list as a whole; a non-numeric entry becomes 0
    // seconds, so the step count is kept.
    if (const auto it = stored.find("montageSchritte"); it != stored.end() && it->is_array()) {
        side.montageSchritte.clear();
        for (const Json& v : *it)
            side.montageSchritte.push_back(v.is_number() ? v.get<double>() : 0.0);
    }
    // A non-text unit becomes "sec"; with no stored list, the default units remain.
    if (const auto it = stored.find("montageSchritteUnits"); it != stored.end() && it->is_array()) {
        std::vector<QString> units;
        for (const Json& v : *it)
            units.push_back(v.is_string() ? toQString(v.get<std::string>()) : QStringLiteral("sec"));
        side.montageSchritteUnits = std::move(units);
    }
    // Starts from the defaults' extra members, which stored unknown members then overwrite or
    // extend.
    side.extra = defaults.extra;
    appendExtra(side.extra,
                unknownMembers(stored, {"mitarbeiterProSchicht", "schichtenProTag", "arbeitstageProJahr",
                                        "bedarfProTag", "bruttoArbeitszeitMin", "pausenMin",
                                        "stoerungsanteilPct", "ruestanteilPct", "ausschussquotePct",
                                        "montageSchritte", "nwzzSec", "montageSchritteUnits"}));
    return side;
}

std::vector<TargetKpiEntry> readTargetKpis(const Json& list) {
    std::vector<TargetKpiEntry> out;
    // Entries that are not objects or have no text key are dropped, so the list can come out
    // shorter than stored.
    for (const Json& v : list) {
        if (!v.is_object())
            continue;
        const auto key = v.find("key");
        if (key == v.end() || !key->is_string())
            continue;
        TargetKpiEntry e;
        e.key = toQString(key->get<std::string>());
        readNumber(v, "value", e.value);
        // Only a real boolean counts; anything else leaves the entry unlocked.
        if (const auto locked = v.find("locked"); locked != v.end() && locked->is_boolean())
            e.locked = locked->get<bool>();
        e.linkedSessionId = readOptionalId(v, "linkedSessionId");
        e.extra = unknownMembers(v, {"key", "value", "locked", "linkedSessionId"});
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<InvestmentItem> readInvestments(const Json& list) {
    std::vector<InvestmentItem> out;
    for (const Json& v : list) {
        if (!v.is_object())
            continue;
        InvestmentItem item;
        readText(v, "name", item.name);
        readNumber(v, "betrag", item.betrag);
        // Unknown members of each item travel with it, so toJson writes them back after name and
        // betrag.
        item.extra = unknownMembers(v, {"name", "betrag"});
        out.push_back(std::move(item));
    }
    return out;
}

CalcState makeDemo() {
    CalcState s;
    // Positional aggregate in member order: the nine leading numbers, five step times, nwzzSec, no
    // units and no extra members.
    s.ist = {3, 1, 220, 100, 480, 30, 13, 3, 2, {18, 29, 18, 36, 8}, 95, std::nullopt, Json::object()};
    s.ziel = {2, 1, 220, 120, 480, 30, 3, 1, 1, {5, 0, 15, 25, 0}, 43, std::nullopt, Json::object()};
    s.zielKennzahlen = defaultTargetKpis();
    s.personalkostenProJahr = 65000;
    s.urlaubstageProJahr = 30;
    s.krankenstandPct = 5;
    s.weitereEinsparungenProJahr = 5000;
    s.erwarteteAmortisationMonate = 12;
    s.investments = {{QStringLiteral("Vorrichtungen"), 2500, Json::object()},
                     {QStringLiteral("Werkzeuge"), 1200, Json::object()},
                     {QStringLiteral("Schulung"), 800, Json::object()}};
    return s;
}

CalcState makeEmpty() {
    CalcState s;
    // Five zero steps per side; every other number keeps its zero default.
    s.ist.montageSchritte.assign(5, 0.0);
    s.ziel.montageSchritte.assign(5, 0.0);
    s.zielKennzahlen = defaultTargetKpis();
    return s;
}

} // namespace

std::vector<TargetKpiEntry> defaultTargetKpis() {
    std::vector<TargetKpiEntry> out;
    for (const char* key : {"nwzz", "avgCycleTime", "minCycleTime", "maxCycleTime", "totalAssemblyTime",
                            "avgStepTime", "cycleCount", "stepCount"}) {
        TargetKpiEntry e;
        e.key = QString::fromLatin1(key);
        out.push_back(std::move(e));
    }
    return out;
}

const CalcState& demoState() {
    // A function-local static, built once on the first call, with thread-safe initialization;
    // callers share it by reference.
    static const CalcState demo = makeDemo();
    return demo;
}

const CalcState& emptyState() {
    static const CalcState empty = makeEmpty();
    return empty;
}

Json toJson(const ConditionInputs& side) {
    Json out = Json::object();
    for (const auto& f : kLeadingNumbers)
        out[f.name] = jsonNumber(side.*f.member);
    Json steps = Json::array();
    for (double v : side.montageSchritte)
        steps.push_back(jsonNumber(v));
    out["montageSchritte"] = std::move(steps);
    out["nwzzSec"] = jsonNumber(side.nwzzSec);
    // Units are written only when present, so a side without them round-trips without the member.
    if (side.montageSchritteUnits) {
        Json units = Json::array();
        for (const QString& u : *side.montageSchritteUnits)
            units.push_back(toStd(u));
        out["montageSchritteUnits"] = std::move(units);
    }
    // Unknown members go last and overwrite any known member of the same name.
    appendExtra(out, side.extra);
    return out;
}

Json toJson(const TargetKpiEntry& entry) {
    Json out = Json::object();
    out["key"] = toStd(entry.key);
    out["value"] = jsonNumber(entry.value);
    out["locked"] = entry.locked;
    // No link writes no member at all, rather than a null.
    if (entry.linkedSessionId)
        out["linkedSessionId"] = *entry.linkedSessionId;
    appendExtra(out, entry.extra);
    return out;
}

Json toJson(const InvestmentItem& item) {
    Json out = Json::object();
    out["name"] = toStd(item.name);
    out["betrag"] = jsonNumber(item.betrag);
    appendExtra(out, item.extra);
    return out;
}

Json toJson(const CalcState& state) {
    Json out = Json::object();
    out["ist"] = toJson(state.ist);
    out["ziel"] = toJson(state.ziel);
    out["zielDatum"] = toStd(state.zielDatum);
    out["zielBeschreibung"] = toStd(state.zielBeschreibung);
    Json kpis = Json::array();
    for (const auto& e : state.zielKennzahlen)
        kpis.push_back(toJson(e));
    out["zielKennzahlen"] = std::move(kpis);
    for (const auto& f : kCostNumbers)
        out[f.name] = jsonNumber(state.*f.member);
    Json items = Json::array();
    for (const auto& item : state.investments)
        items.push_back(toJson(item));
    out["investments"] = std::move(items);
    // As with sides, an absent link leaves out the member entirely.
    if (state.linkedSessionId)
        out["linkedSessionId"] = *state.linkedSessionId;
    appendExtra(out, state.extra);
    return out;
}

CalcState mergeStoredState(const Json& stored, const CalcState& defaults) {
    CalcState s = defaults;
    if (!stored.is_object())
        return s;
    // A present `ist` of any type goes through mergeSide, which returns the default side for a
    // non-object.
    if (const auto it = stored.find("ist"); it != stored.end())
        s.ist = mergeSide(*it, defaults.ist);
    if (const auto it = stored.find("ziel"); it != stored.end())
        s.ziel = mergeSide(*it, defaults.ziel);
    readText(stored, "zielDatum", s.zielDatum);
    readText(stored, "zielBeschreibung", s.zielBeschreibung);
    if (const auto it = stored.find("zielKennzahlen"); it != stored.end() && it->is_array())
        s.zielKennzahlen = readTargetKpis(*it);
    for (const auto& f : kCostNumbers)
        readNumber(stored, f.name, s.*f.member);
    if (const auto it = stored.find("investments"); it != stored.end() && it->is_array())
        s.investments = readInvestments(*it);
    // A null keeps the default link; any other present value goes through readId, so an unreadable
    // one clears the link.
    if (const auto it = stored.find("linkedSessionId"); it != stored.end() && !it->is_null())
        s.linkedSessionId = readId(*it);
    // Appended to the defaults' extra members rather than replacing them.
    appendExtra(s.extra,
                unknownMembers(stored, {"ist", "ziel", "zielDatum", "zielBeschreibung", "zielKennzahlen",
                                        "personalkostenProJahr", "urlaubstageProJahr", "krankenstandPct",
                                        "weitereEinsparungenProJahr", "erwarteteAmortisationMonate",
                                        "investments", "linkedSessionId"}));
    return s;
}

bool isDemoState(const CalcState& state) {
    // The demo text is serialized once; each call then serializes `state` and compares the
    // strings, so an extra member also makes it differ.
    static const std::string demoText = toJson(demoState()).dump();
    return toJson(state).dump() == demoText;
}

} // namespace taktora::calc
