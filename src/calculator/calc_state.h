#pragma once
#include "store/json.h"
#include "store/records.h"

#include <optional>
#include <QString>
#include <vector>

// The calculator's working state: the current (`ist`) and the target (`ziel`)
// condition of one process plus the shared cost fields. Field names are those
// of the stored JSON, and so is the member order of every object.
namespace taktora::calc {

inline constexpr int kMaxSteps = 10;
inline constexpr int kDescriptionLimit = 1000;
inline constexpr int kInvestmentNameLimit = 100;

// The inputs of one side.
struct ConditionInputs {
    double mitarbeiterProSchicht = 0;
    double schichtenProTag = 0;
    double arbeitstageProJahr = 0;
    double bedarfProTag = 0;
    double bruttoArbeitszeitMin = 0;
    double pausenMin = 0;
    double stoerungsanteilPct = 0;
    double ruestanteilPct = 0;
    double ausschussquotePct = 0;
    std::vector<double> montageSchritte; // seconds per step, in step order
    double nwzzSec = 0;
    std::optional<std::vector<QString>> montageSchritteUnits; // "sec", "min", "h" or "d" per step
    Json extra = Json::object(); // stored members this program does not know, kept as they came

    bool operator==(const ConditionInputs&) const = default;
};

struct TargetKpiEntry {
    QString key;
    double value = 0;
    bool locked = false;
    std::optional<Id> linkedSessionId; // the recording whose figures the entry follows
    Json extra = Json::object();

    bool operator==(const TargetKpiEntry&) const = default;
};

struct InvestmentItem {
    QString name;
    double betrag = 0; // euros; negative amounts are allowed
    Json extra = Json::object();

    bool operator==(const InvestmentItem&) const = default;
};

struct CalcState {
    ConditionInputs ist;
    ConditionInputs ziel;
    QString zielDatum; // "yyyy-MM-dd" or empty
    QString zielBeschreibung;
    std::vector<TargetKpiEntry> zielKennzahlen;
    double personalkostenProJahr = 0;
    double urlaubstageProJahr = 0;
    double krankenstandPct = 0;
    double weitereEinsparungenProJahr = 0;
    double erwarteteAmortisationMonate = 0;
    std::vector<InvestmentItem> investments;
    std::optional<Id> linkedSessionId;
    Json extra = Json::object();

    bool operator==(const CalcState&) const = default;
};

// The eight entries a fresh target KPI list starts with, value 0, unlocked.
std::vector<TargetKpiEntry> defaultTargetKpis();

// Every field at its default: what a fresh installation shows.
const CalcState& demoState();
// Zeros everywhere, five zero steps per side, the default target KPI keys,
// no investments, no link: where the user's first own edit starts from.
const CalcState& emptyState();

// Written the way it is stored: known members in their fixed order, then
// the unknown ones; optional members only when present.
Json toJson(const ConditionInputs& side);
Json toJson(const TargetKpiEntry& entry);
Json toJson(const InvestmentItem& item);
Json toJson(const CalcState& state);

// A stored record completed with `defaults`. Each side is the default side
// overlaid with the stored one; members of a type that cannot be used
// (a text where a number belongs, a null) keep the default; `montageSchritte`,
// `investments` and `zielKennzahlen` that are not lists take the default list.
// Members the defaults do not know are carried over. Anything but an object
// gives the defaults.
CalcState mergeStoredState(const Json& stored, const CalcState& defaults = demoState());

// Whether `state` written as JSON is the demo state written the same way:
// same members, same order, same values. A link or step units make it false.
bool isDemoState(const CalcState& state);

} // namespace taktora::calc
