#pragma once
#include "calculator/calc_state.h"

#include <QString>
#include <QStringList>

// The step list of the calculator: both sides change alike, and a step's time
// is typed in the unit chosen for it.
namespace taktora::calc {

// "sec", "min", "h", "d".
const QStringList& stepUnits();
// Seconds per unit: 1, 60, 3600, 86400; 1 for anything else.
double unitFactor(const QString& unit);
// The unit step `index` of `side` is shown in ("sec" where none is stored).
QString stepUnit(const ConditionInputs& side, int index);

// Appends a 0 s step to both sides while there are fewer than 10.
CalcState addStep(const CalcState& state);
// Removes step `index` from both sides while there is more than one.
CalcState removeStep(const CalcState& state, int index);
// Both sides cut or padded to `count` (clamped to 1..10) steps.
CalcState setStepCount(const CalcState& state, int count);

// The time field: seconds / factor with one decimal, empty when not above 0.
QString stepTimeText(const ConditionInputs& side, int index);
// A typed number F (anything else 0) in the step's unit: F × factor seconds,
// rounded to one decimal.
CalcState setStepTimeText(const CalcState& state, int index, const QString& typed);
CalcState setStepSeconds(const CalcState& state, int index, double seconds);
CalcState setStepUnit(const CalcState& state, int index, const QString& unit);

} // namespace taktora::calc
