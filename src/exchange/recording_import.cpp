/*
 * Reads a spreadsheet laid out like the recording export back into a Session and its Steps. Header
 * values come from fixed cells of rows 2 and 3. Step rows are filtered first. The cycle count is
 * then found from the column header and the kept rows' deltas. Each kept row is split into that
 * many start/end/delta groups, with the category in the column after the average. Times are read
 * as seconds and stored as milliseconds.
 */
#include "exchange/recording_import.h"

#include "exchange/spreadsheet_import_cells.h"
#include "i18n/catalog.h"
#include "store/error.h"

#include <cmath>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace taktora::exchange {
namespace {

// Rows are zero-based here: index 3 is the column header row 4, so steps are read from rows 5 to
// 154.
constexpr std::size_t kFirstStepRow = 4; // row 5
constexpr std::size_t kStepRowCount = 150;
constexpr std::size_t kHeaderRow = 3;

// Each cycle takes three columns after Nr and the step name, in the order start, end, delta: cycle
// 0 starts at index 2 (C), cycle 1 at index 5 (F).
std::size_t startColumn(int cycle) {
    return 2 + 3 * std::size_t(cycle);
}

// Seconds as milliseconds, without the binary noise of the product (1.235 s is 1235 ms).
double milliseconds(double seconds) {
    // Multiplying by 1e6 and rounding keeps whole microseconds, so 1.2345 s becomes 1234.5 ms with
    // no trailing noise.
    return std::round(seconds * 1e6) / 1e3;
}

QString processFromFileName(const QString& fileName) {
    // Only the last extension is removed ("Line.A.xlsx" becomes "Line.A"), then the result is cut
    // to the cell text limit.
    static const QRegularExpression extension(QStringLiteral("\\.\\w+$"));
    QString name = fileName;
    name.remove(extension);
    return name.left(cells::kTextLimit);
}

// Only a number above 0 in the delta column counts; a short row, an empty or non-numeric cell, or
// 0 gives no measurement for that cycle.
std::optional<double> positiveDelta(const SheetRow& row, int cycle) {
    const std::size_t column = startColumn(cycle) + 2;
    if (column >= row.size())
        return std::nullopt;
    const auto delta = cells::number(row[column]);
    return delta && *delta > 0 ? delta : std::nullopt;
}

const std::optional<SheetValue>& at(const SheetRow& row, std::size_t column) {
    // The static empty value lets this return a reference even for columns past the end of a short
    // row.
    static const std::optional<SheetValue> none;
    return column < row.size() ? row[column] : none;
}

// A cycle counts when its start header is recognised for its number, or when any kept row has a
// positive delta in it. The search stops at the first cycle with neither, so a gap ends the count.
// Headers for cycles 1 and 2 and no data beyond them give 2, and a sheet with nothing gives 1.
int cycleCount(const Sheet& sheet, const std::vector<const SheetRow*>& kept, const ImportWords& words) {
    int found = 0;
    for (int g = 0; g < kMostImportedCycles; ++g) {
        bool present = words.isCycleStart(cells::text(sheet.cell(kHeaderRow, startColumn(g))), g + 1);
        for (std::size_t i = 0; !present && i < kept.size(); ++i)
            present = positiveDelta(*kept[i], g).has_value();
        if (!present)
            break;
        found = g + 1;
    }
    return std::max(found, 1);
}

} // namespace

QString utcDay(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd"));
}

RecordingRows readRecordingSheet(const Sheet& sheet, const QString& fileName, std::int64_t nowMs,
                                 const ImportWords& words) {
    if (sheet.rows.size() < std::size_t(kFewestRecordingRows))
        throw Error(i18n::tr(QStringLiteral("importErrors.tooFewRows")));

    RecordingRows out;
    Session& s = out.session;
    // Rows 2 and 3 hold label/value pairs, and the values sit in columns B, E, H and K, as the
    // export writes them.
    s.aufnahmedatum = cells::text(sheet.cell(1, 1));
    if (s.aufnahmedatum.isEmpty())
        s.aufnahmedatum = utcDay(nowMs);
    s.mitarbeiter = cells::text(sheet.cell(1, 4));
    s.coach = cells::text(sheet.cell(1, 7));
    s.prozess = cells::text(sheet.cell(1, 10));
    if (s.prozess.isEmpty())
        s.prozess = processFromFileName(fileName);
    s.targetTaktTimeSec = cells::number(sheet.cell(2, 1), 0, 36000);
    // The export writes an unset cost setting as an empty cell: only a positive value is a setting.
    const auto positive = [](std::optional<double> v) { return v && *v > 0 ? v : std::nullopt; };
    s.annualSalary = positive(cells::number(sheet.cell(2, 4), 0, 1000000));
    s.cyclesPerDay = positive(cells::number(sheet.cell(2, 7), 0, 100000));
    s.multiplier = positive(cells::number(sheet.cell(2, 10), 0, 1000));
    s.createdAt = nowMs;
    s.updatedAt = nowMs;

    // Rows after 154 are never read, even when rows before them were dropped.
    std::vector<const SheetRow*> kept;
    const std::size_t end = std::min(sheet.rows.size(), kFirstStepRow + kStepRowCount);
    // Rows are filtered before cycles are counted, so only step rows' deltas decide the count.
    for (std::size_t r = kFirstStepRow; r < end; ++r) {
        const SheetRow& row = sheet.rows[r];
        // Steps are numbered from 0; the totals row has no number.
        if (cells::isBlank(at(row, 0)) || !cells::number(at(row, 0)) || cells::text(at(row, 1)).isEmpty())
            continue;
        kept.push_back(&row);
    }

    const int cycles = cycleCount(sheet, kept, words);
    // The average column follows the last cycle group, and the category column follows the
    // average: with 2 cycles, the average is index 8 and the category index 9.
    const std::size_t categoryColumn = startColumn(cycles) + 1;
    out.steps.reserve(kept.size());
    for (const SheetRow* row : kept) {
        Step step;
        // A is already known to be numeric here; its value is truncated to int.
        step.nr = int(*cells::number(at(*row, 0)));
        step.name = cells::text(at(*row, 1));
        step.measurements.reserve(std::size_t(cycles));
        for (int g = 0; g < cycles; ++g) {
            const auto delta = positiveDelta(*row, g);
            if (!delta) {
                // An empty measurement keeps the list aligned with the cycle positions.
                step.measurements.emplace_back();
                continue;
            }
            const std::size_t c = startColumn(g);
            // Missing start or end cells become 0 ms; only the delta has to be positive.
            step.measurements.push_back(Measurement{milliseconds(cells::number(at(*row, c)).value_or(0)),
                                                    milliseconds(cells::number(at(*row, c + 1)).value_or(0)),
                                                    milliseconds(*delta)});
        }
        step.valueCategory = words.category(cells::text(at(*row, categoryColumn)));
        out.steps.push_back(std::move(step));
    }
    return out;
}

} // namespace taktora::exchange
