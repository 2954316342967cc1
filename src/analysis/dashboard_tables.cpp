/*
 * Builds the content of the user's table widgets from DashboardData. tableTemplates lists each
 * template's key, title key, columns and default columns. tableContent picks the builder for a
 * key, and each builder gives rows whose cells follow its template's column order, or a
 * TableContent holding only a message key when there is nothing to show. TableContent::cells then
 * keeps the cells of the chosen columns, while tones mark cells or whole rows as good, warning,
 * bad or muted.
 */
#include "analysis/dashboard_tables.h"

#include "analysis/dashboard_kpis.h"
#include "analysis/value_summary.h"
#include "recording/number_format.h"

#include <algorithm>
#include <cmath>

namespace taktora::analysis {
namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

TableCell cell(QString text, Tone tone = Tone::Neutral) {
    return TableCell{std::move(text), tone, {}};
}

// Long text is cut by cutTableText and carries the tooltip that cutTableText returns.
TableCell longText(const QString& text) {
    const auto cut = cutTableText(text);
    return TableCell{cut.text, Tone::Neutral, cut.tooltip};
}

QString duration(double ms) {
    return formatShortDuration(ms);
}

// "+" and the amount above, the bare amount below.
QString signedDuration(double ms) {
    // Only the sign differs: -1500 ms and +1500 ms both format 1500 ms, the first without any
    // sign.
    return (ms > 0 ? s("+") : QString()) + duration(std::abs(ms));
}

struct StepRange {
    double minMs = 0;
    double maxMs = 0;
};

// A step without measurements gives 0 for both ends.
StepRange range(const StepSummary& step) {
    if (step.measurements.empty())
        return {};
    const auto [lo, hi] = std::minmax_element(step.measurements.begin(), step.measurements.end());
    return {*lo, *hi};
}

// Example: totals of 100000 and 120000 ms give a mean of 110000. The first cycle deviates by
// -10000, so its deviation is Good and its row is Good as the fastest; the second deviates by
// +10000 and is Warning. Every cycle equal to the smallest total gets a Good row.
TableContent cycleTimes(const DashboardData& data, const TextLookup& tr) {
    const auto& totals = data.figures.cycleTotals;
    // Both the cycle totals and the step figures are needed; if either is empty the result is the
    // noData key.
    if (totals.empty() || data.figures.steps.empty())
        return {s("dashboard.noData")};
    double mean = 0;
    for (double t : totals)
        mean += t;
    mean /= double(totals.size());
    const double smallest = *std::min_element(totals.begin(), totals.end());
    TableContent out;
    for (size_t c = 0; c < totals.size(); ++c) {
        const double deviation = totals[c] - mean;
        const Tone tone = deviation > 0 ? Tone::Warning : deviation < 0 ? Tone::Good : Tone::Muted;
        out.rows.push_back({{cell(tr(s("dashboard.cycle")) + QLatin1Char(' ') + QString::number(c + 1)),
                             cell(duration(totals[c])), cell(signedDuration(deviation), tone)},
                            totals[c] == smallest ? Tone::Good : Tone::Neutral});
    }
    return out;
}

TableContent stepComparison(const DashboardData& data) {
    if (data.figures.steps.empty())
        return {s("dashboard.noData")};
    TableContent out;
    for (const auto& step : data.figures.steps) {
        const auto r = range(step);
        out.rows.push_back({{longText(step.name), cell(duration(step.avgMs)),
                             cell(duration(r.minMs), Tone::Good), cell(duration(r.maxMs), Tone::Warning)}});
    }
    return out;
}

// Only steps are required. With no cycle totals, the mean and the best stay 0 and show the dash.
TableContent kpiOverview(const DashboardData& data, const TextLookup& tr) {
    const auto& f = data.figures;
    if (f.steps.empty())
        return {s("dashboard.noData")};
    double mean = 0;
    for (double t : f.cycleTotals)
        mean += t;
    if (!f.cycleTotals.empty())
        mean /= double(f.cycleTotals.size());
    const double smallest =
        f.cycleTotals.empty() ? 0 : *std::min_element(f.cycleTotals.begin(), f.cycleTotals.end());
    // The total row is the sum of the step averages, not a cycle total.
    double averages = 0;
    for (const auto& step : f.steps)
        averages += step.avgMs;
    const auto orDash = [](double ms) {
        return ms == 0 ? QString::fromUtf8(kDash) : formatShortDuration(ms);
    };
    TableContent out;
    const auto row = [&](const char* key, const QString& value) {
        out.rows.push_back({{cell(tr(s(key))), cell(value)}});
    };
    row("dashboard.steps", QString::number(f.steps.size()));
    row("dashboard.measurements", QString::number(f.cycleCount));
    row("dashboard.avgCycleTime", orDash(mean));
    row("dashboard.best", orDash(smallest));
    row("dashboard.total", duration(averages));
    return out;
}

TableContent coaching(const DashboardData& data, const TextLookup& tr) {
    if (data.reflections.empty())
        return {s("dashboard.noReflections")};
    // Sorts a copy newest date first by text comparison. The stable sort keeps equal dates in
    // their listed order.
    ReflectionList sorted = data.reflections;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->date > b->date; });
    TableContent out;
    for (const auto& r : sorted) {
        // A reflection is done once its learnings hold any non-blank text. Its status is Good when
        // done and Warning while open.
        const bool done = !r->learnings.trimmed().isEmpty();
        out.rows.push_back({{longText(r->date), longText(r->targetState), longText(r->nextExperiment),
                             longText(r->learnings),
                             cell(tr(s(done ? "dashboard.statusAbgeschlossen" : "dashboard.statusOffen")),
                                  done ? Tone::Good : Tone::Warning)}});
    }
    return out;
}

