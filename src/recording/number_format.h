#pragma once
#include <limits>
#include <optional>
#include <QString>

// Fixed number rules for displays and typed input, independent of the system
// locale. Halves are judged on the shortest decimal text of a double (the text
// a user would see), so 0.125 rounds to 0.13 although its binary value lies
// just below the half.
namespace taktora::numbers {

// Rounds half up (towards +infinity): 0.125 -> 0.13, 186.5 -> 187, -12.5 -> -12.
// `decimals` is clamped to 0..15. Non-finite values are returned unchanged.
double roundHalfUp(double value, int decimals);

// `value` rounded half up with exactly `decimals` decimals and `separator` as
// the decimal mark ("12.35"); never "-0.00". Non-finite: "∞", "-∞" or "NaN".
QString formatFixed(double value, int decimals, QChar separator = QLatin1Char('.'));

// Summary table money: two decimals, decimal comma, no thousands separator,
// a blank and the euro sign (1234.5 -> "1234,50 €").
QString formatMoney(double euros);

// German notation: a point between thousands, a comma before at most
// `maxDecimals` decimals, trailing zeros dropped (2500 -> "2.500",
// 1234.5678 -> "1.234,568").
QString formatGermanNumber(double value, int maxDecimals = 3);

// Whole euros in German notation, rounded first (2499.5 -> "2.500").
QString formatWholeEuros(double euros);

enum class NumberKind {
    Decimal, // a point or a comma is the decimal mark ("37,5" -> 37.5)
    Whole,   // euros and counts: "65.000" -> 65000, decimals rounded half up ("1,5" -> 2)
};

// The one parser for typed numbers. Accepts optional blanks around, a sign,
// digits and the separators "." and ",". A separator that occurs more than
// once, or (for Whole numbers) once followed by exactly three digits, groups
// thousands; with both separators present the last one is the decimal mark.
// Returns nullopt for empty or malformed text and for values outside
// [minimum, maximum].
std::optional<double> parseNumber(const QString& text, NumberKind kind,
                                  double maximum = std::numeric_limits<double>::max(),
                                  double minimum = std::numeric_limits<double>::lowest());

} // namespace taktora::numbers
