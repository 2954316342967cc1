/*
 * Tests how workflow times and figures are written. The list and card formats round to whole
 * minutes below an hour and to hours with minutes above. They differ only in that the card always
 * shows the minutes, as in "1h 0min". The timeline format also keeps the seconds below an hour. A
 * part that rounds up to 60 carries into the next unit. Ratios and figures are rounded half up.
 */
#include "workflow/flow_time_format.h"

#include <gtest/gtest.h>

namespace taktora::workflow {
namespace {

// 149.5 s is 2.49 min for the list, which gives 2min, but 2min 29.5 s for the timeline, which
// gives 30s. 119.6 s is 1min 59.6 s, which rounds to 60 s and carries into 2min. 7199 s carries
// into "2h" in the same way.
TEST(FlowTimeFormat, ThreeFormats) {
    struct Case {
        double seconds;
        const char* list;
        const char* card;
        const char* timeline;
    };
    const Case cases[] = {
        {0, "0s", "0s", "0s"},
        {45, "45s", "45s", "45s"},
        {44.5, "45s", "45s", "45s"},
        {44.49, "44s", "44s", "44s"},
        {60, "1min", "1min", "1min"},
        {90, "2min", "2min", "1min 30s"},
        {150, "3min", "3min", "2min 30s"},
        {149.5, "2min", "2min", "2min 30s"},
        {600, "10min", "10min", "10min"},
        {3600, "1h", "1h 0min", "1h"},
        {5430, "1h 31min", "1h 31min", "1h 31min"},
        {7200, "2h", "2h 0min", "2h"},
        {23295, "6h 28min", "6h 28min", "6h 28min"},
        // A rounded part that reaches 60 carries into the next unit.
        {119.6, "2min", "2min", "2min"},
        {7199, "2h", "2h 0min", "2h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatListTime(c.seconds), QString::fromLatin1(c.list)) << c.seconds;
        EXPECT_EQ(formatCardTime(c.seconds), QString::fromLatin1(c.card)) << c.seconds;
        EXPECT_EQ(formatTimelineTime(c.seconds), QString::fromLatin1(c.timeline)) << c.seconds;
    }
}

TEST(FlowTimeFormat, RatioAndFigures) {
    EXPECT_EQ(formatRatio(195.0 / 23295 * 100), QStringLiteral("0.8%"));
    EXPECT_EQ(formatRatio(0.05), QStringLiteral("0.1%"));
    EXPECT_EQ(formatRatio(100), QStringLiteral("100.0%"));
    EXPECT_EQ(formatFigure(95), QStringLiteral("95"));
    EXPECT_EQ(formatFigure(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(formatFigure(0.125), QStringLiteral("0.13"));
    EXPECT_EQ(formatFigure(1200.10), QStringLiteral("1200.1"));
}

} // namespace
} // namespace taktora::workflow
