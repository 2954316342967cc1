/*
 * Checks the cost figures built on step statistics. The cost model turns salary and weekly hours
 * into working seconds and a cost per second. summaryFigures combines that with the displayed
 * steps' cycle figures, the stored steps' all-recordings figures and the number of shown cycles.
 * From these it gives cost and savings per cycle and per year, cycles per day, per-cycle totals
 * and the last timed cycle. CostSettings supplies defaults, firstVisibleCycle pages the cycle
 * columns, and the commit and text functions parse and print settings fields.
 */
#include "../support/step_builders.h"
#include "recording/cost_model.h"
#include "recording/number_format.h"
#include "recording/summary_figures.h"
#include "recording/summary_settings_input.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

using numbers::formatMoney;

using test::kEmpty;
using test::rec;
using test::step;

// At 35 hours, 35 × 3600 × 44 gives 5544000 s a year and 7 × 3600 gives 25200 s a day. 65000 /
// 5544000 is the cost per second, and 40 hours give 6336000.
TEST(CostModel, ConstantsWithDefaultHours) {
    EXPECT_DOUBLE_EQ(cost::workingSecondsPerYear(), 5544000);
    EXPECT_DOUBLE_EQ(cost::workingSecondsPerDay(), 25200);
    EXPECT_NEAR(cost::costPerSecond(), 0.0117244, 1e-7);
    EXPECT_DOUBLE_EQ(cost::workingSecondsPerYear(40), 6336000);
}

struct CyclesPerDayCase {
    double averageMs;
    double weeklyHours;
    double expected;
};

class AutomaticCycles : public ::testing::TestWithParam<CyclesPerDayCase> {};

TEST_P(AutomaticCycles, WholePartOfTheQuotient) {
    const auto& c = GetParam();
    EXPECT_EQ(cost::automaticCyclesPerDay(c.averageMs, c.weeklyHours), c.expected);
}

// Working seconds per day are divided by the average cycle and rounded down. 25200 / 120 s gives
// 210, 25200 / 120.001 s gives 209, and 28800 / 36 s gives 800; a zero or negative average gives
// 0.
INSTANTIATE_TEST_SUITE_P(Table, AutomaticCycles,
                         ::testing::Values(CyclesPerDayCase{120000, 35, 210},
                                           CyclesPerDayCase{119999, 35, 210},
                                           CyclesPerDayCase{120001, 35, 209}, CyclesPerDayCase{0, 35, 0},
                                           CyclesPerDayCase{-5, 35, 0}, CyclesPerDayCase{36000, 40, 800},
                                           CyclesPerDayCase{300, 35, 84000}));

TEST(CostSettings, DefaultsWhereAbsent) {
    Session session;
    session.weeklyHours = 0; // would divide by zero
    const CostSettings s = CostSettings::fromSession(session);
    EXPECT_EQ(s.salary(), 65000);
    EXPECT_EQ(s.hours(), 35);
    EXPECT_EQ(s.factor(), 1);
    EXPECT_TRUE(s.automaticCycles());
    // automaticCycles holds when the second field, cycles per day, is absent or 0; a value of 300
    // fixes the cycle count.
    EXPECT_TRUE((CostSettings{std::nullopt, 0.0, std::nullopt, std::nullopt}).automaticCycles());
    EXPECT_FALSE((CostSettings{std::nullopt, 300.0, std::nullopt, std::nullopt}).automaticCycles());
}

// Averages add up to 120 s, minima to 90 s; defaults, one employee.
TEST(SummaryFigures, WorkedExample) {
    const std::vector<Step> steps = {step(rec({40000, 60000})), step(rec({50000, 90000}))};
    // Cost per cycle is 120 s × 65000 / 5544000 ≈ 1.41, and the 30 s saving is ≈ 0.35. At 210
    // cycles and 220 days the yearly saving is 16250 and the process cost equals the salary.
    // cycleTotalsMs has one entry per shown cycle, here 5.
    const SummaryFigures f = summaryFigures(steps, steps, 5, {});
    EXPECT_EQ(formatMoney(f.costPerCycle), QStringLiteral("1,41 €"));
    EXPECT_EQ(f.cyclesPerDay, 210);
    ASSERT_TRUE(f.savingsMs.has_value());
    EXPECT_DOUBLE_EQ(*f.savingsMs, 30000);
    EXPECT_EQ(numbers::formatFixed(f.savingsPercent, 1), QStringLiteral("25.0"));
    EXPECT_EQ(formatMoney(f.savingsPerCycle), QStringLiteral("0,35 €"));
    EXPECT_EQ(formatMoney(f.savingsPerYear), QStringLiteral("16250,00 €"));
    EXPECT_EQ(f.annualProcessCost, 65000);
    EXPECT_TRUE(f.showsProcessCost());
    EXPECT_EQ(f.cycleTotalsMs, (std::vector<double>{90000, 150000, 0, 0, 0}));
    EXPECT_EQ(f.lastTimedCycle, 1);
}

