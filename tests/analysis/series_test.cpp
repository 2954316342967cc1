/*
 * Checks how buildSeries turns steps and their archived recordings into chart series for each x
 * axis, how xLabels names the axis, and how perStepValue computes single step figures. Step axes
 * give one series per recording, with the archives first and the current times last. Recording and
 * cycle axes sum across steps, and calculator metrics need a linked calculator state. Two data
 * sets are used: the five-step demo recording, and twoSteps, whose second step has no archive.
 */
#include "analysis/series.h"
#include "calculator/calc_state.h"
#include "demo_recording.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;

namespace {

ChartConfig config(const char* xAxis, const char* metric) {
    ChartConfig c;
    c.xAxis = QString::fromLatin1(xAxis);
    c.yAxis = QString::fromLatin1(metric);
    return c;
}

std::vector<Step> twoSteps() {
    // Step 2 was added after the archive: it has no archived list.
    Step a;
    a.nr = 1;
    a.name = QStringLiteral("Holen");
    a.measurements = test::timesToList({10, 20});
    a.previousRecordings = {test::timesToList({30})};
    // b's times are empty, 5 s and empty, and b has no archive, so the archived recording holds
    // only a's 30 s.
    Step b;
    b.nr = 2;
    b.name = QStringLiteral("Eine sehr lange Bezeichnung");
    b.measurements = test::timesToList({-1, 5, -1});
    return {a, b};
}

} // namespace

TEST(Series, StepAxesGiveOneSeriesPerRecording) {
    const auto steps = test::demoSteps();
    SeriesInput in{steps, true, test::demoRecordingName};
    for (const char* axis : {"stepNr", "stepName"}) {
        const auto series = buildSeries(config(axis, "avgSec"), in);
        ASSERT_EQ(series.size(), 3u) << axis;
        EXPECT_EQ(series[2].label, QStringLiteral("Recording 3"));
        EXPECT_EQ(series[1].color, paletteColor(1));
        ASSERT_EQ(series[0].points.size(), 5u);
        // Series 0 is the first archive, so step 1's archived times 15.2, 14.8 and 16.0 average to
        // about 15.33. The current times come last, as Recording 3.
        EXPECT_NEAR(series[0].points[0].value, (15.2 + 14.8 + 16.0) / 3, 1e-9);
        EXPECT_EQ(series[0].points[4].index, 4);
    }
    EXPECT_EQ(buildSeries(config("stepName", "avgSec"), in)[0].points[1].label,
              QStringLiteral("Vormontage Gehäuse"));
    // On the axis, long step names are cut to twelve characters plus an ellipsis, while the point
    // label keeps the full name.
    EXPECT_EQ(xLabels(config("stepName", "avgSec"), in)[1], QStringLiteral("Vormontage G…"));
    EXPECT_EQ(xLabels(config("stepNr", "avgSec"), in), (QStringList{"1", "2", "3", "4", "5"}));
    // Only the chosen recordings.
    auto chosen = config("stepNr", "avgSec");
    chosen.recordings = std::vector<int>{2};
    const auto only = buildSeries(chosen, in);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].label, QStringLiteral("Recording 3"));
    // The colour follows the recording's index, not the series position.
    EXPECT_EQ(only[0].color, paletteColor(2));
}

TEST(Series, WithoutArchivesOneSeriesNamedAfterIndexZero) {
    auto steps = test::demoSteps();
    for (auto& s : steps)
        s.previousRecordings.clear();
    const auto series = buildSeries(config("stepNr", "avgSec"), {steps, true, test::demoRecordingName});
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].label, QStringLiteral("Recording 1"));
    // With the input's second field false, there is no series at all.
    EXPECT_TRUE(buildSeries(config("stepNr", "avgSec"), {steps, false, test::demoRecordingName}).empty());
}

TEST(Series, MissingArchiveGivesZeroPointNotAGap) {
    const auto steps = twoSteps();
    const auto series = buildSeries(config("stepNr", "maxSec"), {steps, true, test::demoRecordingName});
    ASSERT_EQ(series.size(), 2u);
    ASSERT_EQ(series[0].points.size(), 2u);
    // Step 2 has no archive, so the archived series shows 0 there. The current series has step 1's
    // maximum of 20 s.
    EXPECT_EQ(series[0].points[1].value, 0);
    EXPECT_EQ(series[1].points[0].value, 20);
}

TEST(Series, RecordingIndexSumsPerRecording) {
    const auto steps = twoSteps();
    const auto series =
        buildSeries(config("recordingIndex", "count"), {steps, true, test::demoRecordingName});
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].label, QStringLiteral("count"));
    ASSERT_EQ(series[0].points.size(), 2u);
    // Counts add up per recording: the archive holds only a's single time, giving 1, and the
    // current recording holds a's two times plus b's one, giving 3.
    EXPECT_EQ(series[0].points[0].value, 1);
    EXPECT_EQ(series[0].points[1], (SeriesPoint{1, QStringLiteral("Recording 2"), 3}));
    EXPECT_EQ(xLabels(config("recordingIndex", "count"), {steps, false, test::demoRecordingName}),
              QStringList{"Recording 1"});
}

