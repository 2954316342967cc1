#pragma once
#include <optional>
#include <QString>
#include <variant>
#include <vector>

namespace taktora::exchange {

// A cell value as a spreadsheet file holds it: a number, a text or a truth value.
using SheetValue = std::variant<double, QString, bool>;

// One row, column A first. A cell that the file does not hold is nullopt; a
// cell holding an empty text is an empty QString. The two differ on import.
using SheetRow = std::vector<std::optional<SheetValue>>;

// One sheet: rows[0] is row 1. Rows the file skips are empty vectors.
struct Sheet {
    QString name;
    std::vector<SheetRow> rows;

    // The cell at 0-based row and column, or nullopt where the file holds none.
    const std::optional<SheetValue>& cell(std::size_t row, std::size_t column) const {
        static const std::optional<SheetValue> none;
        if (row >= rows.size() || column >= rows[row].size())
            return none;
        return rows[row][column];
    }
};

// Every sheet a reader delivered, in workbook order.
struct SheetBook {
    std::vector<Sheet> sheets;
};

} // namespace taktora::exchange
