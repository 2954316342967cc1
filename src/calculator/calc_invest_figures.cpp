/*
 * Turns investment results into display-ready figures: the six overview cards, the employee change
 * text and the investment tab's result block. Amounts are in German notation or whole euros. Each
 * figure gets a tone that marks it good or bad, judged against zero or against the expected
 * amortisation months.
 */
#include "calculator/calc_invest_figures.h"

#include "calculator/calc_format.h"
#include "recording/number_format.h"

#include <cmath>

namespace taktora::calc {

bool amortisationFinite(const InvestmentResults& r) {
    return std::isfinite(r.amortisationMonate);
}

namespace {
Tone greenIf(bool good) {
    return good ? Tone::Good : Tone::Bad;
}
const QString kDash = QStringLiteral("—");
} // namespace

std::vector<InvestCard> investmentCards(const InvestmentResults& r, const CalcState& state) {
    const bool finite = amortisationFinite(r);
    // The amortisation card carries no euro unit and has empty text when payback never comes. It
    // is green only when payback is finite and within the expected months.
    return {
        {"calc.results.totalInvestment", numbers::formatGermanNumber(r.gesamtInvestition), true, Tone::Plain},
        {"calc.results.personnelSavingsYear", numbers::formatGermanNumber(r.personalkostenEinsparungProJahr),
         true, r.personalkostenEinsparungProJahr > 0 ? Tone::Good : Tone::Plain},
        {"calc.results.totalSavingsYear", numbers::formatGermanNumber(r.gesamtEinsparungProJahr), true,
         r.gesamtEinsparungProJahr > 0 ? Tone::Good : Tone::Plain},
        {"calc.results.amortization", finite ? formatOneDecimal(r.amortisationMonate) : QString(), false,
         greenIf(finite && r.amortisationMonate <= state.erwarteteAmortisationMonate)},
        {"calc.results.totalBudget", numbers::formatGermanNumber(r.gesamtBudget), true, Tone::Plain},
        {"calc.results.remainingBudget", numbers::formatGermanNumber(r.verbleibendesBudget), true,
         greenIf(r.verbleibendesBudget >= 0)},
    };
}

EmployeeReduction employeeReduction(const ConditionResults& ist, const ConditionResults& ziel) {
    // A drop reads "3 → 2 (-1 MA)". A rise or no change shows the absolute difference without a
    // sign.
    const double diff = ist.mitarbeiterProTag - ziel.mitarbeiterProTag;
    return {formatPlainNumber(ist.mitarbeiterProTag) + QStringLiteral(" → ") +
            formatPlainNumber(ziel.mitarbeiterProTag) + QStringLiteral(" (") +
            (diff > 0 ? QStringLiteral("-") : QString()) + formatPlainNumber(std::abs(diff)) +
            QStringLiteral(" MA)")};
}

InvestResult investResult(const InvestmentResults& r, const CalcState& state) {
    const double n = r.gesamtEinsparungProJahr;
    const double i = r.gesamtInvestition;
    InvestResult out;
    out.totalInvestment = numbers::formatWholeEuros(i);
    // Without any yearly saving, only the total investment can be shown. The hint appears only
    // when money was actually invested.
    if (n == 0) {
        out.amortisation = kDash;
        out.netSavings = kDash;
        out.roi = kDash;
        out.noSavingsHint = i > 0;
        return out;
    }
    const bool finite = amortisationFinite(r);
    out.amortisationNever = !finite;
    out.amortisation = finite ? formatOneDecimal(r.amortisationMonate) : QString();
    out.amortisationTone = greenIf(finite && r.amortisationMonate <= state.erwarteteAmortisationMonate);
    out.showTarget = state.erwarteteAmortisationMonate > 0;
    out.netSavings = numbers::formatWholeEuros(n - i);
    out.netTone = greenIf(n - i >= 0);
    // With nothing invested, ROI has no base, so it shows a dash and keeps the plain tone.
    if (i == 0) {
        out.roi = kDash;
    } else {
        // ROI is net saving over investment in whole percent, rounded before the tone is judged:
        // 15000 saved on 1000 invested gives "1400%".
        const double roi = numbers::roundHalfUp((n - i) / i * 100, 0);
        out.roi = numbers::formatFixed(roi, 0) + QLatin1Char('%');
        out.roiTone = greenIf(roi >= 0);
    }
    return out;
}

} // namespace taktora::calc
