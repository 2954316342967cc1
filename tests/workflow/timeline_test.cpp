/*
 * Tests the workflow time maths. timelineTime takes a block's cycle time when it is set, including
 * 0, then its estimate, and 0 otherwise. computeTimeline splits these times into processing and
 * waiting by block type, adds them into a lead time and a value ratio, and draws bars against the
 * longest row with a 4% minimum. summarize totals counts, times, cost and blocks with waste.
 * measuredTimeSec adds the step averages of a session's current recording.
 */
#include "../support/step_builders.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "workflow/flow_time_format.h"
#include "workflow/measured_time.h"
#include "workflow/timeline.h"
#include "workflow/workflow_templates.h"
#include "workflow_fixture.h"

namespace taktora {
namespace {

using namespace workflow;
using test::WorkflowTest;

// Builds a block of the given type with the optional cycle time and estimate. Everything else is
// left at its defaults.
FlowBlock block(const char* type, std::optional<double> cycle,
                std::optional<double> estimated = std::nullopt) {
    FlowBlock b;
    b.type = QString::fromLatin1(type);
    b.cycleTimeSec = cycle;
    b.estimatedTimeSec = estimated;
    return b;
}

// Processing is 120 + 45 + 30 = 195 and waiting is the other 23100, so the lead time is 23295. The
// 14400 s row is the longest, so it is drawn at 100% and the 7200 s row at 50%. The 30 s row comes
// to 0.2%, which is raised to the 4% minimum.
TEST_F(WorkflowTest, ProductionTemplateTimeline) {
    const Id id = createFromTemplate(db, *findTemplate(QStringLiteral("production")), QStringLiteral("en"));
    const Timeline t = computeTimeline(readBlocks(db, id));
    std::vector<double> times;
    for (const TimelineRow& row : t.rows)
        times.push_back(row.seconds);
    EXPECT_EQ(times, (std::vector<double>{300, 120, 7200, 600, 45, 30, 14400, 600}));
    EXPECT_EQ(t.processingSec, 195);
    EXPECT_EQ(t.waitSec, 23100);
    EXPECT_EQ(t.leadSec, 23295);
    EXPECT_EQ(formatRatio(t.valueRatioPct), QStringLiteral("0.8%"));
    EXPECT_EQ(formatTimelineTime(t.leadSec), QStringLiteral("6h 28min"));
    EXPECT_DOUBLE_EQ(t.rows[6].barPercent, 100);
    EXPECT_DOUBLE_EQ(t.rows[5].barPercent, 4) << "30 s of 14400 s is drawn at the minimum";
    EXPECT_DOUBLE_EQ(t.rows[2].barPercent, 50);
}

// Names are taken from the language passed in, and "en-GB" still gives the English names. Two
// workflows of eight blocks each leave 16 block audit entries and 2 workflow entries. The last
// loop checks that every template's name is translated and does not come back as the raw key.
TEST_F(WorkflowTest, TemplatesAreNamedInTheCurrentLanguage) {
    const WorkflowTemplate& production = *findTemplate(QStringLiteral("production"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    const Id german = createFromTemplate(db, production, QStringLiteral("de"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    const Id english = createFromTemplate(db, production, QStringLiteral("en-GB"));

    EXPECT_EQ(readWorkflow(db, german)->name, QStringLiteral("Montagelinie Produktion"));
    EXPECT_EQ(readWorkflow(db, english)->name, QStringLiteral("Production Assembly Line"));
    EXPECT_EQ(readWorkflow(db, english)->description,
              QString::fromUtf8(
                  "Classic production flow: Incoming goods → Storage → Assembly → Inspection → Shipping"));
    const auto de = readBlocks(db, german);
    const auto en = readBlocks(db, english);
    ASSERT_EQ(de.size(), 8u);
    EXPECT_EQ(de[1].name, QString::fromUtf8("Wareneingangsprüfung"));
    EXPECT_EQ(en[1].name, QStringLiteral("Incoming Inspection"));
    EXPECT_EQ(de[3].changeoverTimeSec, 600);
    EXPECT_EQ(de[2].mudaTypes, QStringList({QStringLiteral("inventory"), QStringLiteral("waiting")}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(de[size_t(i)].sortOrder, i);
        EXPECT_TRUE(de[size_t(i)].notes.isEmpty());
    }
    // One workflow and eight blocks: nine audit entries.
    EXPECT_EQ(auditOf("flowBlock").size(), 16u);
    EXPECT_EQ(auditOf("workflow").size(), 2u);

    for (const WorkflowTemplate& t : workflowTemplates())
        EXPECT_NE(templateName(t), QStringLiteral("templates.%1.name").arg(t.id)) << qPrintable(t.id);
}

// The cycle time of 0 is used over the estimate of 500. The estimate total still counts both
// blocks, 500 + 100 = 600, while the cycle total is 0.
TEST(Timeline, CycleTimeWinsEvenAtZero) {
    const FlowBlock b = block("process", 0, 500);
    EXPECT_EQ(timelineTime(b), 0);
    const WorkflowSummary s = summarize({b, block("storage", std::nullopt, 100)});
    EXPECT_EQ(s.blockCount, 2);
    EXPECT_EQ(s.totalEstimatedSec, 600);
    EXPECT_EQ(s.totalCycleSec, 0);
    EXPECT_EQ(timelineTime(block("storage", std::nullopt, 100)), 100);
    EXPECT_EQ(timelineTime(block("storage", std::nullopt)), 0);
}

// When every time is 0 there is no longest row to scale against, so each bar falls back to the 4%
// minimum.
TEST(Timeline, AllZeroTimesDrawEveryBarAtTheMinimum) {
    const Timeline t =
        computeTimeline({block("process", 0), block("storage", std::nullopt), block("setup", 0)});
    for (const TimelineRow& row : t.rows)
        EXPECT_DOUBLE_EQ(row.barPercent, 4);
    EXPECT_EQ(t.leadSec, 0);
    EXPECT_EQ(formatRatio(t.valueRatioPct), QStringLiteral("0.0%"));
}

TEST(Timeline, OnlyAChainOfTwoOrMoreBlocksHasOne) {
    EXPECT_FALSE(hasTimeline({}));
    EXPECT_FALSE(hasTimeline({block("process", 10)}));
    EXPECT_TRUE(hasTimeline({block("process", 10), block("storage", 5)}));
}

// Only process, assembly and inspection count as processing. Every other type, including an
// unknown one, counts as waiting.
TEST(Timeline, ProcessingAndWaitingFollowTheBlockType) {
    const char* processing[] = {"process", "assembly", "inspection"};
    const char* waiting[] = {"storage", "transport", "idleTime", "setup", "custom", "unknown"};
    for (const char* type : processing)
        EXPECT_EQ(computeTimeline({block(type, 10), block(type, 0)}).processingSec, 10) << type;
    for (const char* type : waiting)
        EXPECT_EQ(computeTimeline({block(type, 10), block(type, 0)}).waitSec, 10) << type;
}

// The expected summary is: 3 blocks, estimates 40 + 600 = 640, cycle times 30 + 15 = 45, cost
// 12.5, and 2 blocks with waste. Waste is counted per block, not per waste type.
TEST(Timeline, SummaryCountsWasteBlocksAndCosts) {
    FlowBlock a = block("process", 30, 40);
    a.costEur = 12.5;
    a.mudaTypes = {QStringLiteral("motion"), QStringLiteral("waiting")};
    FlowBlock b = block("storage", std::nullopt, 600);
    b.mudaTypes = {QStringLiteral("inventory")};
    const WorkflowSummary s = summarize({a, b, block("process", 15)});
    EXPECT_EQ(s, (WorkflowSummary{3, 640, 45, 12.5, 2}));
}

// The average of step a skips the empty entry: (12000 + 12680) / 2 = 12340 ms. Its other recording
// of 90000 is not used. Step b averages 20000 ms, and step c has no times and is left out, so the
// total is 12.34 + 20 = 32.34 s. The form rounds this to 32.3. A session without times, or an id
// with no steps, has no measured time.
TEST_F(WorkflowTest, MeasuredTimeIsTheSumOfStepAveragesOfTheCurrentRecording) {
    const Id session = createSession(db, {QStringLiteral("Press"), QStringLiteral("2026-03-04"), {}, {}});
    const Id s1 = addStep(db, session, 0, QStringLiteral("a"));
    const Id s2 = addStep(db, session, 1, QStringLiteral("b"));
    const Id s3 = addStep(db, session, 2, QStringLiteral("no times"));
    setStepTimes(db, s1, test::rec({12000, test::kEmpty, 12680}),
                 std::vector<MeasurementList>{test::rec({90000})});
    setStepTimes(db, s2, test::rec({20000, 20000}));
    setStepTimes(db, s3, test::rec({test::kEmpty}));
    const auto measured = measuredTimeSec(readSteps(db, session));
    ASSERT_TRUE(measured);
    EXPECT_DOUBLE_EQ(*measured, 32.34);
    EXPECT_DOUBLE_EQ(formMeasuredTime(*measured), 32.3);

    const Id untimed = createSession(db, {QStringLiteral("Untimed"), QStringLiteral("2026-03-04"), {}, {}});
    addStep(db, untimed, 0, QStringLiteral("a"));
    EXPECT_FALSE(measuredTimeSec(readSteps(db, untimed)));
    EXPECT_FALSE(measuredTimeSec(readSteps(db, 999)));
}

} // namespace
} // namespace taktora
