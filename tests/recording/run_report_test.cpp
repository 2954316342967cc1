/*
 * Checks that reportForSteps moves a cycles report from the run's step ids onto a new ordered id
 * list, so each duration stays with its id. Deleted steps drop out and totals are summed again,
 * reordered steps carry their durations along, and an inserted step gets a NaN slot. The running
 * durations and currentStep follow the same mapping.
 */
#include "recording/run_report.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace taktora;

namespace {

// Durations with NaN (no duration in the run) written as -1 for comparing.
std::vector<double> shown(const std::vector<double>& durations) {
    std::vector<double> out;
    // NaN never equals itself, so writing -1 instead lets EXPECT_EQ compare these vectors.
    for (double d : durations)
        out.push_back(std::isnan(d) ? -1 : d);
    return out;
}

CyclesReport twoCyclesOfThree() {
    CyclesReport r;
    r.completedCycles = {{{100, 200, 300}, 600}, {{110, 210, 310}, 630}};
    r.recording = true;
    r.currentCycle = 2;
    r.currentStep = 2;
    r.currentDurationsMs = {120, 220};
    return r;
}

struct RemapCase {
    const char* name;
    std::vector<Id> stepIds; // the run had steps 1, 2, 3
    std::vector<double> firstCycle;
    double firstTotal;
    std::vector<double> running;
    int currentStep;
};

class ReportForSteps : public ::testing::TestWithParam<RemapCase> {};

TEST_P(ReportForSteps, DurationsFollowTheirStep) {
    const RemapCase& c = GetParam();
    const CyclesReport r = reportForSteps(twoCyclesOfThree(), {1, 2, 3}, c.stepIds);
    ASSERT_EQ(r.completedCycles.size(), 2u);
    EXPECT_EQ(shown(r.completedCycles[0].durationsMs), c.firstCycle);
    EXPECT_DOUBLE_EQ(r.completedCycles[0].totalMs, c.firstTotal);
    EXPECT_EQ(shown(r.currentDurationsMs), c.running);
    EXPECT_EQ(r.currentStep, c.currentStep);
    EXPECT_TRUE(r.recording);
    EXPECT_EQ(r.currentCycle, 2);
}

// In middleDeleted, steps 1 and 3 keep 100 and 300 and the total becomes 400; only step 1's 120
// stays running, so currentStep drops to 1. In stepAddedAtTheEnd, the new trailing id gets no
// slot.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportForSteps,
    ::testing::Values(RemapCase{"unchanged", {1, 2, 3}, {100, 200, 300}, 600, {120, 220}, 2},
                      RemapCase{"middleDeleted", {1, 3}, {100, 300}, 400, {120}, 1},
                      RemapCase{"runningDeleted", {1, 2}, {100, 200}, 300, {120, 220}, 2},
                      RemapCase{"firstTwoSwapped", {2, 1, 3}, {200, 100, 300}, 600, {220, 120}, 2},
                      RemapCase{
                          "stepAddedBetween", {1, 9, 2, 3}, {100, -1, 200, 300}, 600, {120, -1, 220}, 3},
                      RemapCase{"stepAddedAtTheEnd", {1, 2, 3, 9}, {100, 200, 300}, 600, {120, 220}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// With no run ids nothing can be mapped, so ids 7 and 8 leave the completed cycles unchanged.
TEST(ReportForSteps, WithoutARunTheReportStaysAsItIs) {
    const CyclesReport r = reportForSteps(twoCyclesOfThree(), {}, {7, 8});
    EXPECT_EQ(r.completedCycles, twoCyclesOfThree().completedCycles);
}

} // namespace
