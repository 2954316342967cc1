/*
 * Builds the recording export as rows of cells: a title, two label/value header rows, the column
 * header, one row per step, a blank row and totals. The column header and every step row carry the
 * number of cycle groups found by exportCycleCount, so columns line up even for steps with fewer
 * measurements. Times are held in milliseconds and written as seconds rounded to whole
 * milliseconds by exportSeconds. Averages and totals use only the times countedMs returns.
 */
#include "exchange/recording_sheet.h"

#include "recording/number_format.h"
#include "recording/statistics.h"

#include <algorithm>
#include <cmath>

namespace taktora::exchange {
namespace {

// An unset setting becomes an empty cell, which the import reads back as unset.
ExportCell optionalNumber(const std::optional<double>& value) {
    return value ? ExportCell::of(*value) : ExportCell::empty();
}

// n selects sheet row 2 (text fields) or row 3 (numeric settings). Each label is followed by its
// value and an empty cell, so the values land in columns B, E, H and K.
ExportRow headerRow(const Session& s, const ExportLabels& l, int n) {
    ExportRow row;
    if (n == 2)
        row = {ExportCell::of(l.text("recordingDate", "Aufnahmedatum:")),
               ExportCell::of(s.aufnahmedatum),
               {},
               ExportCell::of(l.text("employee", "Mitarbeiter:")),
               ExportCell::of(s.mitarbeiter),
               {},
               ExportCell::of(l.text("coach", "Coach:")),
               ExportCell::of(s.coach),
               {},
               ExportCell::of(l.text("process", "Prozess:")),
               ExportCell::of(s.prozess)};
    else
        row = {ExportCell::of(l.text("targetTaktTime", "Soll-Taktzeit (s):")),
               optionalNumber(s.targetTaktTimeSec),
               {},
               ExportCell::of(l.text("annualSalary", "Jahresgehalt:")),
               optionalNumber(s.annualSalary),
               {},
               ExportCell::of(l.text("cyclesPerDay", "Zyklen/Tag:")),
               optionalNumber(s.cyclesPerDay),
               {},
               ExportCell::of(l.text("multiplier", "Multiplikator:")),
               optionalNumber(s.multiplier)};
    return row;
}

ExportRow columnHeader(const ExportLabels& l, int cycles) {
    ExportRow row{ExportCell::of(l.text("nr", "Nr")),
                  ExportCell::of(l.text("processStep", "Prozessschritt"))};
    // The width is 2 + 3 per cycle + average + category: with 3 cycles, 13 cells.
    row.reserve(2 + 3 * size_t(cycles) + 2);
    for (int n = 1; n <= cycles; ++n) {
        // Cycle labels count from 1, so the first group is labelled Z1 Start, Z1 Ende, Z1 Delta by
        // default.
        const QVariantMap nr{{QStringLiteral("nr"), n}};
        row.push_back(ExportCell::of(l.text("cycleStart", "Z{{nr}} Start", nr)));
        row.push_back(ExportCell::of(l.text("cycleEnd", "Z{{nr}} Ende", nr)));
        row.push_back(ExportCell::of(l.text("cycleDelta", "Z{{nr}} Delta", nr)));
    }
    row.push_back(ExportCell::of(l.text("average", "Durchschnitt")));
    row.push_back(ExportCell::of(l.text("valueCategory", "Kategorie")));
    return row;
}

ExportRow stepRow(const Step& step, const ExportLabels& l, int cycles) {
    ExportRow row{ExportCell::of(step.nr), ExportCell::of(step.name)};
    row.reserve(2 + 3 * size_t(cycles) + 2);
    double sum = 0;
    int filled = 0;
    for (int n = 0; n < cycles; ++n) {
        // A missing or empty measurement still fills three empty cells, so later groups keep their
        // columns.
        const bool has = size_t(n) < step.measurements.size() && step.measurements[size_t(n)];
        if (!has) {
            row.insert(row.end(), 3, ExportCell::empty());
            continue;
        }
        const Measurement& m = *step.measurements[size_t(n)];
        row.push_back(ExportCell::of(exportSeconds(m.startMs)));
        row.push_back(ExportCell::of(exportSeconds(m.endMs)));
        row.push_back(ExportCell::of(exportSeconds(m.deltaMs)));
        // The layout has no mark for an excluded time: it is written, but not averaged.
        if (const auto time = countedMs(step.measurements[size_t(n)])) {
            sum += *time;
            ++filled;
        }
    }
    // Averages only counted times; with none, the cell is left empty rather than 0.
    row.push_back(filled ? ExportCell::of(exportSeconds(sum / filled)) : ExportCell::empty());
    // A category is shown through its category_ label when one exists and otherwise as stored; an
    // unset or empty category gives an empty cell.
    row.push_back(
        step.valueCategory && !step.valueCategory->isEmpty()
            ? ExportCell::of(l.textOr(QStringLiteral("category_") + *step.valueCategory, *step.valueCategory))
            : ExportCell::empty());
    return row;
}

// For each cycle, the start and end columns stay empty and the delta column holds the sum of
// counted times; a sum of zero is left empty.
ExportRow totalsRow(const std::vector<Step>& steps, const ExportLabels& l, int cycles) {
    ExportRow row{ExportCell::empty(), ExportCell::of(l.text("total", "GESAMT"))};
    double all = 0;
    int filled = 0;
    for (int n = 0; n < cycles; ++n) {
        double sum = 0;
        for (const Step& step : steps)
            if (size_t(n) < step.measurements.size())
                if (const auto time = countedMs(step.measurements[size_t(n)])) {
                    sum += *time;
                    ++filled;
                }
        all += sum;
        row.insert(row.end(), 2, ExportCell::empty());
        row.push_back(sum != 0 ? ExportCell::of(exportSeconds(sum)) : ExportCell::empty());
    }
    // The last figure divides the sum of all counted times by their count, not by the number of
    // cycles: 1000 and 3000 ms in cycle 1 plus 2000 ms in cycle 2 give 6000 / 3 = 2 s.
    row.push_back(filled ? ExportCell::of(exportSeconds(all / filled)) : ExportCell::empty());
    row.push_back(ExportCell::empty());
    return row;
}

} // namespace

double exportSeconds(double ms) {
    // Three decimals of seconds are whole milliseconds: rounding the
    // millisecond value itself is exact and avoids judging halves on text.
    if (!std::isfinite(ms) || std::fabs(ms) >= 0x1p52)
        return numbers::roundHalfUp(ms / 1000.0, 3);
    // Below 2^52 the floor and the fraction are exact, so halves round upward: 1234.5 ms gives
    // 1235, then 1.235 s, and -0.5 gives 0. Non-finite values, and values from 2^52 upward where a
    // double holds no fraction, go to roundHalfUp on seconds instead.
    double whole = std::floor(ms);
    if (ms - whole >= 0.5)
        whole += 1;
    return whole / 1000.0;
}

// Starting at 1 gives an export without steps or measurements one cycle group.
int exportCycleCount(const std::vector<Step>& steps) {
    size_t longest = 1;
    for (const Step& step : steps)
        longest = std::max(longest, step.measurements.size());
    return int(longest);
}

ExportSheet recordingSheet(const Session& session, const std::vector<Step>& unordered,
                           const ExportLabels& labels) {
    // Sorts a copy; stable_sort keeps the given order among steps with equal nr.
    std::vector<Step> steps = unordered;
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.nr < b.nr; });
    const int cycles = exportCycleCount(steps);

    ExportSheet sheet;
    sheet.name = labels.text("sheetTitle", "Prozessschrittaufnahme");
    ExportRow title{ExportCell::of(sheet.name)};
    // The title row is padded to 13 cells.
    title.insert(title.end(), 12, ExportCell::empty());
    // Title, two header rows, column header, steps, blank row and totals make steps + 6 rows.
    sheet.rows.reserve(steps.size() + 6);
    sheet.rows.push_back(std::move(title));
    sheet.rows.push_back(headerRow(session, labels, 2));
    sheet.rows.push_back(headerRow(session, labels, 3));
    sheet.rows.push_back(columnHeader(labels, cycles));
    for (const Step& step : steps)
        sheet.rows.push_back(stepRow(step, labels, cycles));
    sheet.rows.push_back({});
    sheet.rows.push_back(totalsRow(steps, labels, cycles));

    // Widths follow the column order: Nr, step name, 3 per cycle, average, category.
    sheet.columnWidths = {5, 30};
    sheet.columnWidths.insert(sheet.columnWidths.end(), 3 * size_t(cycles), 10);
    sheet.columnWidths.push_back(12);
    sheet.columnWidths.push_back(16);
    return sheet;
}

} // namespace taktora::exchange