TEST(SummaryFigures, FixedCyclesPerDayDrivesTheMoney) {
    const std::vector<Step> steps = {step(rec({40000, 60000})), step(rec({50000, 90000}))};
    // The fields are salary, cycles per day, factor and weekly hours. 40 hours give 6336000
    // working seconds a year, and factor 2 doubles the annual figures.
    const CostSettings settings{52000.0, 100.0, 2.0, 40.0};
    const SummaryFigures f = summaryFigures(steps, steps, 2, settings);
    const double perSecond = 52000.0 / 6336000.0;
    EXPECT_FALSE(f.automaticCycles);
    EXPECT_DOUBLE_EQ(f.cyclesPerDay, 100);
    EXPECT_DOUBLE_EQ(f.costPerCycle, 120 * perSecond);
    EXPECT_DOUBLE_EQ(f.annualProcessCost, 120 * perSecond * 100 * 220 * 2);
    EXPECT_DOUBLE_EQ(f.savingsPerYear, 30 * perSecond * 100 * 220 * 2);
}

TEST(SummaryFigures, AutomaticAnnualCostIgnoresTheTimes) {
    const CostSettings settings{48000.0, std::nullopt, 3.0, std::nullopt};
    for (const double t : {1000.0, 250000.0}) {
        const std::vector<Step> steps = {step(rec({t, t * 2}))};
        // With automatic cycles the annual cost is salary × factor, 48000 × 3, whatever the times.
        EXPECT_EQ(summaryFigures(steps, steps, 3, settings).annualProcessCost, 144000);
    }
}

TEST(SummaryFigures, NoTimeAtAll) {
    const std::vector<Step> steps = {step(rec({kEmpty, kEmpty})), step(rec({}))};
    const SummaryFigures f = summaryFigures(steps, steps, 3, {});
    EXPECT_FALSE(f.anyTime);
    EXPECT_FALSE(f.showsProcessCost());
    EXPECT_FALSE(f.savingsMs.has_value());
    EXPECT_EQ(f.lastTimedCycle, -1);
    EXPECT_EQ(f.cyclesPerDay, 0);
    EXPECT_EQ(firstVisibleCycle(f.lastTimedCycle, 3), 0);
}

TEST(SummaryFigures, StepsTimedOnceHaveNoSavingsFigure) {
    const std::vector<Step> steps = {step(rec({1200})), step(rec({800}))};
    const SummaryFigures f = summaryFigures(steps, steps, 3, {});
    // One time per step leaves mean equal to minimum, so there is no savings figure, yet the
    // process cost is still shown.
    EXPECT_FALSE(f.savingsMs.has_value());
    EXPECT_EQ(f.savingsPerYear, 0);
    EXPECT_TRUE(f.showsProcessCost());
}

TEST(SummaryFigures, AllRecordingsFigureWinsAndIgnoresTheDisplayedArchive) {
    const std::vector<Step> stored = {step(rec({2000}), {rec({1000, 1000})}),
                                      step(rec({3000}), {rec({3000})})};
    const SummaryFigures current = summaryFigures(stored, stored, 3, {});
    const SummaryFigures archived = summaryFigures(withRecording(stored, 0), stored, 3, {});
    EXPECT_EQ(current.allRecordings, archived.allRecordings);
    ASSERT_TRUE(archived.savingsMs.has_value());
    // Step 1 over all recordings: 1000, 1000, 2000; step 2: 3000, 3000.
    EXPECT_DOUBLE_EQ(*archived.savingsMs, (4000.0 / 3 + 3000) - (1000 + 3000));
    // The displayed figures use archive 0 (1000 and 3000). The savings come from all recordings,
    // so they are the same whichever archive is displayed.
    EXPECT_DOUBLE_EQ(archived.displayed.averageCycleMs, 1000 + 3000);

    // The overload taking an archive index gives the same displayed figures. Its cycle totals read
    // archive 0: 1000 + 3000, then step 1's second 1000, then nothing.
    const SummaryFigures byIndex = summaryFigures(stored, 0, 3, {});
    EXPECT_EQ(byIndex.displayed, archived.displayed);
    EXPECT_EQ(byIndex.cycleTotalsMs, (std::vector<double>{4000, 1000, 0}));
    EXPECT_EQ(byIndex.stepStats, archived.stepStats);
}

TEST(SummaryFigures, DisplayedSavingsWhenArchivesShowNone) {
    // A host may display steps that are not among the stored ones (stopwatch run).
    const std::vector<Step> displayed = {step(rec({1000, 3000}))};
    const std::vector<Step> stored = {step(rec({2000}))};
    // The single stored time gives no all-recordings saving, so the displayed steps' 2000 mean
    // minus their 1000 minimum, 50 %, is used.
    const SummaryFigures f = summaryFigures(displayed, stored, 3, {});
    ASSERT_TRUE(f.savingsMs.has_value());
    EXPECT_DOUBLE_EQ(*f.savingsMs, 1000);
    EXPECT_DOUBLE_EQ(f.savingsPercent, 50);
}

