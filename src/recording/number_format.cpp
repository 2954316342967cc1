#include "recording/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace taktora::numbers {

namespace {

// Upper limit for requested decimals, applied by roundValue.
constexpr int kMaxDecimals = 15;

// A decimal number as text parts, so halves are decided on decimal digits.
struct DecimalText {
    bool negative = false;
    std::string intDigits;  // at least "0", no leading zeros
    std::string fracDigits; // exactly the requested number of decimals
};

bool allZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Rounds a magnitude given as integer and fraction digits half up towards
// +infinity: an exact half raises a positive magnitude and keeps a negative one.
DecimalText roundDigits(bool negative, std::string_view intPart, std::string_view fracPart, int decimals) {
    // Padding makes 1.5 with three decimals keep "1500", with nothing left to round.
    std::string frac(fracPart);
    if (static_cast<int>(frac.size()) < decimals)
        frac.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
    // Parsed input such as ",5" has no integer digits; "0" stands in front.
    std::string kept(intPart.empty() ? std::string_view("0") : intPart);
    kept += frac.substr(0, static_cast<std::size_t>(decimals));
    // The dropped digits, which decide the rounding.
    const std::string_view rest = std::string_view(frac).substr(static_cast<std::size_t>(decimals));

    bool up = false;
    if (!rest.empty()) {
        // Above 5 always rounds up; a 5 with any non-zero digit after it is more than half; an
        // exact half raises only a positive magnitude, so -12.5 keeps 12.
        if (rest[0] > '5')
            up = true;
        else if (rest[0] == '5')
            up = !allZero(rest.substr(1)) || !negative;
    }
    if (up) {
        // Carry: "1299" becomes "1300"; all nines, "999", become "000" and gain a leading 1, so
        // the integer part grows by one digit.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }

    DecimalText out;
    // A carry only adds digits at the front, so the last `decimals` digits are still the fraction.
    const std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
    out.intDigits = kept.substr(0, intLen);
    out.fracDigits = kept.substr(intLen);
    const auto firstNonZero = out.intDigits.find_first_not_of('0');
    // Leading zeros from parsed input such as "007" are dropped.
    out.intDigits = firstNonZero == std::string::npos ? "0" : out.intDigits.substr(firstNonZero);
    // A result of zero loses its sign, so -0.001 with two decimals prints "0.00".
    out.negative = negative && !(allZero(out.intDigits) && allZero(out.fracDigits));
    return out;
}

// `value` must be finite.
DecimalText roundValue(double value, int decimals) {
    // The longest fixed form of a finite double is that of the smallest subnormal, 326 characters,
    // so 400 is enough.
    char buffer[400];
    // Shortest text that reads back as the same double, in plain notation.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto point = text.find('.');
    const std::string_view intPart = text.substr(0, point);
    const std::string_view fracPart =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // signbit sees -0.0 as negative; roundDigits drops that sign again because the result is zero.
    return roundDigits(std::signbit(value), intPart, fracPart, std::clamp(decimals, 0, kMaxDecimals));
}

std::optional<double> toDouble(const DecimalText& d) {
    std::string text = (d.negative ? "-" : "") + d.intDigits;
    if (!d.fracDigits.empty())
        text += "." + d.fracDigits;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many integer digits (for example 400 nines) give out_of_range or infinity, and so
    // nullopt.
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value; // no negative zero
}

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
}

// "1234567" -> "1.234.567": a point goes before each digit whose count of remaining digits is a
// multiple of three.
QString groupThousands(const std::string& digits) {
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += QLatin1Char(digits[static_cast<std::size_t>(i)]);
    }
    return out;
}

// A group of thousands must not start with a zero in front ("0.500" is a decimal).
bool isLeadingGroup(std::string_view g) {
    // Used by the parser: a first group of "0", or of more than three digits, rules out thousands
    // grouping.
    return !g.empty() && g.size() <= 3 && g[0] != '0';
}

} // namespace

double roundHalfUp(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    return toDouble(roundValue(value, decimals)).value_or(value);
}

QString formatFixed(double value, int decimals, QChar separator) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalText d = roundValue(value, decimals);
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += QString::fromLatin1(d.intDigits.data(), static_cast<qsizetype>(d.intDigits.size()));
    if (!d.fracDigits.empty())
        out +=
            separator + QString::fromLatin1(d.fracDigits.data(), static_cast<qsizetype>(d.fracDigits.size()));
    return out;
}

