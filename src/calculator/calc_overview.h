#pragma once
#include "calculator/calc_figures.h"
#include "calculator/calc_state.h"

#include <QColor>
#include <QString>
#include <vector>

// The overview tab's figures: disruption card, KPI table, savings tiles,
// chart metrics and line balancing.
namespace taktora::calc {

struct DisruptionCard {
    QString value; // "13.0"
    double widthPct = 0;
    QColor color; // green up to 5, amber up to 15, red above
};
DisruptionCard disruptionCard(const ConditionResults& ist);

enum class Trend { None, Improved, Worsened };
enum class BarStyle { Gradient, Bad, Neutral };

struct KpiRow {
    const char* labelKey; // nullptr: the text "NWZZ"
    const char* unitKey;  // nullptr: no unit
    QString ist;
    QString ziel;
    Trend trend = Trend::None;
    double barPct = 0;
    BarStyle bar = BarStyle::Neutral;
};
// The fourteen rows; `istInputs`/`zielInputs` give the NWZZ row.
std::vector<KpiRow> kpiRows(const ConditionResults& ist, const ConditionResults& ziel,
                            const ConditionInputs& istInputs, const ConditionInputs& zielInputs);
// Trend and bar of one row from the two shown texts.
void judgeRow(KpiRow& row, Better better);

struct SavingsTile {
    const char* labelKey;
    QString value;
    bool good = false;
};
struct SavingsTiles {
    bool hasData = false;
    std::vector<SavingsTile> tiles;
    bool secondsForm = false; // the time tile shows seconds: a salary is missing
};
// `totalSaving` is the adjusted total; `timeSaving` T; `linkedGap` g.
SavingsTiles savingsTiles(const ConditionResults& ist, const ConditionResults& ziel, const CalcState& state,
                          double totalSaving, double timeSaving, double linkedGap);

struct ChartMetric {
    const char* labelKey; // nullptr: the text "NWZZ"
    double ist = 0;
    double ziel = 0;
    const char* unit;
};
// The nine metrics, in order.
std::vector<ChartMetric> chartMetrics(const ConditionResults& ist, const ConditionResults& ziel,
                                      const ConditionInputs& istInputs, const ConditionInputs& zielInputs);

struct BalancingRow {
    double ist = 0;
    double ziel = 0;
    double istWidth = 0; // 0..1 of the largest step time of both sides
    double zielWidth = 0;
};
// One row per current step; the target is 0 where it has no such step.
std::vector<BalancingRow> lineBalancing(const ConditionInputs& ist, const ConditionInputs& ziel);

} // namespace taktora::calc
