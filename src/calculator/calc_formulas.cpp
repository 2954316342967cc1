/*
 * Computes one side's results from its inputs, the investment figures from both sides, and the
 * money value of saved time, with every function reading only its arguments. computeInvestment
 * runs computeCondition on the current and target sides and compares their employees per day.
 * addTimeSavings layers an extra yearly saving on top. Both finish through applyTotalSaving, so
 * amortisation and budgets always follow the final total. kResultFields ties each ConditionResults
 * member to its name and is shared by name lookup and JSON output, so both use one order.
 */
#include "calculator/calc_formulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace taktora::calc {
namespace {

struct ResultField {
    const char* name;
    double ConditionResults::*member;
};

// This order is the key order toJson writes. A new result needs an entry here and the array count
// raised to match.
constexpr std::array<ResultField, 15> kResultFields{{
    {"stoerungsanteilPct", &ConditionResults::stoerungsanteilPct},
    {"mitarbeiterProTag", &ConditionResults::mitarbeiterProTag},
    {"nettoArbeitszeitMin", &ConditionResults::nettoArbeitszeitMin},
    {"nettoArbeitszeitSec", &ConditionResults::nettoArbeitszeitSec},
    {"kundentaktSec", &ConditionResults::kundentaktSec},
    {"geplZykluszeitSec", &ConditionResults::geplZykluszeitSec},
    {"montageZeitGesamtSec", &ConditionResults::montageZeitGesamtSec},
    {"montageZeitProStueckSec", &ConditionResults::montageZeitProStueckSec},
    {"ruestzeitMin", &ConditionResults::ruestzeitMin},
    {"stoerzeitMin", &ConditionResults::stoerzeitMin},
    {"produktivitaet", &ConditionResults::produktivitaet},
    {"swip", &ConditionResults::swip},
    {"durchlaufzeitMin", &ConditionResults::durchlaufzeitMin},
    {"kapazitaetAuslastungPct", &ConditionResults::kapazitaetAuslastungPct},
    {"oee", &ConditionResults::oee},
}};

double clampPct(double v) {
    return std::clamp(v, 0.0, 100.0);
}

// Months until payback: 12000 invested at 6000 saved per year gives 24. Without a positive saving,
// a positive investment never pays back (infinity), and no investment gives 0.
double amortisation(double investment, double savingPerYear) {
    if (savingPerYear > 0)
        return investment / savingPerYear * 12;
    return investment > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

void applyTotalSaving(InvestmentResults& r, const CalcState& state) {
    r.amortisationMonate = amortisation(r.gesamtInvestition, r.gesamtEinsparungProJahr);
    // The budget is what the expected amortisation period saves: 6000 per year and 18 expected
    // months give 9000.
    r.gesamtBudget = r.gesamtEinsparungProJahr / 12 * state.erwarteteAmortisationMonate;
    r.verbleibendesBudget = r.gesamtBudget - r.gesamtInvestition;
}

// Keeps infinite amortisation and any NaN out of the JSON as null instead of a number.
Json finiteOrNull(double v) {
    return std::isfinite(v) ? jsonNumber(v) : Json(nullptr);
}

} // namespace

ConditionResults computeCondition(const ConditionInputs& in) {
    ConditionResults r;
    r.mitarbeiterProTag = std::max(0.0, in.mitarbeiterProSchicht * in.schichtenProTag);
    r.nettoArbeitszeitMin = std::max(0.0, in.bruttoArbeitszeitMin - in.pausenMin);
    r.nettoArbeitszeitSec = r.nettoArbeitszeitMin * 60;
    // Customer takt is net seconds per demanded piece: 450 net minutes are 27000 s, which at
    // demand 300 give 90 s. A demand of 0 gives 0.
    r.kundentaktSec = in.bedarfProTag > 0 ? r.nettoArbeitszeitSec / in.bedarfProTag : 0.0;
    r.geplZykluszeitSec = r.kundentaktSec;

    double total = 0;
    for (double step : in.montageSchritte)
        total += std::max(0.0, step);
    r.montageZeitGesamtSec = total;

    r.stoerungsanteilPct = clampPct(in.stoerungsanteilPct);
    const double disruption = r.stoerungsanteilPct / 100;
    // The setup share is not capped: more than 100 % only drives availability to 0.
    const double setup = std::max(0.0, in.ruestanteilPct) / 100;
    // Availability is what the disruption and setup shares leave: 10 % and 5 % leave 0.85. It
    // never drops below 0.
    const double availability = std::max(0.0, 1 - disruption - setup);

    r.montageZeitProStueckSec = r.mitarbeiterProTag > 0 ? total / r.mitarbeiterProTag : total;
    r.ruestzeitMin = r.nettoArbeitszeitMin * setup;
    r.stoerzeitMin = r.nettoArbeitszeitMin * disruption;
    r.produktivitaet = r.mitarbeiterProTag > 0 ? in.bedarfProTag / r.mitarbeiterProTag : 0.0;
    r.durchlaufzeitMin = total / 60;
    r.swip = r.kundentaktSec > 0 ? total / r.kundentaktSec : 0.0;

    // Capacity is the seconds all employees of a day can work while available. Utilisation
    // compares the demand's total assembly seconds with it and may exceed 100.
    const double capacity = r.nettoArbeitszeitSec * r.mitarbeiterProTag * availability;
    const double work = in.bedarfProTag * total;
    r.kapazitaetAuslastungPct = capacity > 0 ? work / capacity * 100 : 0.0;

    const double quality = 1 - clampPct(in.ausschussquotePct) / 100;
    // Performance is NWZZ over the summed step times, capped at 1, so steps faster than NWZZ
    // cannot push OEE above availability times quality.
    const double performance = total > 0 ? std::min(in.nwzzSec / total, 1.0) : 0.0;
    r.oee = availability * performance * quality * 100;
    return r;
}

InvestmentResults computeInvestment(const CalcState& state) {
    const ConditionResults ist = computeCondition(state.ist);
    const ConditionResults ziel = computeCondition(state.ziel);
    InvestmentResults r;
    for (const auto& item : state.investments)
        r.gesamtInvestition += item.betrag;
    // Only fewer target employees count as a personnel saving. More employees give 0, not a
    // negative saving.
    const double savedEmployees = ist.mitarbeiterProTag - ziel.mitarbeiterProTag;
    r.personalkostenEinsparungProJahr =
        savedEmployees > 0 ? savedEmployees * state.personalkostenProJahr : 0.0;
    r.gesamtEinsparungProJahr = r.personalkostenEinsparungProJahr + state.weitereEinsparungenProJahr;
    applyTotalSaving(r, state);
    return r;
}

InvestmentResults addTimeSavings(const InvestmentResults& results, double savingPerYear,
                                 const CalcState& state) {
    // The negated comparison also turns away NaN, not only zero and negatives.
    if (!(savingPerYear > 0))
        return results;
    InvestmentResults r = results;
    r.gesamtEinsparungProJahr += savingPerYear;
    applyTotalSaving(r, state);
    return r;
}

MoneyModel moneyModel(const CalcState& state) {
    MoneyModel m;
    const double days = state.ist.arbeitstageProJahr;
    // Sick days are a share of all working days: 220 days, 30 vacation days and 5 % sickness leave
    // 220 - 30 - 11 = 179.
    m.effectiveDays = std::max(0.0, days - state.urlaubstageProJahr - days * state.krankenstandPct / 100);
    m.netHoursPerDay = std::max(0.0, (state.ist.bruttoArbeitszeitMin - state.ist.pausenMin) / 60);
    const double hoursPerYear = m.effectiveDays * m.netHoursPerDay;
    m.hourlyRate = hoursPerYear > 0 ? state.personalkostenProJahr / hoursPerYear : 0.0;
    return m;
}

double timeSavingsPerYear(double secondsPerPiece, const CalcState& state) {
    const MoneyModel m = moneyModel(state);
    if (!(m.hourlyRate > 0))
        return 0;
    // Seconds per piece times daily demand, turned into hours and valued at the hourly rate over
    // the effective days. For example, 10 s saved on 360 pieces is one hour per day.
    return secondsPerPiece * state.ist.bedarfProTag / 3600 * m.hourlyRate * m.effectiveDays;
}

double sickRateCost(const CalcState& state) {
    const MoneyModel m = moneyModel(state);
    if (!(m.hourlyRate > 0))
        return 0;
    const double employees = computeCondition(state.ist).mitarbeiterProTag;
    // One percentage point of the working days, times the net daily hours and the rate, for every
    // employee per day.
    return state.ist.arbeitstageProJahr / 100 * m.netHoursPerDay * m.hourlyRate * employees;
}

std::optional<double> conditionValue(const ConditionResults& results, QStringView name) {
    // A linear search with exact, case-sensitive name comparison.
    for (const auto& f : kResultFields) {
        if (name == QLatin1String(f.name))
            return results.*f.member;
    }
    return std::nullopt;
}

Json toJson(const ConditionResults& results) {
    Json out = Json::object();
    for (const auto& f : kResultFields)
        out[f.name] = finiteOrNull(results.*f.member);
    return out;
}

Json toJson(const InvestmentResults& r) {
    Json out = Json::object();
    out["gesamtInvestition"] = finiteOrNull(r.gesamtInvestition);
    out["personalkostenEinsparungProJahr"] = finiteOrNull(r.personalkostenEinsparungProJahr);
    out["gesamtEinsparungProJahr"] = finiteOrNull(r.gesamtEinsparungProJahr);
    out["amortisationMonate"] = finiteOrNull(r.amortisationMonate);
    out["gesamtBudget"] = finiteOrNull(r.gesamtBudget);
    out["verbleibendesBudget"] = finiteOrNull(r.verbleibendesBudget);
    return out;
}

} // namespace taktora::calc
