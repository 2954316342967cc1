#pragma once
#include "calculator/calc_formulas.h"

#include <QString>
#include <vector>

// The figures of the input tabs: result preview, savings boxes and the
// current → target bars. Texts are numbers in their display format; the
// widgets add units and labels.
namespace taktora::calc {

struct ResultPreview {
    QString taktSec;    // "270.0"
    QString oeePct;     // "71.7"
    QString throughput; // "109s"
};
ResultPreview resultPreview(const ConditionResults& results);

// A savings box: euros per year, a gap in seconds per piece, or nothing yet.
struct SavingsBox {
    enum class Kind { Euros, Gap, Empty } kind = Kind::Empty;
    QString amount;                // "~15.407 €/a", "-9.0 sec/Stk", "— €/a"
    const char* noteKey = nullptr; // `calculator` catalog
    QString sickCost;              // "~2.397 €/a"; empty when not shown
};

// Current tab: `saving` is the larger of the stopwatch and the linked saving.
SavingsBox istSavingsBox(double saving, double linkedGap, double sickRateCost, double sickRatePct);
// Target tab: `saving` is the larger of the total saving and the time saving.
SavingsBox zielSavingsBox(double saving, double linkedGap);

enum class Better { None, Lower, Higher };

struct ComparisonBar {
    const char* labelKey;
    QString ist;
    QString ziel;
    double widthPct = 0;
};
// Takt, OEE and throughput time.
std::vector<ComparisonBar> comparisonBars(const ConditionResults& ist, const ConditionResults& ziel);

// Width of a current → target bar, 0..100.
double comparisonWidth(double ist, double ziel, Better better);

} // namespace taktora::calc
