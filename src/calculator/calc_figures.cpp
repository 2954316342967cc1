#include "calculator/calc_figures.h"

#include "calculator/calc_format.h"
#include "recording/number_format.h"

#include <algorithm>

namespace taktora::calc {

ResultPreview resultPreview(const ConditionResults& r) {
    return {formatOneDecimal(r.kundentaktSec), formatOneDecimal(r.oee),
            formatCalcDuration(r.durchlaufzeitMin * 60)};
}

namespace {
const QString kPerYear = QStringLiteral(" €/a");
QString euros(double amount) {
    return QLatin1Char('~') + numbers::formatWholeEuros(amount) + kPerYear;
}
QString gap(double seconds) {
    return QLatin1Char('-') + formatOneDecimal(seconds) + QStringLiteral(" sec/Stk");
}
} // namespace

SavingsBox istSavingsBox(double saving, double linkedGap, double sickCost, double sickRatePct) {
    SavingsBox box;
    if (saving > 0) {
        box = {SavingsBox::Kind::Euros, euros(saving), "calc.stopwatch.optimizationBestTime", {}};
    } else if (linkedGap > 0) {
        box = {SavingsBox::Kind::Gap, gap(linkedGap), "calc.stopwatch.enterSalaryHint", {}};
    } else {
        box = {
            SavingsBox::Kind::Empty, QStringLiteral("—") + kPerYear, "calc.stopwatch.calculatedWhenData", {}};
    }
    if (sickCost > 0 && sickRatePct > 0)
        box.sickCost = euros(sickCost);
    return box;
}

SavingsBox zielSavingsBox(double saving, double linkedGap) {
    if (saving > 0)
        return {SavingsBox::Kind::Euros, euros(saving), "calc.savings.totalSavingsHint", {}};
    if (linkedGap > 0)
        return {SavingsBox::Kind::Gap, gap(linkedGap), "calc.stopwatch.enterSalaryHint", {}};
    return {SavingsBox::Kind::Empty, QStringLiteral("—") + kPerYear, "calc.savings.enterZielHint", {}};
}

double comparisonWidth(double ist, double ziel, Better better) {
    double width = 0;
    if (better == Better::Higher)
        width = ziel != 0 ? ist / ziel * 100 : 0;
    else
        width = ist != 0 ? ziel / ist * 100 : 0;
    return std::clamp(width, 0.0, 100.0);
}

std::vector<ComparisonBar> comparisonBars(const ConditionResults& ist, const ConditionResults& ziel) {
    return {
        {"calc.comparison.taktTime", formatOneDecimal(ist.kundentaktSec) + QLatin1Char('s'),
         formatOneDecimal(ziel.kundentaktSec) + QLatin1Char('s'),
         comparisonWidth(ist.kundentaktSec, ziel.kundentaktSec, Better::Lower)},
        {"calc.results.oee", formatOneDecimal(ist.oee) + QLatin1Char('%'),
         formatOneDecimal(ziel.oee) + QLatin1Char('%'), comparisonWidth(ist.oee, ziel.oee, Better::Higher)},
        {"calc.results.throughputTime", formatCalcDuration(ist.durchlaufzeitMin * 60),
         formatCalcDuration(ziel.durchlaufzeitMin * 60),
         comparisonWidth(ist.durchlaufzeitMin, ziel.durchlaufzeitMin, Better::Lower)},
    };
}

} // namespace taktora::calc
