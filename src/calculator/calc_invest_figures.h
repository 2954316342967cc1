#pragma once
#include "calculator/calc_formulas.h"
#include "calculator/calc_state.h"

#include <QString>
#include <vector>

// The investment figures of the overview and the investment tab.
namespace taktora::calc {

enum class Tone { Plain, Good, Bad };

struct InvestCard {
    const char* labelKey;
    QString value;     // without the unit
    bool euros = true; // "EUR" follows
    Tone tone = Tone::Plain;
};
// The six cards of the overview, amounts as stored in German notation.
// `results` are the adjusted results (time saving included).
std::vector<InvestCard> investmentCards(const InvestmentResults& results, const CalcState& state);
// "12.3" months or "never" (infinite).
bool amortisationFinite(const InvestmentResults& results);

struct EmployeeReduction {
    QString text; // "3 → 2 (-1 MA)"
};
EmployeeReduction employeeReduction(const ConditionResults& ist, const ConditionResults& ziel);

// The investment tab's result block; "—" where nothing can be said yet.
struct InvestResult {
    QString totalInvestment; // whole euros
    QString amortisation;    // "—", "0.8" or empty for "never"
    bool amortisationNever = false;
    Tone amortisationTone = Tone::Plain;
    bool showTarget = false; // "Target: n mo."
    QString netSavings;
    Tone netTone = Tone::Plain;
    QString roi; // "1456%" or "—"
    Tone roiTone = Tone::Plain;
    bool noSavingsHint = false;
};
InvestResult investResult(const InvestmentResults& results, const CalcState& state);

} // namespace taktora::calc
