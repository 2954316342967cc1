#pragma once
#include "exchange/sheet_book.h"

#include <optional>
#include <QString>

// How the spreadsheet import reads one cell: as a text or as a number.
namespace taktora::exchange::cells {

inline constexpr int kTextLimit = 100;
inline constexpr double kNumberLimit = 36000;

// The value as text (a missing cell is the empty text), trimmed and cut to `limit`.
QString text(const std::optional<SheetValue>& cell, int limit = kTextLimit);

// The value as a number: a blank or empty text is 0; a missing cell, a text
// that is no number, a result that is not finite or outside [lo, hi] is none.
std::optional<double> number(const std::optional<SheetValue>& cell, double lo = 0, double hi = kNumberLimit);

// The value as a number without bounds; none where it is no finite number.
std::optional<double> anyNumber(const std::optional<SheetValue>& cell);

// A decimal text as a number ("12.5", " 3 "); none when it is none.
std::optional<double> parseDecimal(const QString& text);

// Whether the cell is missing or its text is blank.
bool isBlank(const std::optional<SheetValue>& cell);

} // namespace taktora::exchange::cells
