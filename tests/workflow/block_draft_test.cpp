/*
 * Tests the block form's draft and its number fields. checkField is run against each field's
 * numberRule, with decimal separators, steps and ranges checked on the written digits. BlockDraft
 * is filled the way the form fills it, and build() turns it into a FlowBlock, with trimming, waste
 * toggling and type-dependent fields checked. Further cases cover how a measured time fills the
 * time fields, how a stored block round-trips through a draft unchanged, and how stored figures
 * are shown without rounding.
 */
#include "workflow/block_draft.h"
#include "workflow/decimal_field.h"
#include "workflow/workflow_templates.h"
#include "workflow_fixture.h"

namespace taktora {
namespace {

using namespace workflow;
using test::WorkflowTest;

// Each case pairs a field with text and the expected check. Comma and point are both accepted as
// the decimal separator, and blank text counts as Empty rather than Invalid. The step is judged on
// the digits: 12.30 is on CycleTime's 0.1 step and 12.35 is not. Availability goes up to 100,
// BatchSize takes whole numbers only, and 2.0 passes for Operators. EstimatedTime takes 18 digits
// but not 19.
TEST(DecimalField, StepsAreCheckedOnDecimalDigits) {
    struct Case {
        BlockNumber field;
        const char* text;
        FieldCheck expected;
    };
    const Case cases[] = {
        {BlockNumber::CycleTime, "", FieldCheck::Empty},
        {BlockNumber::CycleTime, "  ", FieldCheck::Empty},
        {BlockNumber::CycleTime, "0.3", FieldCheck::Valid}, // 0.3 / 0.1 is not whole in binary
        {BlockNumber::CycleTime, "0.7", FieldCheck::Valid},
        {BlockNumber::CycleTime, "32,3", FieldCheck::Valid},
        {BlockNumber::CycleTime, "12.30", FieldCheck::Valid},
        {BlockNumber::CycleTime, "12.35", FieldCheck::Invalid},
        {BlockNumber::CycleTime, "-0.1", FieldCheck::Invalid},
        {BlockNumber::CycleTime, "1.2.3", FieldCheck::Invalid},
        {BlockNumber::CycleTime, "12 s", FieldCheck::Invalid},
        {BlockNumber::CycleTime, ".", FieldCheck::Invalid},
        {BlockNumber::Availability, "100", FieldCheck::Valid},
        {BlockNumber::Availability, "99.9", FieldCheck::Valid},
        {BlockNumber::Availability, "100.1", FieldCheck::Invalid},
        {BlockNumber::BatchSize, "12", FieldCheck::Valid},
        {BlockNumber::BatchSize, "1.5", FieldCheck::Invalid},
        {BlockNumber::Operators, "2.0", FieldCheck::Valid},
        {BlockNumber::Cost, "0.29", FieldCheck::Valid}, // 0.29 / 0.01 is 28.999... in binary
        {BlockNumber::Cost, "1.005", FieldCheck::Invalid},
        {BlockNumber::EstimatedTime, "123456789012345678", FieldCheck::Valid},
        {BlockNumber::EstimatedTime, "1234567890123456789", FieldCheck::Invalid},
    };
    // The text is streamed into the failure message, so a failing case shows which input it was.
    for (const Case& c : cases)
        EXPECT_EQ(checkField(QString::fromLatin1(c.text), numberRule(c.field)), c.expected) << c.text;
}

// Name, notes and the custom type name are trimmed. "0,3" becomes 0.3. Fields that were never set
// stay empty optionals. Transport is switched on and then off again, so it drops out, and the
// remaining waste keeps the order it was switched on in.
TEST(BlockDraft, BuildsTheBlockTheFormDescribes) {
    BlockDraft draft;
    draft.type = QStringLiteral("custom");
    draft.customTypeName = QStringLiteral("  Kanban ");
    draft.name = QStringLiteral("  Pull  ");
    draft.notes = QStringLiteral(" note ");
    draft.setNumber(BlockNumber::CycleTime, QStringLiteral("0,3"));
    draft.setNumber(BlockNumber::Cost, QStringLiteral("19.99"));
    draft.toggleWaste(QStringLiteral("waiting"));
    draft.toggleWaste(QStringLiteral("transport"));
    draft.toggleWaste(QStringLiteral("defects"));
    draft.toggleWaste(QStringLiteral("transport"));
    draft.linkedSessionId = 4;
    ASSERT_TRUE(draft.canSubmit());
    const FlowBlock b = draft.build(9, 3);
    EXPECT_EQ(b.workflowId, 9);
    EXPECT_EQ(b.sortOrder, 3);
    EXPECT_EQ(b.customTypeName, QStringLiteral("Kanban"));
    EXPECT_EQ(b.name, QStringLiteral("Pull"));
    EXPECT_EQ(b.notes, QStringLiteral("note"));
    EXPECT_EQ(b.cycleTimeSec, 0.3);
    EXPECT_EQ(b.costEur, 19.99);
    EXPECT_FALSE(b.availabilityPct);
    EXPECT_FALSE(b.changeoverTimeSec);
    EXPECT_EQ(b.mudaTypes, QStringList({QStringLiteral("waiting"), QStringLiteral("defects")}))
        << "in the order switched on";
    EXPECT_EQ(b.linkedSessionId, 4);

    // With a non-custom type the built block has no custom type name. A blank name or an
    // availability of 101 each stops canSubmit.
    draft.type = QStringLiteral("process");
    EXPECT_FALSE(draft.build(9, 3).customTypeName) << "only a custom block keeps its type name";
    draft.name = QStringLiteral("   ");
    EXPECT_FALSE(draft.canSubmit());
    draft.name = QStringLiteral("ok");
    draft.setNumber(BlockNumber::Availability, QStringLiteral("101"));
    EXPECT_FALSE(draft.canSubmit());
}

// 12.34 + 20 = 32.34 is rounded to one decimal, 32.3, and fills both the cycle time and the empty
// estimate. After the estimate is set to 45, a second measured time of 40.05 → 40.1 changes only
// the cycle time.
TEST(BlockDraft, ApplyingAMeasuredTimeFillsTheEstimateOnlyWhenEmpty) {
    BlockDraft draft;
    draft.applyMeasuredTime(12.34 + 20);
    EXPECT_EQ(draft.number(BlockNumber::CycleTime), QStringLiteral("32.3"));
    EXPECT_EQ(draft.number(BlockNumber::EstimatedTime), QStringLiteral("32.3"));
    draft.setNumber(BlockNumber::EstimatedTime, QStringLiteral("45"));
    draft.applyMeasuredTime(40.05);
    EXPECT_EQ(draft.number(BlockNumber::CycleTime), QStringLiteral("40.1"));
    EXPECT_EQ(draft.number(BlockNumber::EstimatedTime), QStringLiteral("45"));
}

// Takes the fourth block of the German production template, the setup block with a 600 s
// changeover. A draft made from it shows 600 in the estimated-time field. Building and saving that
// draft unchanged keeps the changeover, the child workflow 77 and the sort order 3, even though
// build is given 0. The saved block also has an estimate of 600 and no cycle time.
TEST_F(WorkflowTest, SavingABlockUnchangedKeepsItsChangeoverTime) {
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    const Id w = createFromTemplate(db, *findTemplate(QStringLiteral("production")), QStringLiteral("de"));
    FlowBlock setup = readBlocks(db, w)[3];
    ASSERT_EQ(setup.name, QString::fromUtf8("Rüsten"));
    ASSERT_EQ(setup.changeoverTimeSec, 600);
    // A child workflow set elsewhere is carried over as well.
    setup.childWorkflowId = 77;
    ASSERT_TRUE(updateBlock(db, setup.id, setup));

    const FlowBlock stored = readBlocks(db, w)[3];
    const BlockDraft draft(stored);
    EXPECT_EQ(draft.number(BlockNumber::EstimatedTime), QStringLiteral("600"));
    ASSERT_TRUE(updateBlock(db, stored.id, draft.build(w, 0)));
    const FlowBlock saved = readBlocks(db, w)[3];
    EXPECT_EQ(saved.changeoverTimeSec, 600);
    EXPECT_EQ(saved.childWorkflowId, 77);
    EXPECT_EQ(saved.sortOrder, 3);
    EXPECT_EQ(saved.estimatedTimeSec, 600);
    EXPECT_FALSE(saved.cycleTimeSec);
}

// figureText prints stored values as they are, without rounding to a step, and prints nothing for
// an empty optional. An imported 12.345 is shown in full, so the draft cannot be submitted until
// the value is put back on the 0.1 step.
TEST(BlockDraft, StoredFiguresShowAsTheyAre) {
    EXPECT_EQ(figureText(std::nullopt), QString());
    EXPECT_EQ(figureText(14400.0), QStringLiteral("14400"));
    EXPECT_EQ(figureText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(figureText(12.345), QStringLiteral("12.345"));
    FlowBlock imported;
    imported.name = QStringLiteral("from a workbook");
    imported.cycleTimeSec = 12.345;
    EXPECT_FALSE(BlockDraft(imported).canSubmit()) << "off the step of 0.1 until corrected";
}

} // namespace
} // namespace taktora
