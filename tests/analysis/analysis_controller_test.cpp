// The analysis page's controller without a window: which recording is shown,
// which of its recordings, and the arrangement as the preference store keeps it.
#include "analysis/analysis_controller.h"
#include "analysis_store_fixture.h"
#include "calculator/calc_state.h"
#include "recording/statistics.h"
#include "store/clock.h"
#include "store/preferences.h"

#include <QSignalSpy>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {

class AnalysisControllerTest : public test::AnalysisStoreTest {
protected:
    // Resets the wall clock so the fixed creation times set by addSessionAt do not leak into other
    // tests.
    void TearDown() override { setWallClockForTesting({}); }

    Id addSessionAt(std::int64_t createdAt, const char* name) {
        // The clock stays fixed at createdAt until the next call or TearDown, which gives the
        // sessions ordered creation times.
        setWallClockForTesting([createdAt] { return createdAt; });
        return addSession(QString::fromLatin1(name));
    }
    std::unique_ptr<AnalysisController> open() {
        // Each call builds a new controller that reads the current store and preferences, which is
        // how the tests check what survives a reopening.
        return std::make_unique<AnalysisController>(db(), store.prefs);
    }
    static QStringList names(const char* text) { return QString::fromLatin1(text).split(u' '); }
    static std::vector<double> current(const std::vector<Step>& steps) {
        std::vector<double> out;
        for (const Step& s : steps)
            out.push_back(s.measurements.empty() || !s.measurements[0] ? -1 : s.measurements[0]->deltaMs);
        return out;
    }
};

} // namespace

TEST_F(AnalysisControllerTest, TheNewestRecordingUnlessOneIsRemembered) {
    const Id older = addSessionAt(1000, "Older");
    const Id newer = addSessionAt(2000, "Newer");
    auto c = open();
    EXPECT_EQ(c->chosenSessionId(), newer);
    // Picking the newest by default leaves the preference unset; only chooseSession writes it.
    EXPECT_FALSE(store.prefs.contains(PrefKey::AnalysisSessionId)) << "the default is not stored";
    c->chooseSession(older);
    EXPECT_EQ(store.prefs.value(PrefKey::AnalysisSessionId), QString::number(older));
    EXPECT_EQ(open()->chosenSessionId(), older);

    deleteSession(db(), older);
    settle();
    EXPECT_EQ(c->chosenSessionId(), newer) << "a deleted recording gives way to the newest";
    // A stored id that does not parse falls back to the newest recording, like a missing one.
    store.prefs.setValue(PrefKey::AnalysisSessionId, QStringLiteral("not a number"));
    EXPECT_EQ(open()->chosenSessionId(), newer);
}

