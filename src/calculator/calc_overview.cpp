/*
 * Builds the overview tab's display data from both sides' results and inputs: a colored disruption
 * card, the KPI comparison table, savings tiles, chart metrics and per-step balancing bars. KPI
 * rows are formatted first and then judged from their texts by judgeRow, so trend and bar follow
 * the one-decimal values the user sees. Savings tiles combine the given total, the time saving and
 * the linked gap with the assembly, OEE and disruption differences between the sides.
 */
#include "calculator/calc_overview.h"

#include "calculator/calc_format.h"
#include "recording/number_format.h"

#include <algorithm>
#include <cmath>

namespace taktora::calc {

DisruptionCard disruptionCard(const ConditionResults& ist) {
    const double pct = ist.stoerungsanteilPct;
    QColor color(QStringLiteral("#ef4444"));
    // Thresholds are inclusive: 5.0 is green, 15.0 is amber and 15.1 is red.
    if (pct <= 5)
        color = QColor(QStringLiteral("#22c55e"));
    else if (pct <= 15)
        color = QColor(QStringLiteral("#f59e0b"));
    return {formatOneDecimal(pct), std::clamp(pct, 0.0, 100.0), color};
}

void judgeRow(KpiRow& row, Better better) {
    bool okC = false, okZ = false;
    // Parsing the shown texts means values equal after rounding count as unchanged. Text that does
    // not parse, such as "∞", gives no trend and a zero bar.
    const double c = row.ist.toDouble(&okC);
    const double z = row.ziel.toDouble(&okZ);
    const bool numbers = okC && okZ;
    row.trend = Trend::None;
    // A directed row starts as Bad and turns Gradient only when the target improves on the current
    // value. Equal values stay Bad.
    row.bar = better == Better::None ? BarStyle::Neutral : BarStyle::Bad;
    if (better != Better::None && numbers && c != z) {
        const bool improved = better == Better::Lower ? z < c : z > c;
        row.trend = improved ? Trend::Improved : Trend::Worsened;
        row.bar = improved ? BarStyle::Gradient : BarStyle::Bad;
    }
    double u = 0;
    // The bar is the relative improvement: Lower with 10 → 8 gives 20 %, and Higher with 50 → 60
    // gives 20 %. A worsening goes negative and clamps to 0. Undirected rows show the target
    // against the larger of both, so 30 → 40 gives 100 % and 40 → 30 gives 75 %.
    if (numbers && c != 0) {
        if (better == Better::Lower)
            u = c > 0 ? (c - z) / c * 100 : 0;
        else if (better == Better::Higher)
            u = c > 0 ? (z - c) / c * 100 : 0;
        else
            u = std::abs(z) / std::max(std::abs(c), std::abs(z)) * 100;
    }
    row.barPct = std::clamp(u, 0.0, 100.0);
}

std::vector<KpiRow> kpiRows(const ConditionResults& ist, const ConditionResults& ziel,
                            const ConditionInputs& istInputs, const ConditionInputs& zielInputs) {
    struct Def {
        const char* label;
        const char* unit;
        double c, z;
        Better better;
        bool plain;
    };
    // A null label marks the NWZZ row, which reads the inputs rather than results. Only employees
    // per day is shown as a plain number instead of one decimal.
    const Def defs[] = {
        {"calc.results.maPerDay", nullptr, ist.mitarbeiterProTag, ziel.mitarbeiterProTag, Better::Lower,
         true},
        {"calc.results.netWorktime", "calc.units.min", ist.nettoArbeitszeitMin, ziel.nettoArbeitszeitMin,
         Better::None, false},
        {"calc.results.customerTakt", "calc.units.sec", ist.kundentaktSec, ziel.kundentaktSec, Better::None,
         false},
        {"calc.results.plannedCycleTime", "calc.units.sec", ist.geplZykluszeitSec, ziel.geplZykluszeitSec,
         Better::None, false},
        {nullptr, "calc.units.sec", istInputs.nwzzSec, zielInputs.nwzzSec, Better::Lower, false},
        {"calc.results.assemblyTimeTotal", "calc.units.sec", ist.montageZeitGesamtSec,
         ziel.montageZeitGesamtSec, Better::Lower, false},
        {"calc.results.assemblyTimePerPiece", "calc.units.sec", ist.montageZeitProStueckSec,
         ziel.montageZeitProStueckSec, Better::Lower, false},
        {"calc.results.setupTimePerDay", "calc.units.min", ist.ruestzeitMin, ziel.ruestzeitMin, Better::Lower,
         false},
        {"calc.results.disruptionTimePerDay", "calc.units.min", ist.stoerzeitMin, ziel.stoerzeitMin,
         Better::Lower, false},
        {"calc.results.productivity", "calc.units.piecesPerEmployee", ist.produktivitaet, ziel.produktivitaet,
         Better::Higher, false},
        {"calc.results.swip", "calc.units.pieces", ist.swip, ziel.swip, Better::Lower, false},
        {"calc.results.throughputTime", "calc.units.min", ist.durchlaufzeitMin, ziel.durchlaufzeitMin,
         Better::Lower, false},
        {"calc.results.oee", "calc.units.pct", ist.oee, ziel.oee, Better::Higher, false},
        {"calc.results.utilization", "calc.units.pct", ist.kapazitaetAuslastungPct,
         ziel.kapazitaetAuslastungPct, Better::None, false},
    };
    std::vector<KpiRow> rows;
    for (const Def& d : defs) {
        KpiRow row{d.label, d.unit};
        row.ist = d.plain ? formatPlainNumber(d.c) : formatOneDecimal(d.c);
        row.ziel = d.plain ? formatPlainNumber(d.z) : formatOneDecimal(d.z);
        judgeRow(row, d.better);
        rows.push_back(row);
    }
    return rows;
}

SavingsTiles savingsTiles(const ConditionResults& ist, const ConditionResults& ziel, const CalcState& state,
                          double m, double t, double g) {
    // All three differences are signed so that a positive value means improvement: less assembly
    // time, more OEE, less disruption time.
    const double s = ist.montageZeitGesamtSec - ziel.montageZeitGesamtSec;
    const double o = ziel.oee - ist.oee;
    const double d = ist.stoerzeitMin - ziel.stoerzeitMin;
    SavingsTiles out;
    out.hasData = m > 0 || s != 0 || o != 0 || d != 0 || t > 0 || g > 0;
    // The time tile shows the larger of the given time saving and the yearly value of the assembly
    // seconds saved. For example, with those worth 3000 and t = 2000, it shows 3000.
    const double z = s > 0 ? timeSavingsPerYear(s, state) : 0;
    const double k = std::max(t, z);

    SavingsTile time{"calc.results.timeOptimization", {}, false};
    if (k > 0) {
        time.value = numbers::formatWholeEuros(k) + QStringLiteral(" €/a");
        time.good = true;
    } else if (g > 0 || s > 0) {
        time.value = QLatin1Char('-') + formatOneDecimal(g > 0 ? g : s) + QStringLiteral(" sec/Stk");
        time.good = true;
        out.secondsForm = true;
    } else {
        time.value = QStringLiteral("— €/a");
    }

    // With no data at all, only three placeholder tiles remain; the time tile shows whatever was
    // worked out above.
    if (!out.hasData) {
        out.tiles = {{"calc.results.savingsPerYear", QStringLiteral("— €"), false},
                     time,
                     {"calc.results.oee", QStringLiteral("— %"), false}};
        return out;
    }
    out.tiles.push_back({"calc.results.savingsPerYear",
                         m > 0 ? numbers::formatWholeEuros(m) + QStringLiteral(" €") : QStringLiteral("— €"),
                         m > 0});
    out.tiles.push_back(time);
    // The sign is "-" for a reduction and "+" for an increase, since the magnitude is shown
    // separately.
    const auto sign = [](double v) { return v > 0 ? QStringLiteral("-") : QStringLiteral("+"); };
    if (s != 0)
        out.tiles.push_back(
            {"calc.results.assemblyTime", sign(s) + formatOneDecimal(std::abs(s)) + QLatin1Char('s'), s > 0});
    if (d != 0)
        out.tiles.push_back({"calc.results.disruptionTime",
                             sign(d) + formatOneDecimal(std::abs(d)) + QStringLiteral(" Min"), d > 0});
    // A rise in OEE is good, so only a positive difference gets a plus and the good tone.
    if (o != 0)
        out.tiles.push_back(
            {"calc.results.oee",
             (o > 0 ? QStringLiteral("+") : QString()) + formatOneDecimal(o) + QLatin1Char('%'), o > 0});
    return out;
}

std::vector<ChartMetric> chartMetrics(const ConditionResults& ist, const ConditionResults& ziel,
                                      const ConditionInputs& istInputs, const ConditionInputs& zielInputs) {
    return {
        {"calc.results.maPerDay", ist.mitarbeiterProTag, ziel.mitarbeiterProTag, "MA"},
        {"calc.results.customerTakt", ist.kundentaktSec, ziel.kundentaktSec, "sec"},
        {nullptr, istInputs.nwzzSec, zielInputs.nwzzSec, "sec"},
        {"calc.results.assemblyTimeTotal", ist.montageZeitGesamtSec, ziel.montageZeitGesamtSec, "sec"},
        {"calc.results.disruptionTimePerDay", ist.stoerzeitMin, ziel.stoerzeitMin, "Min"},
        {"calc.results.setupTimePerDay", ist.ruestzeitMin, ziel.ruestzeitMin, "Min"},
        {"calc.results.swip", ist.swip, ziel.swip, "Stk"},
        {"calc.results.productivity", ist.produktivitaet, ziel.produktivitaet, "Stk/MA"},
        {"calc.results.oee", ist.oee, ziel.oee, "%"},
    };
}

std::vector<BalancingRow> lineBalancing(const ConditionInputs& ist, const ConditionInputs& ziel) {
    // The scale starts at 1, so all-zero steps never divide by zero, and a largest step of 0.5 s
    // fills half a bar.
    double largest = 1;
    for (double v : ist.montageSchritte)
        largest = std::max(largest, v);
    for (double v : ziel.montageSchritte)
        largest = std::max(largest, v);
    std::vector<BalancingRow> rows;
    // Rows follow the current side's steps only. Extra target steps still widen the scale, though
    // they get no row.
    for (size_t i = 0; i < ist.montageSchritte.size(); ++i) {
        BalancingRow r;
        r.ist = ist.montageSchritte[i];
        r.ziel = i < ziel.montageSchritte.size() ? ziel.montageSchritte[i] : 0;
        // A negative step time clamps to an empty bar.
        r.istWidth = std::clamp(r.ist / largest, 0.0, 1.0);
        r.zielWidth = std::clamp(r.ziel / largest, 0.0, 1.0);
        rows.push_back(r);
    }
    return rows;
}

} // namespace taktora::calc
