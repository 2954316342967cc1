#include "exchange/calculator_sheet.h"

#include <QLocale>

namespace taktora::exchange {
namespace {

using calc::ConditionInputs;

struct InputRow {
    const char* key;
    const char* german;
    double ConditionInputs::*field;
};

constexpr InputRow kInputs[] = {
    {"calcEmployeesPerShift", "Mitarbeiter/Schicht", &ConditionInputs::mitarbeiterProSchicht},
    {"calcShiftsPerDay", "Schichten/Tag", &ConditionInputs::schichtenProTag},
    {"calcWorkDaysPerYear", "Arbeitstage/Jahr", &ConditionInputs::arbeitstageProJahr},
    {"calcDemandPerDay", "Bedarf/Tag", &ConditionInputs::bedarfProTag},
    {"calcGrossWorkTime", "Brutto-Arbeitszeit (min)", &ConditionInputs::bruttoArbeitszeitMin},
    {"calcBreaks", "Pausen (min)", &ConditionInputs::pausenMin},
    {"calcDisturbance", "Störungsanteil (%)", &ConditionInputs::stoerungsanteilPct},
    {"calcSetup", "Rüstanteil (%)", &ConditionInputs::ruestanteilPct},
    {"calcScrap", "Ausschussquote (%)", &ConditionInputs::ausschussquotePct},
    {"calcNwzz", "NWZZ (s)", &ConditionInputs::nwzzSec},
};

QString label(const ExportLabels& l, const char* key, const char* german) {
    return l.text(QLatin1String(key), QString::fromUtf8(german));
}

QString stepsText(const std::vector<double>& seconds) {
    QStringList parts;
    for (double s : seconds)
        parts.push_back(QString::number(s, 'f', QLocale::FloatingPointShortest));
    return parts.join(QStringLiteral(", "));
}

ExportRow labelled(const QString& text, ExportCell b = ExportCell::empty(),
                   ExportCell c = ExportCell::empty()) {
    return {ExportCell::of(text), std::move(b), std::move(c)};
}

} // namespace

ExportSheet calculatorSheet(const calc::CalcState& state, const ExportLabels& l) {
    ExportSheet sheet;
    sheet.name = l.text("sheetCalculator", "Rechner");
    sheet.columnWidths = {30, 25, 25};
    auto& rows = sheet.rows;
    rows.push_back(labelled(label(l, "calcLabel", "Kennzahl"), ExportCell::of(label(l, "calcIst", "IST")),
                            ExportCell::of(label(l, "calcZiel", "ZIEL"))));
    for (const InputRow& input : kInputs)
        rows.push_back(labelled(label(l, input.key, input.german), ExportCell::of(state.ist.*input.field),
                                ExportCell::of(state.ziel.*input.field)));
    rows.push_back(labelled(label(l, "calcAssemblySteps", "Montageschritte (s)"),
                            ExportCell::of(stepsText(state.ist.montageSchritte)),
                            ExportCell::of(stepsText(state.ziel.montageSchritte))));
    rows.push_back({});
    rows.push_back(labelled(label(l, "calcTargetDate", "Zieldatum"), ExportCell::of(state.zielDatum)));
    rows.push_back(labelled(label(l, "calcTargetDescription", "Zielbeschreibung"),
                            ExportCell::of(state.zielBeschreibung)));
    rows.push_back({});
    rows.push_back(labelled(label(l, "calcTargetKpis", "Zielkennzahlen")));
    for (const calc::TargetKpiEntry& kpi : state.zielKennzahlen)
        rows.push_back(labelled(QStringLiteral("  ") + kpi.key, ExportCell::of(kpi.value),
                                ExportCell::of(kpi.locked ? QStringLiteral("locked") : QString())));
    rows.push_back({});
    rows.push_back(labelled(label(l, "calcInvestments", "Investitionen")));
    rows.push_back(labelled(label(l, "calcInvestmentName", "Maßnahme"),
                            ExportCell::of(label(l, "calcInvestmentAmount", "Betrag (€)"))));
    for (const calc::InvestmentItem& item : state.investments)
        rows.push_back(labelled(item.name, ExportCell::of(item.betrag)));
    rows.push_back({});
    rows.push_back(labelled(label(l, "calcPersonnelCost", "Personalkosten/Jahr (€)"),
                            ExportCell::of(state.personalkostenProJahr)));
    rows.push_back(
        labelled(label(l, "calcVacationDays", "Urlaubstage/Jahr"), ExportCell::of(state.urlaubstageProJahr)));
    rows.push_back(
        labelled(label(l, "calcSickRate", "Krankenstand (%)"), ExportCell::of(state.krankenstandPct)));
    rows.push_back(labelled(label(l, "calcAdditionalSavings", "Weitere Einsparungen/Jahr (€)"),
                            ExportCell::of(state.weitereEinsparungenProJahr)));
    rows.push_back(labelled(label(l, "calcAmortization", "Amortisation (Monate)"),
                            ExportCell::of(state.erwarteteAmortisationMonate)));
    return sheet;
}

} // namespace taktora::exchange