TEST_F(AnalysisControllerTest, AnArchivedRecordingReplacesTheMeasurements) {
    const Id s = addSession(QStringLiteral("Assembly"));
    // Three archives; the third step holds only two (archives are counted per step).
    addSteps(s, {step(rec({1000}), {rec({11000}), rec({21000}), rec({31000})}),
                 step(rec({2000}), {rec({12000}), rec({22000}), rec({32000})}),
                 step(rec({3000, -1}), {rec({23000}), rec({33000})})});
    auto c = open();
    EXPECT_EQ(c->archiveCount(), 3);
    EXPECT_EQ(c->chosenRecording(), kCurrentRecording);
    EXPECT_EQ(current(*c->steps()), (std::vector<double>{1000, 2000, 3000}));
    QSignalSpy changed(c.get(), &AnalysisController::dataChanged);
    // Index 2 picks each step's third archive: 31000 and 32000 for the first two steps, while the
    // third step has only two archives and yields an empty slot, shown as -1.
    c->chooseRecording(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(current(*c->steps()), (std::vector<double>{31000, 32000, -1}));
    EXPECT_EQ(c->steps()->at(2).measurements.size(), 2u) << "empty slots of the same length";
    // storedSteps keeps the current measurements whichever recording is chosen.
    EXPECT_EQ(current(*c->storedSteps()), (std::vector<double>{1000, 2000, 3000}));
    // An index beyond archiveCount falls back to the current recording.
    c->chooseRecording(7);
    EXPECT_EQ(c->chosenRecording(), kCurrentRecording);

    c->chooseRecording(1);
    const Id other = addSession(QStringLiteral("Other"));
    c->chooseSession(other);
    EXPECT_EQ(c->chosenRecording(), kCurrentRecording) << "another recording starts at its current one";
}

TEST_F(AnalysisControllerTest, OnlyArchivedTimesStillCountAsData) {
    const Id s = addSession(QStringLiteral("Archived only"));
    // The current times are all empty, and only one archive holds a time of 5000.
    addSteps(s, {step(rec({-1, -1}), {rec({5000})})});
    auto c = open();
    EXPECT_FALSE(c->hasCurrentData());
    EXPECT_TRUE(c->chosenHasData());
    EXPECT_EQ(c->chosenRecording(), kCurrentRecording);
    // Muda and takt are drawn because archived times count as data.
    EXPECT_TRUE(c->drawnSections().contains(section::kMuda));
    EXPECT_TRUE(c->drawnSections().contains(section::kTakt));

    const Id empty = addSession(QStringLiteral("Empty"));
    addSteps(empty, {step(rec({-1}))});
    c->chooseSession(empty);
    EXPECT_FALSE(c->chosenHasData());
    EXPECT_FALSE(c->drawnSections().contains(section::kChart));
}

TEST_F(AnalysisControllerTest, ChartSectionsComeAndGoWithTheirConfigurations) {
    const Id s = addSession(QStringLiteral("Assembly"));
    addSteps(s, {step(rec({1000}))});
    auto c = open();
    // With takt moved to the front, the new chart section lands right after comparison and before
    // muda.
    c->moveSection(section::kTakt, section::kWorkflow);
    ChartConfig config;
    config.name = QStringLiteral("Times");
    config.sessionId = s;
    Json fields = chartConfigToJson(config);
    const Id id = createChartConfig(db(), fields);
    // Lets the store change reach the controller before the arrangement is checked.
    settle();
    const QString sid = chartSectionId(id);
    EXPECT_EQ(c->arrangement().order(), names("takt workflow chart comparison") + QStringList{sid} +
                                            names("muda methods value bottleneck"));
    EXPECT_TRUE(c->drawnSections().contains(sid));
    EXPECT_TRUE(store.prefs.value(PrefKey::AnalysisSectionOrder)->contains(sid));

    deleteChartConfig(db(), id);
    settle();
    EXPECT_FALSE(c->arrangement().order().contains(sid));
    EXPECT_FALSE(store.prefs.value(PrefKey::AnalysisSectionOrder)->contains(sid));
    // Removing the chart section leaves the rest of the custom order as it was.
    EXPECT_EQ(c->arrangement().order().first(), section::kTakt);
}

TEST_F(AnalysisControllerTest, ArrangementSurvivesAndBadEntriesFallBack) {
    addSteps(addSession(QStringLiteral("Assembly")), {step(rec({1000}))});
    {
        auto c = open();
        c->toggleCollapsed(section::kMuda);
        c->setHidden(section::kValue, true);
        c->toggleWidth(section::kTakt);
        // Moving takt one place up succeeds; the reopened controller then finds it just before
        // bottleneck.
        EXPECT_TRUE(c->moveSectionBy(section::kTakt, -1));
    }
    auto c = open();
    EXPECT_TRUE(c->arrangement().isCollapsed(section::kMuda));
    EXPECT_TRUE(c->arrangement().isHidden(section::kValue));
    EXPECT_EQ(c->arrangement().width(section::kTakt), SectionWidth::Half);
    EXPECT_EQ(c->arrangement().order().indexOf(section::kTakt),
              c->arrangement().order().indexOf(section::kBottleneck) - 1);
    EXPECT_EQ(c->hiddenSections(), QStringList{section::kValue});

    // Each key gets a different malformed value (broken JSON, a plain list of numbers, a bare
    // number), and each one falls back to its default.
    store.prefs.setValue(PrefKey::AnalysisSectionsCollapsed, QStringLiteral("{broken"));
    store.prefs.setValue(PrefKey::AnalysisSectionWidths, QStringLiteral("[1,2]"));
    store.prefs.setValue(PrefKey::AnalysisSectionOrder, QStringLiteral("42"));
    auto fresh = open();
    EXPECT_FALSE(fresh->arrangement().isCollapsed(section::kMuda));
    EXPECT_EQ(fresh->arrangement().width(section::kTakt), SectionWidth::Full);
    EXPECT_EQ(fresh->arrangement().order(), builtInSections());
}

TEST_F(AnalysisControllerTest, KeyboardMovesSkipSectionsThatAreNotDrawn) {
    addSteps(addSession(QStringLiteral("Assembly")), {step(rec({1000}))});
    auto c = open();
    QSet<QString> offered(builtInSections().begin(), builtInSections().end());
    offered.remove(section::kMethods);
    c->setOffered(offered);
    c->setHidden(section::kValue, true);
    // muda's next drawn neighbour is bottleneck: methods is not offered and value is hidden.
    EXPECT_TRUE(c->moveSectionBy(section::kMuda, +1));
    // Muda moves past bottleneck; methods is absent and value is hidden, so the drawn order ends
    // with bottleneck, muda, takt.
    EXPECT_EQ(c->drawnSections(), names("workflow chart comparison bottleneck muda takt"));
    // Workflow is already the first drawn section and takt the last, so both moves report false.
    EXPECT_FALSE(c->moveSectionBy(section::kWorkflow, -1));
    EXPECT_FALSE(c->moveSectionBy(section::kTakt, +1));
}

TEST_F(AnalysisControllerTest, CalculatorStateOnlyWhenLinkedToTheChosenRecording) {
    const Id a = addSession(QStringLiteral("A"));
    const Id b = addSession(QStringLiteral("B"));
    calc::CalcState state = calc::demoState();
    state.linkedSessionId = a;
    // The calculator state is stored in the preferences as JSON linked to session a.
    store.prefs.setValue(PrefKey::CalcState, toQString(calc::toJson(state).dump()));
    auto c = open();
    c->chooseSession(b);
    EXPECT_FALSE(c->linkedCalcState().has_value());
    c->chooseSession(a);
    ASSERT_TRUE(c->linkedCalcState().has_value());
    EXPECT_EQ(c->linkedCalcState()->linkedSessionId, a);
    // Broken JSON in the preference gives no state, even for the linked recording; switching away
    // and back reads it again.
    store.prefs.setValue(PrefKey::CalcState, QStringLiteral("{not json"));
    c->chooseSession(b);
    c->chooseSession(a);
    EXPECT_FALSE(c->linkedCalcState().has_value());
}
