// The value and takt panels' writes: what is stored, what is ignored, and
// that a failed write is announced and stores nothing.
#include "analysis/takt_controller.h"
#include "analysis/value_controller.h"
#include "analysis_store_fixture.h"
#include "store/queries.h"

#include <QSignalSpy>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// Stores one session with two steps of one time each, then reads them back so the controllers get
// exactly what the store holds.
class PanelWrites : public test::AnalysisStoreTest {
protected:
    void SetUp() override {
        session = addSession(QStringLiteral("Assembly"));
        steps = addSteps(session, {test::step(test::rec({1000})), test::step(test::rec({2000}))});
    }
    std::vector<Step> stored() {
        std::vector<Step> out;
        for (const StepPtr& s : readSteps(db(), session))
            out.push_back(*s);
        return out;
    }
    // Returns nullopt both for an unknown step and for a step without a category.
    std::optional<QString> categoryOf(Id step) {
        for (const Step& s : stored())
            if (s.id == step)
                return s.valueCategory;
        return std::nullopt;
    }
    Id session = 0;
    std::vector<Id> steps;
};

} // namespace

TEST_F(PanelWrites, ValueCategorySetSwitchAndClear) {
    ValueController value(db());
    value.setSteps(stored());
    EXPECT_TRUE(value.choose(steps[0], 0));
    EXPECT_EQ(categoryOf(steps[0]), QStringLiteral("value"));
    // The steps are handed over again after each write so the controller works from the category
    // just stored, which the clearing case relies on.
    value.setSteps(stored());
    EXPECT_TRUE(value.choose(steps[0], 2));
    EXPECT_EQ(categoryOf(steps[0]), QStringLiteral("waste"));
    value.setSteps(stored());
    EXPECT_TRUE(value.choose(steps[0], 2)); // the chosen one again clears it
    EXPECT_EQ(categoryOf(steps[0]), std::nullopt);
    // Clearing removes the field from the stored row rather than keeping an empty one, and the
    // last audit entry records it as null.
    EXPECT_FALSE(db().get("steps", steps[0])->contains("valueCategory"));

    const auto entries = audit("step");
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries.back()["after"]["valueCategory"], nullptr);
}

TEST_F(PanelWrites, ValueClicksOnUnknownOrUnstoredStepsDoNothing) {
    ValueController value(db());
    std::vector<Step> handed = stored();
    // Only the first step is handed over, so the second stays stored but out of reach; id 0
    // matches no step at all.
    handed.resize(1);
    value.setSteps(handed);
    EXPECT_FALSE(value.choose(steps[1], 0)); // no longer among the handed steps
    EXPECT_FALSE(value.choose(0, 0));
    EXPECT_FALSE(categoryOf(steps[1]).has_value());
}

TEST_F(PanelWrites, AFailedCategoryWriteIsAnnounced) {
    ValueController value(db());
    value.setSteps(stored());
    QSignalSpy failed(&value, &ValueController::writeFailed);
    // The store is made to fail writes, and it is reset with 0 before the checks read it back.
    db().failWriteAfter(1);
    EXPECT_FALSE(value.choose(steps[0], 1));
    db().failWriteAfter(0);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(categoryOf(steps[0]).has_value());
}

TEST_F(PanelWrites, TaktInputStoresOnlyPositiveNumbers) {
    struct Case {
        const char* text;
        std::optional<double> stored; // after the commit, starting from 30
    };
    // Both comma and dot decimals are accepted, and "45 s" yields 45. Zero, negative, empty and
    // non-numeric input all leave the stored 30 in place.
    const Case cases[] = {{"27,5", 27.5}, {"27.5", 27.5}, {"0", 30},   {"-5", 30},
                          {"", 30},       {"soon", 30},   {"45 s", 45}};
    for (const Case& c : cases) {
        // Each case resets the stored takt to 30 and uses a fresh controller, so no case sees
        // another's result.
        setTargetTakt(db(), session, 30.0);
        TaktController takt(db());
        takt.setSession(session, 30.0);
        takt.commit(QString::fromUtf8(c.text));
        EXPECT_EQ(readSession(db(), session)->targetTaktTimeSec, c.stored) << c.text;
    }
}

TEST_F(PanelWrites, AFailedTaktWriteIsAnnouncedAndKeepsTheStoredValue) {
    setTargetTakt(db(), session, 30.0);
    TaktController takt(db());
    takt.setSession(session, 30.0);
    QSignalSpy failed(&takt, &TaktController::writeFailed);
    db().failWriteAfter(1);
    EXPECT_FALSE(takt.commit(QStringLiteral("12")));
    db().failWriteAfter(0);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(readSession(db(), session)->targetTaktTimeSec, 30.0);
}
