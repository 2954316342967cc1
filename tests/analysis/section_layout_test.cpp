// Reading, merging and moving the analysis page's section order, and which
// sections are drawn.
#include "analysis/section_layout.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;

namespace {
// Splits a space-separated list of section ids, ignoring repeated spaces.
QStringList ids(const char* text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}
} // namespace

TEST(SectionOrder, StoredOrdersMergeWithTheBuiltInSections) {
    struct Case {
        const char* what;
        std::optional<QString> stored;
        const char* expected;
    };
    const char* all = "workflow chart comparison muda methods value bottleneck takt";
    // Stored ids come after the built-in sections they do not mention, in stored order, so
    // ["takt","muda"] yields the other six in default order followed by takt and muda. Unreadable
    // or non-array text gives the default order. Numbers and repeats are dropped, while unknown
    // ids are kept.
    const Case cases[] = {
        {"absent", std::nullopt, all},
        {"takt and muda only", QStringLiteral(R"(["takt","muda"])"),
         "workflow chart comparison methods value bottleneck takt muda"},
        {"not JSON", QStringLiteral("takt,muda"), all},
        {"not an array", QStringLiteral(R"({"takt":1})"), all},
        {"chart sections and strangers kept, non-texts and repeats dropped",
         QStringLiteral(R"(["chartcfg_4","takt",3,"takt","future"])"),
         "workflow chart comparison muda methods value bottleneck chartcfg_4 takt future"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readSectionOrder(c.stored), ids(c.expected)) << c.what;
}

TEST(SectionOrder, UnreadableSetsAndWidthsGiveDefaults) {
    EXPECT_TRUE(readSectionSet(QStringLiteral("[oops")).isEmpty());
    EXPECT_TRUE(readSectionSet(QStringLiteral(R"("muda")")).isEmpty());
    // A set must be an array, and non-text entries in it are skipped.
    EXPECT_EQ(readSectionSet(QStringLiteral(R"(["muda",1])")), QSet<QString>{QStringLiteral("muda")});
    EXPECT_TRUE(readSectionWidths(QStringLiteral("[]")).isEmpty());
    // Only muda survives: the number 7 is dropped, and so is the takt entry with full. The result
    // reads back unchanged after writing.
    const auto widths = readSectionWidths(QStringLiteral(R"({"muda":"half","takt":"full","value":7})"));
    EXPECT_EQ(widths.size(), 1);
    EXPECT_EQ(widths.value(QStringLiteral("muda")), SectionWidth::Half);
    EXPECT_EQ(readSectionWidths(writeSectionWidths(widths)), widths);
    EXPECT_EQ(readSectionOrder(writeSectionList(ids("takt muda"))),
              ids("workflow chart comparison methods value bottleneck takt muda"));
}

TEST(SectionOrder, ChartSectionsFollowTheConfigurations) {
    struct Case {
        const char* what;
        const char* order;
        std::vector<Id> configs;
        std::optional<const char*> expected; // nullopt: left alone
    };
    // mergeChartSections returns nullopt when the order needs no change. New chartcfg_ ids go
    // straight after comparison in the order of the given configs, or to the end if there is no
    // comparison. Ids of configs no longer given are removed, and known ones keep their place.
    const Case cases[] = {
        {"new ones go right after comparison, in sort order",
         "workflow chart comparison muda",
         {7, 3},
         "workflow chart comparison chartcfg_7 chartcfg_3 muda"},
        {"nothing new and nothing gone", "chart chartcfg_3 comparison", {3}, std::nullopt},
        {"a deleted one is removed",
         "chart comparison chartcfg_3 chartcfg_5 muda",
         {5},
         "chart comparison chartcfg_5 muda"},
        {"another recording's sections give way to this one's",
         "comparison chartcfg_1 muda",
         {9},
         "comparison chartcfg_9 muda"},
        {"without comparison at the end", "workflow muda", {2}, "workflow muda chartcfg_2"},
        {"stored positions of known ones stay",
         "chartcfg_4 workflow comparison",
         {4, 6},
         "chartcfg_4 workflow comparison chartcfg_6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto merged = mergeChartSections(ids(c.order), c.configs);
        ASSERT_EQ(merged.has_value(), c.expected.has_value());
        if (merged)
            EXPECT_EQ(*merged, ids(*c.expected));
    }
}

TEST(SectionOrder, MovingTakesThePlaceOfTheTarget) {
    const QStringList order = ids("a b c d");
    // The moved id takes the target's index after its own removal. Moving a (at 0) onto c (at 2)
    // first leaves b c d, then a goes in at 2, giving b c a d. Moving d onto b gives a d b c.
    EXPECT_EQ(moveSection(order, QStringLiteral("a"), QStringLiteral("c")), ids("b c a d"));
    EXPECT_EQ(moveSection(order, QStringLiteral("d"), QStringLiteral("b")), ids("a d b c"));
    // Moving an id onto itself, or moving an unknown id, leaves the order as it was.
    EXPECT_EQ(moveSection(order, QStringLiteral("b"), QStringLiteral("b")), order);
    EXPECT_EQ(moveSection(order, QStringLiteral("x"), QStringLiteral("b")), order);
}

TEST(SectionOrder, WhichSectionsAreDrawn) {
    SectionContext c;
    c.offered = {QStringLiteral("workflow"), QStringLiteral("chart"), QStringLiteral("muda"),
                 QStringLiteral("takt")};
    // methods is in the order but not offered, so it is never drawn.
    const QStringList order = ids("workflow chart methods muda takt chartcfg_2");
    EXPECT_EQ(drawnSections(order, {}, c), ids("workflow")) << "no recordings";
    c.anyRecording = c.recordingChosen = true;
    c.chartConfigs = {2};
    // Chart configurations need a chosen recording. Chart and muda also need data in that
    // recording, and takt needs the loaded session.
    EXPECT_EQ(drawnSections(order, {}, c), ids("workflow chartcfg_2")) << "chosen without data";
    c.chosenHasData = true;
    EXPECT_EQ(drawnSections(order, {}, c), ids("workflow chart muda chartcfg_2"))
        << "takt waits for the record";
    c.sessionLoaded = true;
    EXPECT_EQ(drawnSections(order, {}, c), ids("workflow chart muda takt chartcfg_2"));
    const QSet<QString> hidden{QStringLiteral("muda"), QStringLiteral("methods")};
    EXPECT_EQ(drawnSections(order, hidden, c), ids("workflow chart takt chartcfg_2"));
    // hiddenSections lists only offered sections, so the hidden methods section is left out.
    EXPECT_EQ(hiddenSections(order, hidden, c), ids("muda")) << "sections not offered have no show button";
}
