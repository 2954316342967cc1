/*
 * Copies cells into a sheet within its row and column limits, paying every new row or cell slot
 * from a budget shared by the whole book. put skips cells outside the limits, touchRow grows the
 * row list and take charges the budget, always before each resize, so an exhausted budget throws
 * before the sheet grows.
 */
#include "exchange/sheet_filler.h"

#include "exchange/spreadsheet_reader.h"

namespace taktora::exchange {

SheetFiller::SheetFiller(Sheet& sheet, std::size_t maxRows, std::size_t maxColumns, std::size_t& slotBudget)
    : m_sheet(sheet), m_maxRows(maxRows), m_maxColumns(maxColumns), m_budget(slotBudget) {}

void SheetFiller::take(std::size_t slots) {
    if (slots > m_budget)
        throw SpreadsheetReadError("Spreadsheet: more cells than the reader takes");
    m_budget -= slots;
}

void SheetFiller::touchRow(std::size_t row) {
    if (row >= m_maxRows || row < m_sheet.rows.size())
        return;
    // Charges one slot per added row: with 3 rows held, touching row 5 costs 3 (rows 3, 4 and 5).
    take(row + 1 - m_sheet.rows.size());
    m_sheet.rows.resize(row + 1);
}

void SheetFiller::put(std::size_t row, std::size_t column, SheetValue value) {
    if (!holds(row, column))
        return;
    touchRow(row);
    SheetRow& cells = m_sheet.rows[row];
    if (column >= cells.size()) {
        // Each cell slot added to a row costs one: a row of 2 cells written at column 4 costs 3.
        take(column + 1 - cells.size());
        cells.resize(column + 1);
    }
    cells[column] = std::move(value);
}

} // namespace taktora::exchange
