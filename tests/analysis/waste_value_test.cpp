// The worked examples of the waste summary and the value summary.
#include "../support/step_builders.h"
#include "analysis/value_summary.h"
#include "analysis/waste_summary.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;

namespace {

// Builds a tag from a step id and a type with an empty note. The other two fields are fixed
// because the cases vary only steps and types.
MudaTag tag(Id stepId, const char* type) {
    return MudaTag{0, 1, stepId, QString::fromLatin1(type), {}};
}

// A step with the given measurements, set to the given category or to none.
Step classified(std::initializer_list<double> deltas, std::optional<QString> category) {
    Step s = test::step(rec(deltas));
    s.valueCategory = std::move(category);
    return s;
}

} // namespace

TEST(WasteSummary, WorkedExamples) {
    struct Case {
        const char* what;
        std::vector<MudaTag> tags;
        int steps;
        std::vector<WasteBar> bars;
        int affected, percent;
        bool high;
    };
    // Each bar holds a type, its count and that count as a percentage of the largest count, so one
    // transport against two motion gives 50. Bars run by count, with ties in the type order.
    const Case cases[] = {
        {"two of three steps, motion twice",
         {tag(1, "transport"), tag(1, "motion"), tag(2, "motion")},
         3,
         {{"motion", 2, 100}, {"transport", 1, 50}},
         2,
         67,
         true},
        {"equal counts keep the type order",
         {tag(5, "waiting"), tag(5, "transport")},
         4,
         {{"transport", 1, 100}, {"waiting", 1, 100}},
         1,
         25,
         false},
        {"exactly half is not high", {tag(1, "defects")}, 2, {{"defects", 1, 100}}, 1, 50, false},
        {"no steps gives 0 %", {tag(9, "inventory")}, 0, {{"inventory", 1, 100}}, 1, 0, false},
        {"tags of deleted steps still count",
         {tag(1, "motion"), tag(2, "motion"), tag(3, "motion")},
         2,
         {{"motion", 3, 100}},
         3,
         150,
         true},
        {"no tags", {}, 3, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WasteSummary s = wasteSummary(c.tags, c.steps);
        EXPECT_EQ(s.bars, c.bars);
        EXPECT_EQ(s.affectedSteps, c.affected);
        EXPECT_EQ(s.affectedPercent, c.percent);
        EXPECT_EQ(s.highWaste, c.high);
        // Every case, including the one with no tags, keeps a scale of at least one.
        EXPECT_GE(s.scale, 1);
    }
}

TEST(WasteSummary, SevenTypesInOrderWithFixedColours) {
    const auto& types = wasteTypes();
    ASSERT_EQ(types.size(), 7u);
    EXPECT_STREQ(types[0].key, "transport");
    EXPECT_STREQ(types[5].key, "overprocessing");
    EXPECT_EQ(types[3].color, QColor(QStringLiteral("#ef4444")));
    // Type keys map to their position in the list, and an unknown key maps to -1.
    EXPECT_EQ(wasteTypeIndex(QStringLiteral("defects")), 6);
    EXPECT_EQ(wasteTypeIndex(QStringLiteral("unknown")), -1);
}

TEST(ValueSummary, WorkedExamples) {
    const auto value = std::optional<QString>(QStringLiteral("value"));
    const auto waste = std::optional<QString>(QStringLiteral("waste"));
    {
        SCOPED_TRACE("10 s value, 30 s waste, 60 s unclassified");
        const ValueSummary s = valueSummary(
            {classified({10000}, value), classified({30000}, waste), classified({60000}, std::nullopt)});
        // Each segment holds a category index, its share of the total time, the rounded share and
        // whether it is labelled. The 10% value segment is unlabelled, while 30% and 60% are
        // labelled.
        const std::vector<ValueSegment> segments{
            {0, 10, 10, false}, {2, 30, 30, true}, {kUncategorized, 60, 60, true}};
        ASSERT_EQ(s.segments.size(), segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(s.segments[i].category, segments[i].category);
            EXPECT_NEAR(s.segments[i].sharePercent, segments[i].sharePercent, 1e-9);
            EXPECT_EQ(s.segments[i].roundedShare, segments[i].roundedShare);
            EXPECT_EQ(s.segments[i].labelled, segments[i].labelled);
        }
        // The ratio is the value share, 10 of 100 s. Not being above one half, it is not good.
        EXPECT_EQ(s.ratioPercent, 10);
        EXPECT_FALSE(s.ratioGood);
        EXPECT_EQ(s.classifiedSteps, 2);
    }
    {
        SCOPED_TRACE("classified steps without measurements count but add no time");
        // Both steps count in their categories, yet no time is added, so there are no segments and
        // no ratio.
        const ValueSummary s = valueSummary({classified({}, value), classified({-1, -1}, waste)});
        EXPECT_EQ(s.stepCounts[0], 1);
        EXPECT_EQ(s.stepCounts[2], 1);
        EXPECT_EQ(s.totalMs, 0);
        EXPECT_TRUE(s.segments.empty());
        EXPECT_FALSE(s.ratioPercent.has_value());
    }
    {
        SCOPED_TRACE("an unknown category counts as unclassified; ratio above one half is good");
        // "imported" is not a known category, so its step counts as unclassified, leaving one
        // classified step.
        const ValueSummary s =
            valueSummary({classified({8000, 12000}, value), classified({5000}, QStringLiteral("imported"))});
        EXPECT_EQ(s.classifiedSteps, 1);
        EXPECT_EQ(s.stepCounts[kUncategorized], 1);
        EXPECT_EQ(s.ratioPercent, 67);
        EXPECT_TRUE(s.ratioGood);
    }
    {
        SCOPED_TRACE("nothing classified");
        // With nothing classified there is no ratio at all, rather than a ratio of 0.
        const ValueSummary s = valueSummary({classified({1000}, std::nullopt)});
        EXPECT_EQ(s.classifiedSteps, 0);
        EXPECT_FALSE(s.ratioPercent.has_value());
    }
}
