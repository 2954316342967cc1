/*
 * Checks that DashboardInputs follows the store. It picks the recording with the latest creation
 * time on the pinned wall clock, rebuilds its figures, and emits changed only for taps in that
 * recording. It also reports reflections and the newest calculator snapshot. The fixture pins the
 * clock with at() before writes, so creation times are set by the test rather than by real time.
 * TearDown clears the override so that later tests see the normal clock.
 */
#include "analysis/dashboard_inputs.h"
#include "analysis_store_fixture.h"
#include "calculator/calc_snapshots.h"
#include "store/clock.h"
#include "store/reflection_ops.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {

class DashboardInputsTest : public test::AnalysisStoreTest {
protected:
    void TearDown() override { setWallClockForTesting({}); }
    void at(std::int64_t ms) {
        setWallClockForTesting([ms] { return ms; });
    }
    // Saves a reflection with the given date and target state; a session of 0 ties it to no
    // recording.
    Id reflect(const char* date, const char* target, Id session = 0) {
        Reflection r;
        r.sessionId = session;
        r.date = QString::fromLatin1(date);
        r.targetState = QString::fromLatin1(target);
        return saveReflection(db(), r);
    }
};

} // namespace

TEST_F(DashboardInputsTest, FollowsTheMostRecentlyCreatedRecording) {
    DashboardInputs inputs(db());
    EXPECT_FALSE(inputs.latestSession());
    EXPECT_EQ(inputs.sessionCount(), 0);

    at(2'000'000);
    const Id newer = addSession(QStringLiteral("Newer"));
    const auto newerSteps = addSteps(newer, {step(rec({1000, 2000})), step(rec({3000}))});
    // Lowering the clock gives "Older" the smaller creation time although it is inserted second,
    // so latestSession must still be "Newer".
    at(1'000'000); // created later, but dated earlier
    const Id older = addSession(QStringLiteral("Older"));
    const auto olderSteps = addSteps(older, {step(rec({5000}))});
    settle();
    ASSERT_TRUE(inputs.latestSession());
    EXPECT_EQ(inputs.latestSession()->id, newer);
    EXPECT_EQ(inputs.sessionCount(), 2);
    EXPECT_EQ(inputs.data().steps.size(), 2u);
    // Only the first cycle has a time in both steps: 1000 + 3000 = 4000. Step 2 has no second
    // time, so the second cycle is not complete.
    EXPECT_EQ(inputs.data().figures.completeCycles, std::vector<double>{4000});

    // A tap in another recording leaves the dashboard as it is.
    QSignalSpy changed(&inputs, &DashboardInputs::changed);
    setMeasurement(db(), olderSteps[0], 1, Measurement{0, 700, 700});
    settle();
    EXPECT_EQ(changed.count(), 0);

    // Filling the second cycle of step 2 completes it: 2000 + 500 = 2500.
    setMeasurement(db(), newerSteps[1], 1, Measurement{0, 500, 500});
    settle();
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(inputs.data().figures.completeCycles, (std::vector<double>{4000, 2500}));
    EXPECT_TRUE(inputs.hasMeasurements());

    deleteSession(db(), newer);
    settle();
    EXPECT_EQ(inputs.latestSession()->id, older);
    // With "Newer" deleted, the older recording is followed. Its single step has 5000 and the 700
    // set above, one cycle each.
    EXPECT_EQ(inputs.data().figures.cycleTotals, (std::vector<double>{5000, 700}));
}

TEST_F(DashboardInputsTest, ReflectionsAndTheLatestSnapshot) {
    DashboardInputs inputs(db());
    reflect("2026-05-02", "later");
    reflect("2026-05-03", "latest");
    reflect("2026-05-02", "same day, stored last", addSession(QStringLiteral("P")));
    settle();
    EXPECT_EQ(inputs.reflectionCount(), 3);
    ASSERT_TRUE(inputs.latestReflection());
    EXPECT_EQ(inputs.latestReflection()->targetState, QStringLiteral("latest"));
    // Two reflections share this date, and the one saved last is returned.
    const auto today = inputs.todaysReflection(QDate(2026, 5, 2));
    ASSERT_TRUE(today);
    EXPECT_EQ(today->targetState, QStringLiteral("same day, stored last"));
    EXPECT_FALSE(inputs.todaysReflection(QDate(2026, 5, 4)));

    EXPECT_FALSE(inputs.latestSnapshot());
    calc::CalcState first = calc::demoState();
    first.ist.stoerungsanteilPct = 4;
    calc::CalcState second = calc::demoState();
    second.ist.stoerungsanteilPct = 21;
    // The snapshot with 21 is stored first but at the later clock time, so it must win over the
    // one inserted after it.
    at(5000);
    calc::insertSnapshot(db(), QStringLiteral("second"), second);
    at(4000);
    calc::insertSnapshot(db(), QStringLiteral("first"), first);
    settle();
    ASSERT_TRUE(inputs.latestSnapshot());
    EXPECT_DOUBLE_EQ(inputs.latestSnapshot()->ist.stoerungsanteilPct, 21);
    // Without a recording the share comes from the snapshot.
    EXPECT_EQ(inputs.data().figures.disruptionSource, DisruptionSource::Calculator);
    EXPECT_DOUBLE_EQ(inputs.data().figures.disruptionPct, 21);
}