// Rows run from the largest average down. Every step equal to the largest is marked as the
// bottleneck with a Bad row, and the span column is max minus min.
TableContent bottleneck(const DashboardData& data, const TextLookup& tr) {
    const auto& steps = data.figures.steps;
    if (steps.empty())
        return {s("dashboard.noData")};
    std::vector<const StepSummary*> byAverage;
    double largest = 0;
    for (const auto& step : steps) {
        byAverage.push_back(&step);
        largest = std::max(largest, step.avgMs);
    }
    std::stable_sort(byAverage.begin(), byAverage.end(), [](auto a, auto b) { return a->avgMs > b->avgMs; });
    TableContent out;
    for (const auto* step : byAverage) {
        const bool slowest = step->avgMs == largest;
        const auto r = range(*step);
        out.rows.push_back(
            {{longText(step->name), cell(duration(step->avgMs)), cell(duration(r.minMs), Tone::Good),
              cell(duration(r.maxMs), Tone::Warning), cell(duration(r.maxMs - r.minMs)),
              cell(tr(s(slowest ? "dashboard.statusEngpass" : "dashboard.statusNormal")))},
             slowest ? Tone::Bad : Tone::Neutral});
    }
    return out;
}

TableContent taktTime(const DashboardData& data, const TextLookup& tr) {
    const auto& steps = data.figures.steps;
    if (steps.empty())
        return {s("dashboard.noData")};
    // The session's target takt in seconds becomes ms. A missing or non-positive target gives 0
    // and the hint, and then each step with a positive average is over takt.
    const double takt =
        data.session && data.session->targetTaktTimeSec && *data.session->targetTaktTimeSec > 0
            ? *data.session->targetTaktTimeSec * 1000
            : 0;
    TableContent out;
    if (takt <= 0)
        out.hint = cell(tr(s("dashboard.setTaktTimeHint")), Tone::Warning);
    for (const auto& step : steps) {
        // Example: a 30 s target gives 30000 ms. A step averaging 36000 ms differs by +6000 ms and
        // is Bad; a step at exactly 30000 ms is on takt.
        const bool onTakt = step.avgMs <= takt;
        const Tone tone = onTakt ? Tone::Good : Tone::Bad;
        out.rows.push_back(
            {{longText(step.name), cell(duration(step.avgMs)), cell(duration(takt)),
              cell(signedDuration(step.avgMs - takt), tone),
              cell(tr(s(onTakt ? "dashboard.statusImTakt" : "dashboard.statusUeberTakt")), tone)}});
    }
    return out;
}

