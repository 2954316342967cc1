#pragma once
#include "calculator/calc_formulas.h"
#include "calculator/calc_state.h"

#include <QString>
#include <vector>

// The calculator's number fields: what each one edits, how typed text is
// read, and what the field shows.
namespace taktora::calc {

enum class Side { Ist, Ziel };

// The typed inputs of one side.
enum class SideField {
    MaPerShift,
    ShiftsPerDay,
    WorkdaysPerYear,
    DemandPerDay,
    GrossWorktime,
    Breaks,
    DisruptionRate,
    SetupRate,
    ScrapRate,
    Nwzz,
};

// The fields both sides share, and the investment tab's own.
enum class CostField {
    AnnualSalary,
    VacationDays,
    SickRate,
    AdditionalSavings,
    ExpectedAmortization,
};

struct FieldRule {
    const char* labelKey; // `calculator` catalog
    const char* unitKey;  // empty: no unit
    bool percent = false; // upper bound 100
    bool money = false;   // euros: "65.000" reads as 65000
};

FieldRule fieldRule(SideField field);
FieldRule fieldRule(CostField field);

// The value a field edits, and the state with it set.
double fieldValue(const ConditionInputs& side, SideField field);
double fieldValue(const CalcState& state, CostField field);
ConditionInputs withField(ConditionInputs side, SideField field, double value);
CalcState withField(CalcState state, CostField field, double value);

const ConditionInputs& sideOf(const CalcState& state, Side side);
ConditionInputs& sideOf(CalcState& state, Side side);

// Typed text as the field stores it: read with the shared parser, clamped to
// 0 and (percentages) 100; anything that is not a finite number gives 0.
double readFieldText(const QString& text, const FieldRule& rule);
// Typed text read as any finite number (amounts, target KPI values); else 0.
double readAnyNumber(const QString& text, bool money = false);

// What a number field shows: empty for 0 unless the demo state is shown.
QString fieldText(double value, bool demo);
// The placeholder: the field's demo default.
QString placeholderText(double demoDefault);
// A percentage above 100 (from a stored or imported state) is marked.
bool fieldOutOfRange(double value, const FieldRule& rule);

// The losses row derived from the shares.
struct LossFigures {
    double disruptionMin = 0; // read-only
    double setupMin = 0;
    double scrapPieces = 0;
};
LossFigures lossFigures(const ConditionInputs& side, const ConditionResults& results);

// A typed setup time in minutes sets the setup share of the net working time;
// typed scrap pieces set the scrap rate of the demand. Without net time or
// demand nothing changes.
ConditionInputs withSetupMinutes(ConditionInputs side, double minutes);
ConditionInputs withScrapPieces(ConditionInputs side, double pieces);

} // namespace taktora::calc
