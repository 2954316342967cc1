#pragma once
#include <optional>
#include <QString>
#include <vector>

namespace taktora::exchange {

// One cell of an exported sheet: a plain number or a plain text (possibly empty).
struct ExportCell {
    std::optional<double> number;
    QString text;
    static ExportCell of(double value) { return {value, {}}; }
    static ExportCell of(const QString& value) { return {std::nullopt, value}; }
    static ExportCell empty() { return {}; }
    bool operator==(const ExportCell&) const = default;
};

using ExportRow = std::vector<ExportCell>;

// A sheet as rows of cells plus its column widths in characters.
struct ExportSheet {
    QString name;
    std::vector<ExportRow> rows;
    std::vector<double> columnWidths;
};

// Milliseconds as seconds rounded half up to three decimals (1234.5678 -> 1.235).
double exportSeconds(double ms);

} // namespace taktora::exchange
