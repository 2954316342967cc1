/*
 * Table tests for the numbers namespace: half-up rounding and fixed formatting, euro amounts with
 * a decimal comma, German numbers with point grouping, and parsing of typed numbers written with
 * either separator. Each case lists an input and the exact result expected; a std::nullopt
 * expectation means the text must be refused.
 */
#include "recording/number_format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace taktora::numbers {
namespace {

struct HalfCase {
    double value;
    int decimals;
    double rounded;
    const char* text;
};

class RoundHalfUp : public ::testing::TestWithParam<HalfCase> {};

// Halves go up even for negatives: -12.5 becomes -12 and -0.125 becomes -0.12, while -2.6751 is
// past the half and becomes -2.68.
TEST_P(RoundHalfUp, RoundsHalvesTowardsPlusInfinity) {
    const HalfCase& c = GetParam();
    EXPECT_EQ(roundHalfUp(c.value, c.decimals), c.rounded);
    // The text keeps exactly the requested decimals, so 999.995 to 2 places is written 1000.00 and
    // 270 to 1 place is 270.0.
    EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromUtf8(c.text));
}

// A tiny negative rounds to a zero written without a sign, and 1e21 is written out in digits
// rather than in exponent form.
INSTANTIATE_TEST_SUITE_P(
    Halves, RoundHalfUp,
    ::testing::Values(HalfCase{0.125, 2, 0.13, "0.13"}, HalfCase{186.5, 0, 187, "187"},
                      HalfCase{4282.5, 0, 4283, "4283"}, HalfCase{-12.5, 0, -12, "-12"},
                      // Binary values just below the half they are written as.
                      HalfCase{1.005, 2, 1.01, "1.01"}, HalfCase{2.675, 2, 2.68, "2.68"},
                      HalfCase{1.45, 1, 1.5, "1.5"}, HalfCase{0.045, 2, 0.05, "0.05"},
                      HalfCase{-0.125, 2, -0.12, "-0.12"}, HalfCase{-2.675, 2, -2.67, "-2.67"},
                      HalfCase{-2.6751, 2, -2.68, "-2.68"}, HalfCase{0.5, 0, 1, "1"},
                      HalfCase{-0.5, 0, 0, "0"}, HalfCase{999.995, 2, 1000, "1000.00"},
                      HalfCase{12.344, 2, 12.34, "12.34"}, HalfCase{270, 1, 270, "270.0"},
                      HalfCase{0.1 + 0.2, 2, 0.3, "0.30"}, HalfCase{-0.001, 2, 0, "0.00"},
                      HalfCase{1e21, 0, 1e21, "1000000000000000000000"}));

// Infinities are shown as the infinity sign, with a minus when negative, and NaN passes through
// roundHalfUp as NaN.
TEST(FormatFixed, NonFiniteValuesAreNamed) {
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 1), QStringLiteral("∞"));
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 1), QStringLiteral("-∞"));
    EXPECT_TRUE(std::isnan(roundHalfUp(std::nan(""), 2)));
}

struct TextCase {
    double value;
    const char* text;
};

class Money : public ::testing::TestWithParam<TextCase> {};

TEST_P(Money, DecimalCommaNoThousands) {
    EXPECT_EQ(formatMoney(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, Money,
                         ::testing::Values(TextCase{1234.5, "1234,50 €"}, TextCase{0.345, "0,35 €"},
                                           TextCase{16249.999999999998, "16250,00 €"}, TextCase{0, "0,00 €"},
                                           TextCase{-3.5, "-3,50 €"}, TextCase{1.005, "1,01 €"}));

class GermanNumber : public ::testing::TestWithParam<TextCase> {};

// Up to three decimals with trailing zeros dropped: 1234.5 gives 1.234,5, 999.9996 rounds to 1000
// and then groups as 1.000, and both 0.0004 and -0.0004 give 0 without a sign.
TEST_P(GermanNumber, PointThousandsCommaDecimals) {
    EXPECT_EQ(formatGermanNumber(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, GermanNumber,
                         ::testing::Values(TextCase{2500, "2.500"}, TextCase{1234567.891, "1.234.567,891"},
                                           TextCase{1234.5, "1.234,5"}, TextCase{999.9996, "1.000"},
                                           TextCase{-1234, "-1.234"}, TextCase{123, "123"},
                                           TextCase{0.0004, "0"}, TextCase{-0.0004, "0"},
                                           TextCase{0.0125, "0,013"}));

// Rounding comes first, so the grouping sees the rounded value: 2499.5 becomes 2500, written
// 2.500.
TEST(WholeEuros, RoundsBeforeGrouping) {
    EXPECT_EQ(formatWholeEuros(2499.5), QStringLiteral("2.500"));
    EXPECT_EQ(formatWholeEuros(15407.4), QStringLiteral("15.407"));
    EXPECT_EQ(formatWholeEuros(-0.4), QStringLiteral("0"));
}

// maximum is the largest value accepted; expected is empty when the text must be refused.
struct ParseCase {
    const char* text;
    NumberKind kind;
    double maximum;
    std::optional<double> expected;
};

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsTypedNumbers) {
    const ParseCase& c = GetParam();
    // The input text is streamed so a failing row names it.
    EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), c.kind, c.maximum), c.expected) << c.text;
}