TEST(Series, CycleAxisShowsCycleTotalsAndSkipsEmptyCycles) {
    const auto steps = twoSteps();
    SeriesInput in{steps, true, test::demoRecordingName};
    // Cycle 1 totals 10 because b is empty there, and cycle 2 totals 20 + 5 = 25. Cycle 3 has a
    // time from neither step, so it gets no series, though the axis still names Z3.
    const auto series = buildSeries(config("cycleIndex", "minSec"), in);
    ASSERT_EQ(series.size(), 2u); // cycle 3 has no measurement
    EXPECT_EQ(series[0].label, QStringLiteral("Z1"));
    EXPECT_EQ(series[0].points, (std::vector<SeriesPoint>{{0, QStringLiteral("Z1"), 10}}));
    EXPECT_EQ(series[1].points[0].value, 25);
    EXPECT_EQ(xLabels(config("cycleIndex", "minSec"), in), (QStringList{"Z1", "Z2", "Z3"}));
}

TEST(Series, OpenAxesGiveNoSeriesForStepMetrics) {
    const auto steps = test::demoSteps();
    SeriesInput in{steps, true, test::demoRecordingName};
    for (const char* axis : {"timeSec", "timeMin", "pieces"})
        EXPECT_FALSE(hasAnyPoint(buildSeries(config(axis, "avgSec"), in))) << axis;
    // A recording-level metric ignores the axis.
    EXPECT_TRUE(hasAnyPoint(buildSeries(config("pieces", "totalCycleTimeSec"), in)));
}

TEST(Series, TaktDifference) {
    Step s;
    s.measurements = test::timesToList({20, 30});
    Session session;
    session.targetTaktTimeSec = 30;
    // The average of 20 and 30 is 25, so against a 30 s takt the delta is -5; without a target it
    // is 25 itself.
    EXPECT_EQ(perStepValue(QStringLiteral("taktDeltaSec"), s.measurements, &session), -5);
    session.targetTaktTimeSec.reset();
    EXPECT_EQ(perStepValue(QStringLiteral("taktDeltaSec"), s.measurements, &session), 25);
    // The spread is the maximum minus the minimum, 30 - 20 = 10, and an empty list gives 0.
    EXPECT_EQ(perStepValue(QStringLiteral("spreadSec"), s.measurements, nullptr), 10);
    EXPECT_EQ(perStepValue(QStringLiteral("avgMin"), {}, nullptr), 0);
}

TEST(Series, RecordingMetrics) {
    const auto steps = twoSteps();
    const auto total =
        buildSeries(config("stepNr", "totalCycleTimeSec"), {steps, true, test::demoRecordingName});
    ASSERT_EQ(total.size(), 1u);
    // The total is the sum of the step averages. The archive has a's 30, and the current recording
    // has a's 15 plus b's 5, giving 20.
    EXPECT_EQ(total[0].points, (std::vector<SeriesPoint>{{0, QStringLiteral("Recording 1"), 30},
                                                         {1, QStringLiteral("Recording 2"), 20}}));
    // No current measurements: savings potential is a single point of 0.
    auto archivedOnly = steps;
    for (auto& s : archivedOnly)
        s.measurements.clear();
    const auto savings =
        buildSeries(config("stepNr", "savingsPct"), {archivedOnly, false, test::demoRecordingName});
    ASSERT_EQ(savings.size(), 1u);
    EXPECT_EQ(savings[0].points, (std::vector<SeriesPoint>{{0, QStringLiteral("Aktuell"), 0}}));
}

TEST(Series, CalculatorMetricsNeedTheLinkedState) {
    const auto steps = test::demoSteps();
    calc::CalcState state = calc::demoState();
    SeriesInput linked{steps, true, test::demoRecordingName, nullptr, &state};
    // The calculator state is the fifth input field, and investitionEuro yields a single IST
    // point.
    const auto invest = buildSeries(config("stepNr", "investitionEuro"), linked);
    ASSERT_EQ(invest.size(), 1u);
    EXPECT_EQ(invest[0].points, (std::vector<SeriesPoint>{{0, QStringLiteral("IST"), 4500}}));
    const auto takt = buildSeries(config("stepNr", "kundentaktSec"), linked);
    ASSERT_EQ(takt[0].points.size(), 2u);
    // kundentaktSec differs between IST and ZIEL, so both points are drawn, ZIEL with 225.
    EXPECT_DOUBLE_EQ(takt[0].points[1].value, 225);
    EXPECT_EQ(takt[0].points[1].label, QStringLiteral("ZIEL"));
    // Equal values draw only IST.
    state.ziel.ausschussquotePct = state.ist.ausschussquotePct;
    EXPECT_EQ(buildSeries(config("stepNr", "ausschussPct"), linked)[0].points.size(), 1u);
    SeriesInput unlinked{steps, true, test::demoRecordingName};
    // Without a linked state, a calculator metric gives no series.
    EXPECT_TRUE(buildSeries(config("stepNr", "oeePct"), unlinked).empty());
}