QString formatMoney(double euros) {
    return formatFixed(euros, 2, QLatin1Char(',')) + QStringLiteral(" €");
}

QString formatGermanNumber(double value, int maxDecimals) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Trailing zeros go after rounding: 2500.0 gives "000", which becomes empty, so no comma is
    // printed.
    DecimalText d = roundValue(value, maxDecimals);
    while (!d.fracDigits.empty() && d.fracDigits.back() == '0')
        d.fracDigits.pop_back();
    const bool negative = d.negative && !(allZero(d.intDigits) && d.fracDigits.empty());
    QString out = negative ? QStringLiteral("-") : QString();
    out += groupThousands(d.intDigits);
    if (!d.fracDigits.empty())
        out += QLatin1Char(',') +
               QString::fromLatin1(d.fracDigits.data(), static_cast<qsizetype>(d.fracDigits.size()));
    return out;
}

QString formatWholeEuros(double euros) {
    return formatGermanNumber(euros, 0);
}

std::optional<double> parseNumber(const QString& text, NumberKind kind, double maximum, double minimum) {
    // Surrounding blanks are removed before the ASCII check.
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed) {
        // Any non-ASCII character fails, including a no-break space inside the text or full-width
        // digits.
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    const std::string s = trimmed.toStdString();
    std::string_view body(s);
    bool negative = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }

    std::vector<std::string_view> groups;
    std::string separators;
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '.' || c == ',') {
            // Empty groups are kept: "1..5" gives "1", "" and "5".
            groups.push_back(body.substr(start, i - start));
            separators += c;
            start = i + 1;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // The text after the last separator, which can be empty ("12," gives an empty last group).
    groups.push_back(body.substr(start));

    // How many leading groups form the integer part; the rest (at most one) is the fraction.
    std::size_t intGroups = groups.size();
    if (!separators.empty()) {
        const char last = separators.back();
        // With both marks present, the last mark must occur exactly once and is the decimal mark:
        // "1.234,5" -> 1234.5, while "1,234.567.8" fails.
        const bool mixed = separators.find_first_not_of(last) != std::string::npos;
        const auto lastCount = std::count(separators.begin(), separators.end(), last);
        if (mixed) {
            if (lastCount != 1)
                return std::nullopt;
            intGroups = groups.size() - 1;
        } else if (lastCount == 1) {
            // A single separator is a decimal mark unless the kind is Whole and it looks grouped:
            // "65.000" -> 65000, "37,5" -> 37.5, Whole "1,5" -> 2; a repeated single mark, as in
            // "1.234.567", keeps every group as integer.
            const bool looksGrouped = isLeadingGroup(groups[0]) && groups[1].size() == 3;
            if (!(kind == NumberKind::Whole && looksGrouped))
                intGroups = 1;
        }
    }
    // Groups after the first must have exactly three digits: "1.23.456" fails, "12.345.678"
    // passes.
    if (intGroups > 1) {
        if (!isLeadingGroup(groups[0]))
            return std::nullopt;
        for (std::size_t g = 1; g < intGroups; ++g) {
            if (groups[g].size() != 3)
                return std::nullopt;
        }
    }

    std::string intDigits;
    for (std::size_t g = 0; g < intGroups; ++g)
        intDigits += groups[g];
    const std::string_view fracDigits = intGroups < groups.size() ? groups.back() : std::string_view();
    // A bare sign or separator, such as "-" or ",", is rejected here.
    if (intDigits.empty() && fracDigits.empty())
        return std::nullopt;

    // Decimal keeps every typed digit, so no rounding happens; Whole rounds half up to no
    // decimals.
    const int decimals = kind == NumberKind::Whole ? 0 : static_cast<int>(fracDigits.size());
    const std::optional<double> value = toDouble(roundDigits(negative, intDigits, fracDigits, decimals));
    // Limits are checked after rounding, so Whole "9,5" fails against a maximum of 9 because it
    // became 10.
    if (!value || *value > maximum || *value < minimum)
        return std::nullopt;
    return value;
}

} // namespace taktora::numbers
