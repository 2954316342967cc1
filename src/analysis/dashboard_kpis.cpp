/*
 * Turns computed dashboard figures and calculator results into what the KPI widgets draw: the
 * disruption box, the KPI table rows, the actual/target comparison and a fixed set of example
 * figures. Labels and units are catalog keys such as common:kpi.oee. KPI values come from
 * calc::conditionValue on the actual side, except nwzz, which comes from the measured KPIs.
 */
#include "analysis/dashboard_kpis.h"

#include "analysis/dashboard_layout.h"

#include <algorithm>

namespace taktora::analysis {
namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

// Keys not listed here, such as swip and mitarbeiterProTag, get an empty key and so show no unit.
QString unitKeyOf(const QString& kpi) {
    if (kpi == QLatin1String("oee"))
        return s("common:kpi.unitPct");
    if (kpi == QLatin1String("kundentaktSec") || kpi == QLatin1String("nwzz"))
        return s("common:kpi.unitSec");
    if (kpi == QLatin1String("stoerzeitMin") || kpi == QLatin1String("nettoArbeitszeitMin") ||
        kpi == QLatin1String("durchlaufzeitMin"))
        return s("common:kpi.unitMin");
    if (kpi == QLatin1String("produktivitaet"))
        return s("common:kpi.unitPcsPerEmp");
    return {};
}

struct IstZielField {
    const char* key;
    const char* unit; // the unit written after the figure; "pcs" means the catalog's unit text
    bool higherIsBetter;
};

// Gives the row order of the actual/target table. higherIsBetter decides whether a rise counts as
// Good or as Warning.
constexpr IstZielField kIstZielFields[] = {
    {"kundentaktSec", "s", false},
    {"geplZykluszeitSec", "s", false},
    {"montageZeitGesamtSec", "s", false},
    {"nettoArbeitszeitMin", "min", false},
    {"ruestzeitMin", "min", false},
    {"stoerzeitMin", "min", false},
    {"durchlaufzeitMin", "min", false},
    {"mitarbeiterProTag", "", false},
    {"swip", "", false},
    {"produktivitaet", "pcs", true},
    {"oee", "%", true},
    {"kapazitaetAuslastungPct", "%", true},
};

} // namespace

DisruptionBox disruptionBox(const DashboardFigures& figures) {
    DisruptionBox box;
    box.sharePct = figures.disruptionPct;
    switch (figures.disruptionSource) {
    case DisruptionSource::Measured:
        box.sourceKey = s("kpiTable.stoerMeasured");
        break;
    case DisruptionSource::Demo:
        box.sourceKey = s("kpiTable.stoerDemo");
        break;
    case DisruptionSource::Calculator:
        box.sourceKey = s("kpiTable.stoerCalculator");
        break;
    case DisruptionSource::None:
        break;
    }
    box.text = formatOneDecimal(box.sharePct) + QLatin1Char('%');
    // Only the bar is clamped: a share of 120 keeps its own text beside a bar of 100, and a
    // negative share gives an empty bar.
    box.barPct = std::clamp(box.sharePct, 0.0, 100.0);
    box.tone = disruptionTone(box.sharePct);
    return box;
}

std::vector<KpiRow> kpiTableRows(const DashboardFigures& figures, const QStringList& shown) {
    std::vector<KpiRow> rows;
    // Walks the fixed key order, so rows come out in table order whatever the order of shown. Keys
    // in shown that are not KPI keys are dropped.
    for (const auto& key : dashboardKpiKeys()) {
        if (!shown.contains(key))
            continue;
        KpiRow row;
        row.key = key;
        row.labelKey = s("common:kpi.") + key;
        row.unitKey = unitKeyOf(key);
        // Without istResult every key other than nwzz stays nullopt, and its row shows the dash.
        if (key == QLatin1String("nwzz"))
            row.value = figures.measured ? figures.measured->nwzz : std::nullopt;
        else if (figures.istResult)
            row.value = calc::conditionValue(*figures.istResult, key);
        const bool percent = key == QLatin1String("oee");
        row.text = row.value ? formatKpiTableValue(*row.value, percent) : QString::fromUtf8(kDash);
        // No unit follows oee, a missing or zero value, or a key without a unit key.
        row.unitShown = row.value && !percent && !row.unitKey.isEmpty() && *row.value != 0;
        rows.push_back(row);
    }
    return rows;
}

