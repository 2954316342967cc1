#include "exchange/calculator_import.h"

#include "calculator/calc_snapshots.h"
#include "exchange/spreadsheet_import_cells.h"
#include "store/database.h"
#include "store/new_records.h"
#include "store/preferences.h"

#include <algorithm>
#include <climits>
#include <QRegularExpression>

namespace taktora::exchange {
namespace {

constexpr std::size_t kFewestRows = 12;
constexpr std::size_t kFirstSectionRow = 15; // row 16
constexpr std::size_t kCostRows = 6;

enum class Section { None, TargetKpis, Investments };

double numberOrZero(const std::optional<SheetValue>& cell) {
    return cells::anyNumber(cell).value_or(0);
}

std::vector<double> stepTimes(const std::optional<SheetValue>& cell) {
    std::vector<double> out;
    if (cells::isBlank(cell))
        return out;
    if (const auto* d = std::get_if<double>(&*cell)) {
        out.push_back(*d);
        return out;
    }
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& piece : cells::text(cell, INT_MAX).split(separators))
        if (const auto value = cells::parseDecimal(piece))
            out.push_back(*value);
    return out;
}

void readSide(const Sheet& sheet, std::size_t column, calc::ConditionInputs& side) {
    double* const fields[] = {
        &side.mitarbeiterProSchicht, &side.schichtenProTag, &side.arbeitstageProJahr, &side.bedarfProTag,
        &side.bruttoArbeitszeitMin,  &side.pausenMin,       &side.stoerungsanteilPct, &side.ruestanteilPct,
        &side.ausschussquotePct,     &side.nwzzSec};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = numberOrZero(sheet.cell(1 + i, column));
    side.montageSchritte = stepTimes(sheet.cell(11, column));
}

void readCosts(const Sheet& sheet, calc::CalcState& state) {
    struct Cost {
        std::initializer_list<const char*> words;
        double calc::CalcState::*field;
    };
    static const Cost costs[] = {
        {{"personalkosten", "personnel cost"}, &calc::CalcState::personalkostenProJahr},
        {{"urlaubstage", "vacation"}, &calc::CalcState::urlaubstageProJahr},
        {{"krankenstand", "sick"}, &calc::CalcState::krankenstandPct},
        {{"einsparungen", "savings"}, &calc::CalcState::weitereEinsparungenProJahr},
        {{"amortisation", "amortization"}, &calc::CalcState::erwarteteAmortisationMonate},
    };
    const std::size_t from = sheet.rows.size() > kCostRows ? sheet.rows.size() - kCostRows : 0;
    for (std::size_t r = from; r < sheet.rows.size(); ++r) {
        const auto value = cells::anyNumber(sheet.cell(r, 1));
        if (!value)
            continue;
        const QString label = cells::text(sheet.cell(r, 0), INT_MAX).toLower();
        for (const Cost& cost : costs) {
            const bool named = std::any_of(cost.words.begin(), cost.words.end(), [&label](const char* w) {
                return label.contains(QLatin1String(w));
            });
            if (named) {
                state.*cost.field = *value;
                break;
            }
        }
    }
}

void readSections(const Sheet& sheet, calc::CalcState& state) {
    Section section = Section::None;
    for (std::size_t r = kFirstSectionRow; r < sheet.rows.size(); ++r) {
        const QString a = cells::text(sheet.cell(r, 0));
        const auto& b = sheet.cell(r, 1);
        if (a.isEmpty() && cells::isBlank(b)) {
            section = Section::None;
            continue;
        }
        const QString label = a.toLower();
        if (label.contains(QStringLiteral("zielkennzahl")) || label.contains(QStringLiteral("target kpi"))) {
            section = Section::TargetKpis;
            continue;
        }
        if (label.contains(QStringLiteral("investition")) || label.contains(QStringLiteral("investment"))) {
            section = Section::Investments;
            continue;
        }
        if (a.isEmpty())
            continue;
        if (section == Section::TargetKpis) {
            calc::TargetKpiEntry entry;
            entry.key = a;
            entry.value = cells::anyNumber(b).value_or(0);
            entry.locked = cells::text(sheet.cell(r, 2)).toLower() == QStringLiteral("locked");
            state.zielKennzahlen.push_back(std::move(entry));
        } else if (section == Section::Investments) {
            // The column header ("Measure", "Amount") and amounts of 0 are no investments.
            const auto amount = cells::anyNumber(b);
            if (cells::isBlank(b) || !amount || *amount == 0)
                continue;
            calc::InvestmentItem item;
            item.name = a.left(calc::kInvestmentNameLimit);
            item.betrag = *amount;
            state.investments.push_back(std::move(item));
        }
    }
}

} // namespace

std::optional<calc::CalcState> readCalculatorSheet(const Sheet& sheet) {
    if (sheet.rows.size() < kFewestRows)
        return std::nullopt;
    calc::CalcState state;
    readSide(sheet, 1, state.ist);
    readSide(sheet, 2, state.ziel);
    state.zielDatum = cells::text(sheet.cell(13, 1));
    state.zielBeschreibung = cells::text(sheet.cell(14, 1), calc::kDescriptionLimit);
    readSections(sheet, state);
    readCosts(sheet, state);
    return state;
}

std::optional<KeptScenario> keepWorkingStateAsScenario(Database& db, const Preferences* prefs,
                                                       std::int64_t nowMs) {
    const auto stored = prefs ? prefs->value(PrefKey::CalcState) : std::nullopt;
    if (!stored)
        return std::nullopt;
    const Json parsed = Json::parse(toStd(*stored), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    const calc::CalcState working = calc::mergeStoredState(parsed, calc::demoState());
    if (calc::isDemoState(working))
        return std::nullopt;
    for (const Json& record : db.all("calcSnapshots")) {
        const Json& state = snapshotState(record);
        if (state.is_object() && calc::mergeStoredState(state, calc::demoState()) == working)
            return std::nullopt;
    }
    KeptScenario kept;
    kept.name = calc::snapshotName({}, nowMs);
    kept.id = db.insert("calcSnapshots", newSnapshotRecord(kept.name, calc::toJson(working), nowMs));
    return kept;
}

} // namespace taktora::exchange
