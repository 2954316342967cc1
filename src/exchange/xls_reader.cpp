/*
 * Reads a legacy workbook through the freexl library in two passes. A first handle, opened with
 * freexl_open_info, sums rows times columns over every sheet's declared range and refuses the file
 * when the sum passes kMaxDeclaredCells, before any cell is loaded. A second handle, opened with
 * freexl_open, then walks each sheet's range, clipped by a SheetFiller to the per-sheet limits and
 * a cell budget. valueOf turns each cell into a SheetValue, and serialOf turns dates and times
 * into day numbers. Every library failure becomes SpreadsheetReadError through check and fail, and
 * Handle closes its handle when it leaves scope, also on a throw.
 */
#include "exchange/xls_reader.h"

#include "exchange/sheet_filler.h"

#include <freexl.h>
#include <QDate>
#include <QFile>
#include <QTime>

namespace taktora::exchange {
namespace {

// The library holds every cell of every sheet's declared range in memory.
constexpr unsigned long long kMaxDeclaredCells = 4'000'000;

// The one exit for every error in this reader; it never returns.
[[noreturn]] void fail(const QString& why) {
    throw SpreadsheetReadError(QStringLiteral("Legacy workbook: %1").arg(why));
}

// Any freexl result other than FREEXL_OK becomes an error that names the step and the numeric
// code, as in "sheet has no range (code N)".
void check(int rc, const char* what) {
    if (rc != FREEXL_OK)
        fail(QStringLiteral("%1 (code %2)").arg(QLatin1StringView(what)).arg(rc));
}

// Owns one freexl handle. out() gives the library the slot that an open fills, and the destructor
// closes the handle only when that slot is non-null.
class Handle {
public:
    ~Handle() {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// The day number the file stores for a date given as text (1900 date system,
// as in the newer format), with the time of day as its fraction.
double serialOf(const char* text) {
    const QString value = QString::fromUtf8(text);
    const QDate epoch(1899, 12, 30);
    double days = 0;
    QString timePart = value;
    // Text of at least ten characters with a dash at index 4 is read as "yyyy-MM-dd", possibly
    // followed by a separator and a time. Any other text is read as a time alone.
    if (value.size() >= 10 && value[4] == u'-') {
        const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
        if (!date.isValid())
            fail(QStringLiteral("a date cell holds \"%1\"").arg(value));
        // Days are counted from the epoch above, so a date before it gives a negative number.
        days = double(epoch.daysTo(date));
        // mid(11) skips the date and the one separator after it. A bare date leaves this empty, so
        // no time is added.
        timePart = value.mid(11);
    }
    if (!timePart.isEmpty()) {
        const QTime time = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            fail(QStringLiteral("a time cell holds \"%1\"").arg(value));
        // The time becomes a fraction of a day: "06:00:00" is 21,600,000 ms, which is 0.25 of a
        // day.
        days += time.msecsSinceStartOfDay() / 86'400'000.0;
    }
    return days;
}

// Integers become doubles and both text kinds arrive as UTF-8. The three date and time kinds
// arrive as text, which serialOf turns into a day number. Any other cell type gives no value, so
// the filler is never called for it.
std::optional<SheetValue> valueOf(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return SheetValue(double(cell.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return SheetValue(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetValue(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return SheetValue(serialOf(cell.value.text_value));
    default:
        return std::nullopt;
    }
}

} // namespace

SheetBook readXls(const QString& path, const SheetLimits& limits) {
    const QByteArray nativePath = QFile::encodeName(path);
    unsigned int sheetCount = 0;
    {
        // The declared ranges first, read without loading any cell.
        Handle info;
        check(freexl_open_info(nativePath.constData(), info.out()), "not a legacy workbook");
        check(freexl_get_info(info.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount), "no sheet count");
        unsigned long long declared = 0;
        for (unsigned int s = 0; s < sheetCount; ++s) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            check(freexl_select_active_worksheet(info.get(), s), "sheet cannot be selected");
            check(freexl_worksheet_dimensions(info.get(), &rows, &columns), "sheet has no range");
            // Both factors are widened before multiplying, so rows times columns cannot overflow
            // unsigned int. The sum covers all sheets, since the full open below holds them all.
            declared += static_cast<unsigned long long>(rows) * columns;
        }
        // For example, two sheets of 2,000 rows by 1,500 columns declare 6,000,000 cells, and the
        // file is refused even when most of those cells are empty.
        if (declared > kMaxDeclaredCells)
            fail(QStringLiteral("the sheets declare %1 cells").arg(declared));
    }

    // The info handle was closed at the end of the block above; this open is the one that loads
    // the cells.
    Handle xls;
    check(freexl_open(nativePath.constData(), xls.out()), "not a legacy workbook");
    SheetBook book;
    // One budget variable is handed to each sheet's filler in turn.
    std::size_t budget = limits.maxCellSlots;
    for (unsigned int s = 0; s < sheetCount; ++s) {
        // The sheet is added before its cells are read, so it keeps its name and its place even
        // when none of its cells are kept.
        Sheet& sheet = book.sheets.emplace_back();
        const char* name = nullptr;
        check(freexl_get_worksheet_name(xls.get(), s, &name), "sheet has no name");
        sheet.name = QString::fromUtf8(name);
        // Selecting the sheet makes the following dimension and cell calls refer to sheet s.
        check(freexl_select_active_worksheet(xls.get(), s), "sheet cannot be selected");
        unsigned int rows = 0;
        unsigned short columns = 0;
        check(freexl_worksheet_dimensions(xls.get(), &rows, &columns), "sheet has no range");
        SheetFiller filler(sheet, limits.rowsOf(s), limits.columnsOf(s), budget);
        // The loops are clipped to the filler's limits: a 10,000-row range with a 1,000-row limit
        // reads rows 0 to 999. The min is taken in size_t and is never larger than the original
        // value, so narrowing it back loses nothing.
        const unsigned int lastRow = unsigned(std::min<std::size_t>(rows, filler.maxRows()));
        const unsigned short lastColumn =
            static_cast<unsigned short>(std::min<std::size_t>(columns, filler.maxColumns()));
        for (unsigned int r = 0; r < lastRow; ++r) {
            for (unsigned short c = 0; c < lastColumn; ++c) {
                FreeXL_CellValue cell;
                // Every cell in the clipped range is fetched, blank cells included, and any fetch
                // that fails ends the whole read.
                check(freexl_get_cell_value(xls.get(), r, c, &cell), "cell cannot be read");
                if (std::optional<SheetValue> value = valueOf(cell))
                    filler.put(r, c, std::move(*value));
            }
        }
    }
    return book;
}

} // namespace taktora::exchange