struct PagingCase {
    int lastTimed;
    int cycles;
    int first;
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, LastTimedCycleInTheMiddle) {
    EXPECT_EQ(firstVisibleCycle(GetParam().lastTimed, GetParam().cycles), GetParam().first);
}

// The table fits a three-cycle window with lastTimed in the middle, shifted back so it ends at the
// last cycle and never starts before 0. Thus 6 gives 5, 9 of 10 gives 7, and 4 of 5 gives 2.
INSTANTIATE_TEST_SUITE_P(Table, Paging,
                         ::testing::Values(PagingCase{-1, 10, 0}, PagingCase{6, 10, 5}, PagingCase{9, 10, 7},
                                           PagingCase{0, 3, 0}, PagingCase{2, 3, 0}, PagingCase{1, 5, 0},
                                           PagingCase{4, 5, 2}, PagingCase{2, 2, 0}));

TEST(Paging, SlotsBeyondTheShownCyclesAreIgnored) {
    const std::vector<Step> steps = {step(rec({1, kEmpty, 3, kEmpty, kEmpty, 6})), step(rec({kEmpty, 2}))};
    // Only the first 5 slots count, so step 1's 6 in slot 5 is ignored and slot 2 is the last
    // timed; with 6 cycles it becomes 5.
    EXPECT_EQ(lastTimedCycle(steps, 5), 2);
    EXPECT_EQ(lastTimedCycle(steps, 6), 5);
    EXPECT_EQ(summaryFigures(steps, steps, 5, {}).lastTimedCycle, 2);
}

TEST(MarkedMinimum, NeedsTwoTimesAndMarksEveryEqualMinimum) {
    EXPECT_FALSE(isMarkedMinimum(stepStats(rec({500})), 500));
    const StepStats twice = stepStats(rec({500, 700, 500}));
    // A lone time is not marked. With three times, both 500s equal the minimum and both are
    // marked.
    EXPECT_TRUE(isMarkedMinimum(twice, 500));
    EXPECT_FALSE(isMarkedMinimum(twice, 700));
}

enum class Field { Salary, Cycles, Hours };

struct InputCase {
    Field field;
    const char* text;
    std::optional<double> expected;
};

class SettingsInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SettingsInput, CommitsOrRefuses) {
    const auto& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const auto value = c.field == Field::Salary   ? commitWholeSetting(text)
                       : c.field == Field::Cycles ? commitCyclesPerDay(text)
                                                  : commitWeeklyHours(text);
    EXPECT_EQ(value, c.expected) << c.text;
}

// Salary reads "65.000" with a dot grouping thousands and ignores the euro sign. Cycles take empty
// or "at" in any case, spaces included, as 0, meaning automatic. Hours read a decimal comma,
// accept 80 and refuse 90, 0 and negatives.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsInput,
    ::testing::Values(InputCase{Field::Salary, "65.000", 65000.0},
                      InputCase{Field::Salary, "65000 €", 65000.0},
                      InputCase{Field::Salary, "abc", std::nullopt},
                      InputCase{Field::Salary, "0", std::nullopt}, InputCase{Field::Salary, "", std::nullopt},
                      InputCase{Field::Cycles, "", 0.0}, InputCase{Field::Cycles, " at ", 0.0},
                      InputCase{Field::Cycles, "AT", 0.0}, InputCase{Field::Cycles, "abc", std::nullopt},
                      InputCase{Field::Cycles, "120", 120.0}, InputCase{Field::Hours, "37,5", 37.5},
                      InputCase{Field::Hours, "90", std::nullopt}, InputCase{Field::Hours, "80", 80.0},
                      InputCase{Field::Hours, "0", std::nullopt}, InputCase{Field::Hours, "-5", std::nullopt},
                      InputCase{Field::Hours, "x", std::nullopt}));

TEST(SettingsInput, FieldTexts) {
    // Absent or 0 cycles print as AT, which the cycles field reads back as 0. Numbers print with a
    // dot and no grouping.
    EXPECT_EQ(cyclesPerDayText(std::nullopt), QStringLiteral("AT"));
    EXPECT_EQ(cyclesPerDayText(0.0), QStringLiteral("AT"));
    EXPECT_EQ(cyclesPerDayText(250.0), QStringLiteral("250"));
    EXPECT_EQ(settingText(37.5), QStringLiteral("37.5"));
    EXPECT_EQ(settingText(65000), QStringLiteral("65000"));
}

} // namespace
} // namespace taktora
