#pragma once
#include "calculator/calc_state.h"

#include <optional>
#include <QStringView>

// The calculator's formulas: pure, unrounded, in the units their names carry.
// Every quotient has a fall-back, so nothing divides by zero.
namespace taktora::calc {

struct ConditionResults {
    double stoerungsanteilPct = 0; // clamped to 0..100
    double mitarbeiterProTag = 0;
    double nettoArbeitszeitMin = 0;
    double nettoArbeitszeitSec = 0;
    double kundentaktSec = 0;
    double geplZykluszeitSec = 0;
    double montageZeitGesamtSec = 0;
    double montageZeitProStueckSec = 0;
    double ruestzeitMin = 0;
    double stoerzeitMin = 0;
    double produktivitaet = 0;
    double swip = 0;
    double durchlaufzeitMin = 0;
    double kapazitaetAuslastungPct = 0; // not capped at 100
    double oee = 0;                     // percent
    bool operator==(const ConditionResults&) const = default;
};

struct InvestmentResults {
    double gesamtInvestition = 0;
    double personalkostenEinsparungProJahr = 0;
    double gesamtEinsparungProJahr = 0;
    double amortisationMonate = 0; // infinite when nothing is saved but something invested
    double gesamtBudget = 0;
    double verbleibendesBudget = 0;
    bool operator==(const InvestmentResults&) const = default;
};

ConditionResults computeCondition(const ConditionInputs& side);
InvestmentResults computeInvestment(const CalcState& state);

// `results` with a time-optimisation saving (EUR per year) added to the total
// saving; amortisation and budgets follow the new total. A saving that is not
// above 0 changes nothing.
InvestmentResults addTimeSavings(const InvestmentResults& results, double savingPerYear,
                                 const CalcState& state);

// The money value of time, always from the current side and the shared cost
// fields (not the recording cost model).
struct MoneyModel {
    double effectiveDays = 0; // working days less vacation and sick days
    double netHoursPerDay = 0;
    double hourlyRate = 0; // 0 where days or hours are not above 0
};
MoneyModel moneyModel(const CalcState& state);

// What saving `secondsPerPiece` on every piece of the current demand is worth per year.
double timeSavingsPerYear(double secondsPerPiece, const CalcState& state);
// What one percentage point of sick rate costs per year.
double sickRateCost(const CalcState& state);

// The value of a result by its name ("kundentaktSec", "oee"); nothing for other names.
std::optional<double> conditionValue(const ConditionResults& results, QStringView name);

// Members in their fixed order; a non-finite number is written as null.
Json toJson(const ConditionResults& results);
Json toJson(const InvestmentResults& results);

} // namespace taktora::calc
