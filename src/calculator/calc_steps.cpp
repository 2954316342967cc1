/*
 * Edits the calculator's step list as functions from one CalcState to the next, and keeps the
 * current (ist) and target (ziel) sides the same length when steps are added, removed or counted.
 * Step times are stored in seconds. A per-side unit list, created and padded with "sec" on demand
 * by units, decides how the time field shows and reads each step. Typed times and units change
 * only the current side; the target side follows only in length.
 */
#include "calculator/calc_steps.h"

#include "calculator/calc_format.h"
#include "recording/number_format.h"

#include <algorithm>
#include <cmath>

namespace taktora::calc {

namespace {
const QString kSec = QStringLiteral("sec");

// The unit list made as long as the step list, so that it can be edited.
std::vector<QString>& units(ConditionInputs& side) {
    // Creates the optional unit list and pads or cuts it to the step count, so unit indexes match
    // step indexes.
    if (!side.montageSchritteUnits)
        side.montageSchritteUnits.emplace();
    side.montageSchritteUnits->resize(side.montageSchritte.size(), kSec);
    return *side.montageSchritteUnits;
}

void resize(ConditionInputs& side, int count) {
    // Aligns the units to the old length first, so that both lists can then be resized together to
    // count.
    units(side);
    side.montageSchritte.resize(size_t(count), 0.0);
    side.montageSchritteUnits->resize(size_t(count), kSec);
}
} // namespace

const QStringList& stepUnits() {
    static const QStringList list{kSec, QStringLiteral("min"), QStringLiteral("h"), QStringLiteral("d")};
    return list;
}

double unitFactor(const QString& unit) {
    if (unit == QLatin1String("min"))
        return 60;
    if (unit == QLatin1String("h"))
        return 3600;
    if (unit == QLatin1String("d"))
        return 86400;
    return 1;
}

QString stepUnit(const ConditionInputs& side, int index) {
    if (!side.montageSchritteUnits || index < 0 || index >= int(side.montageSchritteUnits->size()))
        return kSec;
    const QString& u = (*side.montageSchritteUnits)[size_t(index)];
    // An unknown stored unit falls back to "sec", which matches unitFactor's factor of 1.
    return stepUnits().contains(u) ? u : kSec;
}

CalcState addStep(const CalcState& state) {
    // The limit is read from the current side only, which relies on both sides having the same
    // length.
    if (int(state.ist.montageSchritte.size()) >= kMaxSteps)
        return state;
    CalcState s = state;
    for (ConditionInputs* side : {&s.ist, &s.ziel}) {
        units(*side);
        side->montageSchritte.push_back(0);
        side->montageSchritteUnits->push_back(kSec);
    }
    return s;
}

CalcState removeStep(const CalcState& state, int index) {
    // At least one step always remains.
    if (state.ist.montageSchritte.size() <= 1)
        return state;
    CalcState s = state;
    for (ConditionInputs* side : {&s.ist, &s.ziel}) {
        units(*side);
        // An out-of-range index only pads the unit lists.
        if (index >= 0 && index < int(side->montageSchritte.size())) {
            side->montageSchritte.erase(side->montageSchritte.begin() + index);
            side->montageSchritteUnits->erase(side->montageSchritteUnits->begin() + index);
        }
    }
    return s;
}

CalcState setStepCount(const CalcState& state, int count) {
    CalcState s = state;
    // For example, a count of 0 gives 1 step and a count above kMaxSteps gives kMaxSteps. New
    // steps are 0 s in "sec".
    const int n = std::clamp(count, 1, kMaxSteps);
    resize(s.ist, n);
    resize(s.ziel, n);
    return s;
}

QString stepTimeText(const ConditionInputs& side, int index) {
    if (index < 0 || index >= int(side.montageSchritte.size()))
        return {};
    const double seconds = side.montageSchritte[size_t(index)];
    // Zero, negative and NaN times all give an empty field.
    if (!(seconds > 0))
        return {};
    // For example, 150 s in "min" shows 2.5, and 100 s in "min" (1.666…) shows 1.7.
    return formatPlainNumber(numbers::roundHalfUp(seconds / unitFactor(stepUnit(side, index)), 1));
}

CalcState setStepSeconds(const CalcState& state, int index, double seconds) {
    if (index < 0 || index >= int(state.ist.montageSchritte.size()))
        return state;
    CalcState s = state;
    s.ist.montageSchritte[size_t(index)] = seconds;
    return s;
}

CalcState setStepTimeText(const CalcState& state, int index, const QString& typed) {
    auto parsed = numbers::parseNumber(typed, numbers::NumberKind::Decimal);
    // Unparseable or infinite input sets the step to 0.
    const double f = parsed && std::isfinite(*parsed) ? *parsed : 0.0;
    // For example, 2.5 typed in "min" becomes 2.5 × 60 = 150 s.
    return setStepSeconds(state, index, numbers::roundHalfUp(f * unitFactor(stepUnit(state.ist, index)), 1));
}

CalcState setStepUnit(const CalcState& state, int index, const QString& unit) {
    // Only the four listed units are accepted. Any other unit, or a bad index, returns the state
    // unchanged.
    if (index < 0 || index >= int(state.ist.montageSchritte.size()) || !stepUnits().contains(unit))
        return state;
    CalcState s = state;
    units(s.ist)[size_t(index)] = unit;
    return s;
}

} // namespace taktora::calc
