#pragma once
#include "analysis/dashboard_figures.h"
#include "analysis/dashboard_tables.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

// The KPI table widget, the actual/target table and the example content the
// dashboard shows while no recording exists.
namespace taktora::analysis {

struct DisruptionBox {
    double sharePct = 0;
    QString sourceKey; // empty for no source
    QString text;      // "9.5%"
    double barPct = 0; // bar width, at most 100
    Tone tone = Tone::Good;
};
DisruptionBox disruptionBox(const DashboardFigures& figures);

struct KpiRow {
    QString key;
    QString labelKey; // "common:kpi.<key>"
    QString unitKey;  // "common:kpi.unit…", empty without unit
    std::optional<double> value;
    QString text;           // "—" when missing
    bool unitShown = false; // the unit follows in small type
};
// The rows of `shown` (KPI keys) in the table's order.
std::vector<KpiRow> kpiTableRows(const DashboardFigures& figures, const QStringList& shown);

// The twelve rows comparing the snapshot's `ist` and `ziel` sides.
TableContent istZielTable(const std::optional<calc::CalcState>& snapshot, const TextLookup& tr);
TableContent istZielTable(const calc::ConditionResults& ist, const calc::ConditionResults& ziel,
                          const TextLookup& tr);

// The fixed figures a new user sees: five example steps named from the
// catalog, five cycles, the demo KPI values and a 9.5 % demo disruption share.
DashboardFigures exampleFigures(const TextLookup& tr);
inline constexpr int kExampleSteps = 5;
inline constexpr int kExampleCycles = 5;

} // namespace taktora::analysis