TableContent valueStream(const DashboardData& data, const TextLookup& tr) {
    // Uses the raw steps and stepAverageMs rather than figures.steps.
    if (data.steps.empty())
        return {s("dashboard.noData")};
    static const char* const labels[] = {"dashboard.categoryValue", "dashboard.categoryNecessary",
                                         "dashboard.categoryWaste", "dashboard.notClassified"};
    static const Tone tones[] = {Tone::Good, Tone::Warning, Tone::Bad, Tone::Muted};
    double total = 0;
    for (const auto& step : data.steps)
        total += stepAverageMs(step);
    // Shares are whole percents of the summed averages; a zero total shows 0% for every row.
    const auto percent = [&](double ms) -> QString {
        return numbers::formatFixed(total > 0 ? ms / total * 100 : 0, 0) + QLatin1Char('%');
    };
    TableContent out;
    double valueAdding = 0;
    for (const auto& step : data.steps) {
        const double avg = stepAverageMs(step);
        // The category index selects both the label and the tone. Index 0 is the value-adding
        // category, whose time feeds the footer ratio.
        const int category = valueCategoryIndex(step.valueCategory).value_or(kUncategorized);
        if (category == 0)
            valueAdding += avg;
        out.rows.push_back({{longText(step.name), cell(tr(s(labels[category])), tones[category]),
                             cell(duration(avg)), cell(percent(avg))}});
    }
    // Example: value-adding steps of 18000 ms out of 60000 ms in all give 30%.
    out.footer = cell(tr(s("dashboard.valueAddRatio")) + QStringLiteral(": ") + percent(valueAdding));
    return out;
}

TableColumn column(const char* key, const char* headerKey) {
    return {s(key), s(headerKey)};
}

} // namespace

// Built once, on the first call. kpiOverview has no columns, so cells passes its rows through
// whole. Some templates' defaults leave columns out, such as coaching's status.
const std::vector<TableTemplate>& tableTemplates() {
    const auto c = column;
    static const std::vector<TableTemplate> all{
        {s("cycleTimes"),
         s("dashboard.templateCycleTimes"),
         {c("cycle", "dashboard.cycle"), c("total", "dashboard.total"),
          c("deviation", "dashboard.deviation")},
         {s("cycle"), s("total"), s("deviation")}},
        {s("stepComparison"),
         s("dashboard.templateStepComparison"),
         {c("step", "dashboard.step"), c("avg", "dashboard.avg"), c("min", "dashboard.min"),
          c("max", "dashboard.max")},
         {s("step"), s("avg"), s("min"), s("max")}},
        {s("kpiOverview"), s("dashboard.templateKpiOverview"), {}, {}},
        {s("istZiel"),
         s("dashboard.templateIstZiel"),
         {c("kennzahl", "dashboard.colKennzahl"), c("ist", "dashboard.colIst"),
          c("ziel", "dashboard.colZiel"), c("differenz", "dashboard.colDifferenz")},
         {s("kennzahl"), s("ist"), s("ziel"), s("differenz")}},
        {s("coaching"),
         s("dashboard.templateCoaching"),
         {c("datum", "dashboard.colDatum"), c("zielState", "dashboard.colZielState"),
          c("experiment", "dashboard.colExperiment"), c("erkenntnis", "dashboard.colErkenntnis"),
          c("status", "dashboard.colStatus")},
         {s("datum"), s("zielState"), s("experiment"), s("erkenntnis")}},
        {s("bottleneck"),
         s("dashboard.templateBottleneck"),
         {c("schritt", "dashboard.colSchritt"), c("avgZeit", "dashboard.colAvgZeit"),
          c("min", "dashboard.min"), c("max", "dashboard.max"), c("spanne", "dashboard.colSpanne"),
          c("status", "dashboard.colStatus")},
         {s("schritt"), s("avgZeit"), s("spanne"), s("status")}},
        {s("taktTime"),
         s("dashboard.templateTaktTime"),
         {c("schritt", "dashboard.colSchritt"), c("avgZeit", "dashboard.colAvgZeit"),
          c("taktzeit", "dashboard.colTaktzeit"), c("differenz", "dashboard.colDifferenz"),
          c("status", "dashboard.colStatus")},
         {s("schritt"), s("avgZeit"), s("taktzeit"), s("status")}},
        {s("valueStream"),
         s("dashboard.templateValueStream"),
         {c("schritt", "dashboard.colSchritt"), c("kategorie", "dashboard.colKategorie"),
          c("avgZeit", "dashboard.colAvgZeit"), c("anteil", "dashboard.colAnteil")},
         {s("schritt"), s("kategorie"), s("avgZeit"), s("anteil")}},
    };
    return all;
}