constexpr double kNoMax = std::numeric_limits<double>::max();
constexpr auto kDec = NumberKind::Decimal;
constexpr auto kWhole = NumberKind::Whole;

// Comma and point are both read. For Whole, 65.000 and 65,000 read as 65000, while 0,500 reads as
// a half and rounds up to 1, as 1,5 gives 2 and -2,5 gives -2. For Decimal, 65.000 is 65. Refused
// are exponents, inner spaces, irregular groups, repeated commas, non-ASCII digits and values
// above the maximum; the maximum itself is allowed, so 80 passes and 81 fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumber,
    ::testing::Values(
        ParseCase{"37,5", kDec, 80, 37.5}, ParseCase{"37.5", kDec, 80, 37.5},
        ParseCase{"65.000", kWhole, kNoMax, 65000.0}, ParseCase{"65,000", kWhole, kNoMax, 65000.0},
        ParseCase{"1.234.567", kWhole, kNoMax, 1234567.0}, ParseCase{"1,5", kWhole, kNoMax, 2.0},
        ParseCase{"2,4", kWhole, kNoMax, 2.0}, ParseCase{"1,5", kDec, kNoMax, 1.5},
        ParseCase{"65.000", kDec, kNoMax, 65.0}, ParseCase{"1.234,56", kDec, kNoMax, 1234.56},
        ParseCase{"1,234.5", kWhole, kNoMax, 1235.0}, ParseCase{"0,500", kWhole, kNoMax, 1.0},
        ParseCase{"12,345,678", kWhole, kNoMax, 12345678.0}, ParseCase{" 42 ", kWhole, kNoMax, 42.0},
        ParseCase{"-2,5", kWhole, kNoMax, -2.0}, ParseCase{"-5", kDec, kNoMax, -5.0},
        ParseCase{".5", kDec, kNoMax, 0.5}, ParseCase{"80", kDec, 80, 80.0},
        // refused
        ParseCase{"81", kDec, 80, std::nullopt}, ParseCase{"65.000.000", kWhole, 1e6, std::nullopt},
        ParseCase{"abc", kDec, kNoMax, std::nullopt}, ParseCase{"", kWhole, kNoMax, std::nullopt},
        ParseCase{"   ", kDec, kNoMax, std::nullopt}, ParseCase{"12a", kDec, kNoMax, std::nullopt},
        ParseCase{".", kDec, kNoMax, std::nullopt}, ParseCase{"-", kWhole, kNoMax, std::nullopt},
        ParseCase{"1 000", kWhole, kNoMax, std::nullopt}, ParseCase{"1e5", kDec, kNoMax, std::nullopt},
        ParseCase{"1.23.4", kWhole, kNoMax, std::nullopt}, ParseCase{"1,2,3", kDec, kNoMax, std::nullopt},
        ParseCase{"1.234,5,6", kDec, kNoMax, std::nullopt}, ParseCase{"٤٢", kWhole, kNoMax, std::nullopt}));

// An optional fourth argument sets an inclusive minimum: with a minimum of 0, -1 is refused and 0
// accepted.
TEST(ParseNumber, MinimumRefusesBelow) {
    EXPECT_EQ(parseNumber(QStringLiteral("-1"), kDec, 10, 0), std::nullopt);
    EXPECT_EQ(parseNumber(QStringLiteral("0"), kDec, 10, 0), 0.0);
}

} // namespace
} // namespace taktora::numbers
