/*
 * Parses typed numbers into integer units and a decimal scale, and compares them exactly for the
 * block form. checkField treats blank text as Empty. Otherwise it parses the text, compares it
 * with the minimum and any maximum, then tests the step. Comparisons bring both values to a common
 * scale in 128-bit integers.
 */
#include "workflow/decimal_field.h"

#include <cmath>

namespace taktora::workflow {
namespace {

constexpr int kMaxDigits = 18;

// Both values with the larger of their scales; false when that overflows.
bool toCommonScale(const ScaledDecimal& a, const ScaledDecimal& b, __int128& x, __int128& y) {
    // Example: 1.5 is (15, 1) and 2 is (2, 0). Both become scale 1, giving x = 15 and y = 20.
    const int scale = std::max(a.scale, b.scale);
    x = a.units;
    y = b.units;
    for (int i = a.scale; i < scale; ++i)
        x *= 10;
    for (int i = b.scale; i < scale; ++i)
        y *= 10;
    // The result is true only when the common scale is at most 36 digits.
    return scale <= 2 * kMaxDigits;
}

} // namespace

std::optional<ScaledDecimal> parseDecimal(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    // A sign is accepted only as the first character.
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t units = 0;
    int digits = 0;
    int scale = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Either "." or "," is a decimal mark. A second mark of either kind rejects the text.
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (mark)
                return std::nullopt;
            mark = true;
            continue;
        }
        // isDigit alone would accept digits of other scripts; the code-point bound keeps only 0 to
        // 9.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        // At most 18 digits always fit in int64. Leading zeros count towards the limit.
        if (++digits > kMaxDigits)
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        // Example: "12,50" gives units 1250 and scale 2. "5." gives scale 0.
        if (mark)
            ++scale;
    }
    // Text with no digits, such as "-" or ".", is rejected.
    if (digits == 0)
        return std::nullopt;
    return ScaledDecimal{negative ? -units : units, scale};
}

double toDouble(const ScaledDecimal& d) {
    // Through text, so that the double is the one nearest to the decimal.
    QString text = QString::number(std::llabs(d.units)).rightJustified(d.scale + 1, QLatin1Char('0'));
    if (d.scale > 0)
        text.insert(text.size() - d.scale, QLatin1Char('.'));
    const double magnitude = text.toDouble();
    return d.units < 0 ? -magnitude : magnitude;
}

int compare(const ScaledDecimal& a, const ScaledDecimal& b) {
    __int128 x = 0, y = 0;
    toCommonScale(a, b, x, y);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool isMultipleOf(const ScaledDecimal& value, const ScaledDecimal& step) {
    __int128 x = 0, y = 0;
    if (!toCommonScale(value, step, x, y))
        return false;
    // A step of 0 accepts every value. Otherwise the remainder must be zero, which also holds for
    // negative values.
    return y == 0 || x % y == 0;
}

FieldCheck checkField(const QString& text, const DecimalRule& rule) {
    if (text.trimmed().isEmpty())
        return FieldCheck::Empty;
    const auto value = parseDecimal(text);
    if (!value || compare(*value, rule.minimum) < 0 || (rule.maximum && compare(*value, *rule.maximum) > 0) ||
        !isMultipleOf(*value, rule.step))
        return FieldCheck::Invalid;
    return FieldCheck::Valid;
}

} // namespace taktora::workflow
