/*
 * Turns single spreadsheet cells into texts or numbers for the import. rawText gives every value
 * one text form, text trims and cuts it, and the number readers take doubles as they are, truth
 * values as 1 or 0 and texts as C-locale decimals.
 */
#include "exchange/spreadsheet_import_cells.h"

#include <cmath>
#include <QLocale>

namespace taktora::exchange::cells {
namespace {

QString rawText(const SheetValue& value) {
    if (const auto* t = std::get_if<QString>(&value))
        return *t;
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Shortest form with a point, as the exports write numbers.
    return QLocale::c().toString(std::get<double>(value), 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString text(const std::optional<SheetValue>& cell, int limit) {
    if (!cell)
        return {};
    return rawText(*cell).trimmed().left(limit);
}

std::optional<double> parseDecimal(const QString& text) {
    // "1,000" is no number here: a comma is never a group separator in a cell.
    static const QLocale strict = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    // A text that parses to an infinite or NaN value is none as well.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> anyNumber(const std::optional<SheetValue>& cell) {
    if (!cell)
        return std::nullopt;
    if (const auto* d = std::get_if<double>(&*cell))
        return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
    if (const auto* b = std::get_if<bool>(&*cell))
        return *b ? 1.0 : 0.0;
    const QString& t = std::get<QString>(*cell);
    // A text cell holding only white space counts as 0, while a missing cell is none.
    if (t.trimmed().isEmpty())
        return 0.0;
    return parseDecimal(t);
}

std::optional<double> number(const std::optional<SheetValue>& cell, double lo, double hi) {
    const auto value = anyNumber(cell);
    // Both bounds are inclusive: with the defaults 36000 passes and 36000.5 is none.
    if (!value || *value < lo || *value > hi)
        return std::nullopt;
    return value;
}

bool isBlank(const std::optional<SheetValue>& cell) {
    // A number 0 or a false cell is not blank, since its text is "0" or "FALSE".
    return !cell || rawText(*cell).trimmed().isEmpty();
}

} // namespace taktora::exchange::cells