const TableTemplate* findTableTemplate(const QString& key) {
    for (const auto& t : tableTemplates())
        if (t.key == key)
            return &t;
    return nullptr;
}

// Keeps template order and drops keys the template lacks. nullopt means the defaults, while an
// empty chosen list shows no column.
QStringList shownColumns(const TableTemplate& table, const std::optional<QStringList>& chosen) {
    const QStringList& wanted = chosen ? *chosen : table.defaultColumns;
    QStringList out;
    for (const auto& c : table.columns)
        if (wanted.contains(c.key))
            out << c.key;
    return out;
}

// Flips one column and normalises the result to template order. Example: with defaults cycle,
// total, deviation, toggling total gives cycle, deviation, and toggling it back restores all three
// in order.
QStringList toggleColumn(const TableTemplate& table, const std::optional<QStringList>& chosen,
                         const QString& column) {
    QStringList shown = shownColumns(table, chosen);
    if (!shown.removeOne(column))
        shown << column;
    return shownColumns(table, shown);
}

// Cells are matched to columns by position, so a row's cells must follow the template's column
// order. A row shorter than the column list stops at its end.
std::vector<TableCell> TableContent::cells(const TableTemplate& table, const TableRow& row,
                                           const QStringList& columns) const {
    if (table.columns.empty())
        return row.cells;
    std::vector<TableCell> out;
    for (size_t i = 0; i < table.columns.size() && i < row.cells.size(); ++i)
        if (columns.contains(table.columns[i].key))
            out.push_back(row.cells[i]);
    return out;
}

// An unknown key gives the noData key.
TableContent tableContent(const QString& templateKey, const DashboardData& data, const TextLookup& tr) {
    if (templateKey == QLatin1String("cycleTimes"))
        return cycleTimes(data, tr);
    if (templateKey == QLatin1String("stepComparison"))
        return stepComparison(data);
    if (templateKey == QLatin1String("kpiOverview"))
        return kpiOverview(data, tr);
    // istZiel reads only the snapshot, not the figures.
    if (templateKey == QLatin1String("istZiel"))
        return istZielTable(data.snapshot, tr);
    if (templateKey == QLatin1String("coaching"))
        return coaching(data, tr);
    if (templateKey == QLatin1String("bottleneck"))
        return bottleneck(data, tr);
    if (templateKey == QLatin1String("taktTime"))
        return taktTime(data, tr);
    if (templateKey == QLatin1String("valueStream"))
        return valueStream(data, tr);
    return {s("dashboard.noData")};
}

} // namespace taktora::analysis
