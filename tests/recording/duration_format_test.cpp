/*
 * Table tests for the millisecond formatters. formatSeconds rounds to hundredths of a second half
 * up, so 5 ms gives 0.01s and 4 ms gives 0.00s. formatClock writes minutes:seconds and cuts the
 * hundredths, so 65209 ms gives 01:05.20.
 */
#include "recording/duration_format.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

struct DurationCase {
    double ms;
    const char* text;
};

class SecondsFormat : public ::testing::TestWithParam<DurationCase> {};

TEST_P(SecondsFormat, TwoDecimalsAndUnit) {
    EXPECT_EQ(formatSeconds(GetParam().ms), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, SecondsFormat,
                         ::testing::Values(DurationCase{12346, "12.35s"}, DurationCase{4, "0.00s"},
                                           DurationCase{6, "0.01s"}, DurationCase{5, "0.01s"},
                                           DurationCase{12345, "12.35s"}, DurationCase{0, "0.00s"},
                                           DurationCase{1234.4999, "1.23s"},
                                           DurationCase{600000, "600.00s"}));

class ClockFormat : public ::testing::TestWithParam<DurationCase> {};

TEST_P(ClockFormat, MinutesSecondsCutHundredths) {
    EXPECT_EQ(formatClock(GetParam().ms), QString::fromUtf8(GetParam().text));
}

// Minutes are not wrapped into hours (3725000 ms is 62:05.00 and 6000000 ms is 100:00.00), and a
// negative time shows as zero.
INSTANTIATE_TEST_SUITE_P(Table, ClockFormat,
                         ::testing::Values(DurationCase{65209, "01:05.20"}, DurationCase{3725000, "62:05.00"},
                                           DurationCase{59999, "00:59.99"}, DurationCase{60000, "01:00.00"},
                                           DurationCase{65209.9, "01:05.20"}, DurationCase{0, "00:00.00"},
                                           DurationCase{6000000, "100:00.00"}, DurationCase{-5, "00:00.00"}));

TEST(SecondsValue, HasNoUnit) {
    // Same rounding as formatSeconds, but without the unit: 3456 ms is 3.456 s, shown as 3.46.
    EXPECT_EQ(formatSecondsValue(3456), QStringLiteral("3.46"));
}

} // namespace
} // namespace taktora
