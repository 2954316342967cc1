#pragma once
#include "exchange/sheet_book.h"

#include <cstddef>

namespace taktora::exchange {

// Puts the cells a reader finds into a sheet: cells outside the sheet's row
// and column limits are dropped, and every row or cell slot the sheet grows
// by is taken from a budget shared by the whole book. An exhausted budget
// throws SpreadsheetReadError.
class SheetFiller {
public:
    SheetFiller(Sheet& sheet, std::size_t maxRows, std::size_t maxColumns, std::size_t& slotBudget);

    std::size_t maxRows() const { return m_maxRows; }
    std::size_t maxColumns() const { return m_maxColumns; }
    bool holds(std::size_t row, std::size_t column) const { return row < m_maxRows && column < m_maxColumns; }

    // 0-based row and column.
    void put(std::size_t row, std::size_t column, SheetValue value);

private:
    void touchRow(std::size_t row);
    void take(std::size_t slots);

    Sheet& m_sheet;
    std::size_t m_maxRows;
    std::size_t m_maxColumns;
    std::size_t& m_budget;
};

} // namespace taktora::exchange
