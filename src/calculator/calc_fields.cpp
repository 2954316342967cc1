#include "calculator/calc_fields.h"

#include "calculator/calc_format.h"
#include "recording/number_format.h"

#include <cmath>
#include <limits>

namespace taktora::calc {

FieldRule fieldRule(SideField field) {
    switch (field) {
    case SideField::MaPerShift:
        return {"calc.fields.maPerShift", ""};
    case SideField::ShiftsPerDay:
        return {"calc.fields.shiftsPerDay", ""};
    case SideField::WorkdaysPerYear:
        return {"calc.fields.workdaysPerYear", ""};
    case SideField::DemandPerDay:
        return {"calc.fields.demandPerDay", "calc.units.pieces"};
    case SideField::GrossWorktime:
        return {"calc.fields.grossWorktime", "calc.units.min"};
    case SideField::Breaks:
        return {"calc.fields.breaksPerDay", "calc.units.min"};
    case SideField::DisruptionRate:
        return {"calc.fields.disruptionRate", "calc.units.pct", true};
    case SideField::SetupRate:
        return {"calc.fields.setupRate", "calc.units.pct", true};
    case SideField::ScrapRate:
        return {"calc.fields.scrapRate", "calc.units.pct", true};
    case SideField::Nwzz:
        return {"calc.fields.nwzz", "calc.timeUnits.sec"};
    }
    return {"", ""};
}

FieldRule fieldRule(CostField field) {
    switch (field) {
    case CostField::AnnualSalary:
        return {"calc.fields.annualSalary", "calc.units.eur", false, true};
    case CostField::VacationDays:
        return {"calc.fields.vacationDays", ""};
    case CostField::SickRate:
        return {"calc.fields.sickRate", "calc.units.pct", true};
    case CostField::AdditionalSavings:
        return {"calc.fields.additionalSavings", "calc.units.eur", false, true};
    case CostField::ExpectedAmortization:
        return {"calc.fields.expectedAmortization", "calc.results.months"};
    }
    return {"", ""};
}

namespace {
double* member(ConditionInputs& s, SideField field) {
    switch (field) {
    case SideField::MaPerShift:
        return &s.mitarbeiterProSchicht;
    case SideField::ShiftsPerDay:
        return &s.schichtenProTag;
    case SideField::WorkdaysPerYear:
        return &s.arbeitstageProJahr;
    case SideField::DemandPerDay:
        return &s.bedarfProTag;
    case SideField::GrossWorktime:
        return &s.bruttoArbeitszeitMin;
    case SideField::Breaks:
        return &s.pausenMin;
    case SideField::DisruptionRate:
        return &s.stoerungsanteilPct;
    case SideField::SetupRate:
        return &s.ruestanteilPct;
    case SideField::ScrapRate:
        return &s.ausschussquotePct;
    case SideField::Nwzz:
        return &s.nwzzSec;
    }
    return &s.nwzzSec;
}

double* member(CalcState& s, CostField field) {
    switch (field) {
    case CostField::AnnualSalary:
        return &s.personalkostenProJahr;
    case CostField::VacationDays:
        return &s.urlaubstageProJahr;
    case CostField::SickRate:
        return &s.krankenstandPct;
    case CostField::AdditionalSavings:
        return &s.weitereEinsparungenProJahr;
    case CostField::ExpectedAmortization:
        return &s.erwarteteAmortisationMonate;
    }
    return &s.personalkostenProJahr;
}
} // namespace

double fieldValue(const ConditionInputs& side, SideField field) {
    return *member(const_cast<ConditionInputs&>(side), field);
}

double fieldValue(const CalcState& state, CostField field) {
    return *member(const_cast<CalcState&>(state), field);
}

ConditionInputs withField(ConditionInputs side, SideField field, double value) {
    *member(side, field) = value;
    return side;
}

CalcState withField(CalcState state, CostField field, double value) {
    *member(state, field) = value;
    return state;
}

const ConditionInputs& sideOf(const CalcState& state, Side side) {
    return side == Side::Ist ? state.ist : state.ziel;
}

ConditionInputs& sideOf(CalcState& state, Side side) {
    return side == Side::Ist ? state.ist : state.ziel;
}

double readAnyNumber(const QString& text, bool money) {
    const auto parsed =
        numbers::parseNumber(text, money ? numbers::NumberKind::Whole : numbers::NumberKind::Decimal);
    return parsed && std::isfinite(*parsed) ? *parsed : 0.0;
}

double readFieldText(const QString& text, const FieldRule& rule) {
    const double value = readAnyNumber(text, rule.money);
    const double upper = rule.percent ? 100.0 : std::numeric_limits<double>::max();
    return std::clamp(value, 0.0, upper);
}

QString fieldText(double value, bool demo) {
    if (value == 0 && !demo)
        return {};
    return formatPlainNumber(value);
}

QString placeholderText(double demoDefault) {
    return formatPlainNumber(demoDefault);
}

bool fieldOutOfRange(double value, const FieldRule& rule) {
    return rule.percent && value > 100;
}

LossFigures lossFigures(const ConditionInputs& side, const ConditionResults& results) {
    LossFigures f;
    if (results.nettoArbeitszeitMin > 0) {
        f.disruptionMin = numbers::roundHalfUp(results.stoerzeitMin, 1);
        f.setupMin = numbers::roundHalfUp(results.ruestzeitMin, 1);
    }
    if (side.bedarfProTag > 0)
        f.scrapPieces = numbers::roundHalfUp(side.bedarfProTag * side.ausschussquotePct / 100, 0);
    return f;
}

ConditionInputs withSetupMinutes(ConditionInputs side, double minutes) {
    const double net = std::max(0.0, side.bruttoArbeitszeitMin - side.pausenMin);
    if (net > 0)
        side.ruestanteilPct = minutes / net * 100;
    return side;
}

ConditionInputs withScrapPieces(ConditionInputs side, double pieces) {
    if (side.bedarfProTag > 0)
        side.ausschussquotePct = pieces / side.bedarfProTag * 100;
    return side;
}

} // namespace taktora::calc
