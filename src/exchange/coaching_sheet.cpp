/*
 * Builds the coaching export sheet from a session's reflection rounds. coachingSheet sorts one
 * copy of the rounds by id and collects the custom metric names in the order they first appear. It
 * appends those names as header columns after the fixed ones in kFixed, then sorts a second copy
 * by date and gives each round to roundRow. roundRow fills the cells in the same column order as
 * the header, so kFixed followed by customNames is the one column list that the header and every
 * data row must share.
 */
#include "exchange/coaching_sheet.h"

#include <algorithm>
#include <QLocale>

namespace taktora::exchange {
namespace {

// Answers, measurability and the predefined metrics, in sheet order.
constexpr SheetColumn kFixed[] = {
    {"coachingDate", "Datum", 12},
    {"coachingTarget", "Zielzustand", 40},
    {"coachingCurrent", "Ist-Zustand", 40},
    {"coachingObstacles", "Hindernisse", 40},
    {"coachingExperiment", "Nächstes Experiment", 40},
    {"coachingLearnings", "Learnings", 40},
    {"coachingMeasurability", "Messbarkeit", 12},
    {"coachingDataSource", "Datenquelle", 12},
    {"coachingFrequency", "Häufigkeit", 12},
    {"coachingValueType", "Werttyp", 12},
    {"coachingCycleTime", "Zykluszeit (s)", 14},
    {"coachingCustomerTakt", "Kundentakt (s)", 14},
    {"coachingLeadTime", "DLZ (min)", 12},
    {"coachingOee", "OEE", 8},
    {"coachingProductivity", "Produktivität", 14},
    {"coachingScrapRate", "Ausschuss (%)", 12},
};
// Width in characters for every custom metric column, since those columns have no kFixed entry.
constexpr double kCustomWidth = 16;

// Shortest fixed-point text for a value, so 2.50 is written as "2.5" and never in exponent form.
QString numberText(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Cells follow kFixed: six answer texts, four measurability texts, one cell per kCoachingKpis
// entry, then one per custom name in `customNames` order.
ExportRow roundRow(const Reflection& r, const QStringList& customNames) {
    ExportRow row{ExportCell::of(r.date),           ExportCell::of(r.targetState),
                  ExportCell::of(r.currentState),   ExportCell::of(r.obstacles),
                  ExportCell::of(r.nextExperiment), ExportCell::of(r.learnings)};
    // A round without measurability still gives four cells, from a default-constructed
    // Measurability, so the row stays as wide as the header.
    const Measurability m = r.measurability.value_or(Measurability{});
    for (const QString* text : {&m.isNumerical, &m.dataSource, &m.frequency, &m.valueType})
        row.push_back(ExportCell::of(*text));
    for (CoachingKpi kpi : kCoachingKpis) {
        // The metric's enum value indexes the stored array; a round without kpis gets an empty
        // cell for every metric.
        const std::optional<double> value = r.kpis ? (*r.kpis)[size_t(kpi)] : std::nullopt;
        row.push_back(value ? ExportCell::of(*value) : ExportCell::empty());
    }
    // Names match exactly and the first match in a round wins; a round lacking a name gets an
    // empty cell at that column.
    for (const QString& name : customNames) {
        ExportCell cell = ExportCell::empty();
        if (r.customKpis)
            for (const CustomKpiValue& custom : *r.customKpis)
                if (custom.name == name) {
                    // Value and unit are joined by one space: 12.5 with unit "min" gives "12.5
                    // min".
                    cell = ExportCell::of(numberText(custom.value) + QLatin1Char(' ') + custom.unit);
                    break;
                }
        row.push_back(cell);
    }
    return row;
}

} // namespace

ExportSheet coachingSheet(const std::vector<Reflection>& reflections, const ExportLabels& l) {
    // The input is const, so the rounds are sorted in a copy; the stable sort keeps equal ids in
    // input order.
    std::vector<Reflection> created = reflections;
    std::stable_sort(created.begin(), created.end(),
                     [](const Reflection& a, const Reflection& b) { return a.id < b.id; });
    // Column order is first appearance over the id-sorted rounds; contains() keeps each name only
    // once.
    QStringList customNames;
    for (const Reflection& r : created)
        if (r.customKpis)
            for (const CustomKpiValue& custom : *r.customKpis)
                if (!customNames.contains(custom.name))
                    customNames.push_back(custom.name);

    ExportSheet sheet;
    sheet.name = l.text("sheetCoaching", "Coaching");
    // addHeader creates the header row when the sheet has none, so rows.front() below is that
    // header.
    addHeader(sheet, kFixed, l);
    for (const QString& name : customNames) {
        sheet.rows.front().push_back(ExportCell::of(name));
        sheet.columnWidths.push_back(kCustomWidth);
    }

    // The date sort starts from the id-sorted copy and is stable, so rounds with the same date
    // stay in id order.
    std::vector<Reflection> byDate = created;
    std::stable_sort(byDate.begin(), byDate.end(),
                     [](const Reflection& a, const Reflection& b) { return a.date < b.date; });
    for (const Reflection& r : byDate)
        sheet.rows.push_back(roundRow(r, customNames));
    return sheet;
}

} // namespace taktora::exchange
