#include "store/text_clean.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace taktora;

struct CleanCase {
    const char* input;
    int limit;
    const char* expected;
};

class CleanText : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanText, StripsTagsTrimsAndCuts) {
    const auto& c = GetParam();
    EXPECT_EQ(cleanText(QString::fromUtf8(c.input), c.limit), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CleanText,
    ::testing::Values(CleanCase{"  <b>Schrauben</b> anziehen  ", 100, "Schrauben anziehen"},
                      CleanCase{"<script>alert(1)</script>Montage", 100, "alert(1)Montage"},
                      CleanCase{"a < b", 100, "a < b"}, // no closing bracket: kept
                      CleanCase{"x<y>z", 100, "xz"}, CleanCase{"   ", 100, ""},
                      CleanCase{"Prüfung Öl", 7, "Prüfung"},
                      CleanCase{"  abc  ", 2, "ab"}, // trimmed before cutting
                      CleanCase{"2026-03-04extra", 10, "2026-03-04"},
                      CleanCase{"a\xF0\x9F\x98\x80", 2, "a"})); // never half a surrogate pair

TEST(CleanTypingText, KeepsOuterBlanks) {
    EXPECT_EQ(cleanTypingText(QStringLiteral(" Ziel <i>neu</i> "), 100), QStringLiteral(" Ziel neu "));
    EXPECT_EQ(cleanTypingText(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
}

TEST(ClampNumber, MovesToNearerBoundAndTreatsNonFiniteAsMinimum) {
    struct Case {
        double value, expected;
    };
    const Case cases[] = {{5, 5},
                          {-1, 0},
                          {11, 10},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(clampNumber(c.value, 0, 10), c.expected) << c.value;
}