TableContent istZielTable(const std::optional<calc::CalcState>& snapshot, const TextLookup& tr) {
    // Without a snapshot the table holds only the noCalcData catalog key.
    if (!snapshot)
        return {s("dashboard.noCalcData")};
    return istZielTable(calc::computeCondition(snapshot->ist), calc::computeCondition(snapshot->ziel), tr);
}

TableContent istZielTable(const calc::ConditionResults& ist, const calc::ConditionResults& ziel,
                          const TextLookup& tr) {
    TableContent out;
    for (const auto& f : kIstZielFields) {
        const QString key = s(f.key);
        const QString unit = QLatin1String(f.unit) == QLatin1String("pcs") ? tr(s("common:kpi.unitPcsPerEmp"))
                                                                           : QString::fromLatin1(f.unit);
        // A side that lacks the value counts as 0.
        const double a = calc::conditionValue(ist, key).value_or(0);
        const double b = calc::conditionValue(ziel, key).value_or(0);
        const double diff = b - a;
        const QString diffText = formatOneDecimal(diff);
        // Judged on the written figure, so a rounding remainder reads as no change.
        const bool unchanged = diffText == QLatin1String("0.0");
        // Example: kundentaktSec at 270 actual and 250 target gives a diff of -20; a fall with
        // higherIsBetter false is Good. A diff of 0.04 writes as 0.0, so it is Muted and gets no
        // plus sign.
        const Tone tone = unchanged                        ? Tone::Muted
                          : (diff > 0) == f.higherIsBetter ? Tone::Good
                                                           : Tone::Warning;
        out.rows.push_back({{{tr(s("common:kpi.") + key)},
                             {formatOneDecimal(a) + unit},
                             {formatOneDecimal(b) + unit},
                             {(diff > 0 && !unchanged ? s("+") : QString()) + diffText + unit, tone}}});
    }
    return out;
}

DashboardFigures exampleFigures(const TextLookup& tr) {
    static const double averages[kExampleSteps] = {18000, 29000, 18000, 36000, 8000};
    DashboardFigures f;
    for (int i = 0; i < kExampleSteps; ++i)
        f.steps.push_back({tr(s("dashboard.exampleStep") + QString::number(i + 1)), {}, averages[i]});
    f.cycleTotals = {124000, 107500, 103100, 98800, 96700};
    f.completeCycles = f.cycleTotals;
    f.cycleCount = kExampleCycles;
    for (double t : f.cycleTotals)
        f.totalMs += t;
    // Worked values: the five totals sum to 530100 ms, so the average is 106020 ms, the best is
    // 96700 ms and the stability is about 91.2%.
    f.avgCycleMs = f.totalMs / kExampleCycles;
    f.bestCycleMs = *std::min_element(f.cycleTotals.begin(), f.cycleTotals.end());
    f.stabilityPct = f.bestCycleMs / f.avgCycleMs * 100;
    f.disruptionPct = 9.5;
    f.disruptionSource = DisruptionSource::Demo;
    calc::MeasuredKpis measured;
    measured.nwzz = 95;
    f.measured = measured;
    calc::ConditionResults ist;
    ist.oee = 72.5;
    ist.kundentaktSec = 270;
    ist.swip = 5;
    ist.stoerzeitMin = 43;
    ist.mitarbeiterProTag = 3;
    ist.nettoArbeitszeitMin = 450;
    ist.durchlaufzeitMin = 240;
    ist.produktivitaet = 100;
    ist.stoerungsanteilPct = 9.5;
    f.istResult = ist;
    return f;
}

} // namespace taktora::analysis
