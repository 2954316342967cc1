/*
 * Drives CalcScreen, built over the fixture's database and preferences, through the calls its view
 * makes: typing into side, cost, step and description fields, changing step lists, and saving,
 * loading and deleting scenarios. The first edit of the demo state starts from the empty state.
 * Figures and result texts are read back through screen.figures() and the helper functions.
 * Scenario failures surface as a false return plus a failed signal rather than an exception.
 */
#include "calc_fixture.h"
#include "calculator/calc_figures.h"
#include "calculator/calc_screen.h"
#include "calculator/calc_steps.h"

#include <cmath>
#include <QSignalSpy>

namespace taktora::calc {
namespace {

using Screen = test::CalcFixture;

// Walks every listed side field, each step time on both sides, every investment amount and the two
// cost values, and fails on the first that is NaN or infinite.
bool finiteEverywhere(const CalcState& s) {
    for (const ConditionInputs* side : {&s.ist, &s.ziel}) {
        for (SideField f :
             {SideField::MaPerShift, SideField::ShiftsPerDay, SideField::WorkdaysPerYear,
              SideField::DemandPerDay, SideField::GrossWorktime, SideField::Breaks, SideField::DisruptionRate,
              SideField::SetupRate, SideField::ScrapRate, SideField::Nwzz})
            if (!std::isfinite(fieldValue(*side, f)))
                return false;
        for (double v : side->montageSchritte)
            if (!std::isfinite(v))
                return false;
    }
    for (const InvestmentItem& i : s.investments)
        if (!std::isfinite(i.betrag))
            return false;
    return std::isfinite(s.personalkostenProJahr) && std::isfinite(s.krankenstandPct);
}

TEST_F(Screen, DemoResultPreviewAndEmptySavingsBox) {
    CalcScreen screen(db(), prefs());
    const ResultPreview p = resultPreview(screen.figures().ist);
    EXPECT_EQ(p.taktSec, QStringLiteral("270.0"));
    EXPECT_EQ(p.oeePct, QStringLiteral("71.7"));
    EXPECT_EQ(p.throughput, QStringLiteral("109s"));
    const CalcFigures& f = screen.figures();
    // The box gets the larger of the stopwatch and linked savings; for the demo state it is Empty
    // with the placeholder amount and note key, while the sick-rate cost is still filled in.
    const SavingsBox box = istSavingsBox(std::max(f.stopwatchSaving, f.linked.savingPerYear), f.linked.gapSec,
                                         sickRateCost(screen.state()), screen.state().krankenstandPct);
    EXPECT_EQ(box.kind, SavingsBox::Kind::Empty);
    EXPECT_EQ(box.amount, QStringLiteral("— €/a"));
    EXPECT_STREQ(box.noteKey, "calc.stopwatch.calculatedWhenData");
    EXPECT_EQ(box.sickCost, QStringLiteral("~2.397 €/a"));
}

TEST_F(Screen, TypingIntoDemoStartsFromEmptyState) {
    CalcScreen screen(db(), prefs());
    screen.typeField(Side::Ziel, SideField::DemandPerDay, QStringLiteral("5"));
    CalcState expected = emptyState();
    expected.ziel.bedarfProTag = 5;
    // Only the typed demand differs from emptyState, so none of the demo's values carry over.
    EXPECT_EQ(screen.state(), expected);
    EXPECT_FALSE(screen.isDemo());
}

// Every number field reads with the shared parser and its own bounds.
TEST_F(Screen, TypedTextIsReadClampedAndNeverNonFinite) {
    struct Case {
        Side side;
        SideField field;
        const char* typed;
        double stored;
    } cases[] = {
        {Side::Ist, SideField::DisruptionRate, "150", 100},
        {Side::Ziel, SideField::ScrapRate, "12,5", 12.5},
        {Side::Ist, SideField::Breaks, "-20", 0},
        {Side::Ziel, SideField::Nwzz, "abc", 0},
        {Side::Ist, SideField::DemandPerDay, "1e400", 0},
        {Side::Ist, SideField::GrossWorktime, "nan", 0},
        {Side::Ziel, SideField::MaPerShift, "inf", 0},
        {Side::Ist, SideField::MaPerShift, "", 0},
        {Side::Ist, SideField::GrossWorktime, " 480 ", 480},
    };
    CalcScreen screen(db(), prefs());
    // Cases run in order on one screen and each is checked right after typing. Over-range values
    // clamp (150 to 100), negatives go to 0, a comma is a decimal point, surrounding spaces are
    // trimmed, and overflowing, NaN, infinite, empty or unreadable text stores 0.
    for (const Case& c : cases) {
        screen.typeField(c.side, c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(fieldValue(sideOf(screen.state(), c.side), c.field), c.stored) << c.typed;
    }
    screen.typeCost(CostField::SickRate, QStringLiteral("250"));
    EXPECT_EQ(screen.state().krankenstandPct, 100);
    // For costs a dot groups thousands, so 65.000 reads as 65000.
    screen.typeCost(CostField::AnnualSalary, QStringLiteral("65.000"));
    EXPECT_EQ(screen.state().personalkostenProJahr, 65000);
    screen.typeCost(CostField::VacationDays, QStringLiteral("-3"));
    EXPECT_EQ(screen.state().urlaubstageProJahr, 0);
    screen.addInvestment();
    screen.typeInvestmentAmount(0, QStringLiteral("not money"));
    screen.typeStepTime(0, QStringLiteral("9999999999999999999999999999999999999999999e999"));
    // The unreadable amount and the overflowing step time must leave no non-finite value, neither
    // on the screen nor in what is stored.
    EXPECT_TRUE(finiteEverywhere(screen.state()));
    EXPECT_TRUE(finiteEverywhere(storedState()));
}

TEST_F(Screen, DerivedSetupAndScrapFieldsWriteTheirRates) {
    CalcScreen screen(db(), prefs());
    screen.typeField(Side::Ist, SideField::GrossWorktime, QStringLiteral("480"));
    screen.typeField(Side::Ist, SideField::Breaks, QStringLiteral("30"));
    screen.typeField(Side::Ist, SideField::DemandPerDay, QStringLiteral("120"));
    screen.typeSetupMinutes(Side::Ist, QStringLiteral("9"));
    // Net time is 480 − 30 = 450 min, so 9 setup minutes make 2 %; 3 scrap pieces of a demand of
    // 120 make 2.5 %.
    EXPECT_DOUBLE_EQ(screen.state().ist.ruestanteilPct, 2);
    screen.typeScrapPieces(Side::Ist, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(screen.state().ist.ausschussquotePct, 2.5);
    // Without net time or demand the rates stay.
    screen.typeSetupMinutes(Side::Ziel, QStringLiteral("9"));
    screen.typeScrapPieces(Side::Ziel, QStringLiteral("3"));
    // The first edit switched to the empty state, so the target side has no net time or demand to
    // divide by.
    EXPECT_EQ(screen.state().ziel.ruestanteilPct, 0);
    EXPECT_EQ(screen.state().ziel.ausschussquotePct, 0);
    const LossFigures loss = lossFigures(screen.state().ist, screen.figures().ist);
    // lossFigures turns the rates back into 2 % of 450 = 9 min and 2.5 % of 120 = 3 pieces.
    EXPECT_EQ(loss.setupMin, 9);
    EXPECT_EQ(loss.scrapPieces, 3);
}

TEST_F(Screen, StepTimesFollowTheirUnit) {
    CalcScreen screen(db(), prefs());
    screen.setStepUnit(0, QStringLiteral("min"));
    screen.typeStepTime(0, QStringLiteral("1,5"));
    // Stored times are seconds: 1.5 min becomes 90, and changing the unit only changes how the
    // same 90 is shown.
    EXPECT_EQ(screen.state().ist.montageSchritte[0], 90);
    EXPECT_EQ(stepTimeText(screen.state().ist, 0), QStringLiteral("1.5"));
    screen.setStepUnit(0, QStringLiteral("sec"));
    EXPECT_EQ(stepTimeText(screen.state().ist, 0), QStringLiteral("90"));
    screen.typeStepTime(1, QStringLiteral("x"));
    EXPECT_EQ(stepTimeText(screen.state().ist, 1), QString());
}

TEST_F(Screen, StepListsChangeOnBothSides) {
    CalcScreen screen(db(), prefs());
    screen.setStepCount(3);
    screen.typeStepTime(0, QStringLiteral("1"));
    screen.typeStepTime(1, QStringLiteral("2"));
    screen.setStepUnit(1, QStringLiteral("h"));
    screen.typeStepTime(2, QStringLiteral("3"));
    screen.removeStep(1);
    // Removing step 1, the one in hours, drops its entry on both sides; the unit list shifts with
    // it, so index 1 now carries the former third step's seconds.
    EXPECT_EQ(screen.state().ist.montageSchritte, (std::vector<double>{1, 3}));
    EXPECT_EQ(screen.state().ziel.montageSchritte.size(), 2u);
    EXPECT_EQ(stepUnit(screen.state().ist, 1), QStringLiteral("sec"));
    screen.setStepCount(1);
    screen.removeStep(0); // the last step stays
    EXPECT_EQ(screen.state().ist.montageSchritte.size(), 1u);
    // The count is capped at ten steps, and removing the only remaining step was refused above.
    screen.setStepCount(40);
    EXPECT_EQ(screen.state().ist.montageSchritte.size(), 10u);
    screen.addStep(); // refused at ten
    EXPECT_EQ(screen.state().ziel.montageSchritte.size(), 10u);
}

// Twelve imported steps stay until the count is set; adding is refused.
TEST_F(Screen, TwelveImportedStepsAreCutOnlyBySettingTheCount) {
    CalcScreen screen(db(), prefs());
    screen.holder().setState([](CalcState s) {
        s.ist.montageSchritte.assign(12, 4.0);
        return s;
    });
    screen.addStep();
    // Asking for 11 is still capped, cutting both sides to ten.
    EXPECT_EQ(screen.state().ist.montageSchritte.size(), 12u);
    screen.setStepCount(11);
    EXPECT_EQ(screen.state().ist.montageSchritte.size(), 10u);
    EXPECT_EQ(screen.state().ziel.montageSchritte.size(), 10u);
}

TEST_F(Screen, DescriptionKeepsSpacesAndIsCutAtTheLimit) {
    CalcScreen screen(db(), prefs());
    screen.typeDescription(QStringLiteral("Taktzeit unter "));
    EXPECT_EQ(screen.state().zielBeschreibung, QStringLiteral("Taktzeit unter "));
    screen.typeDescription(QString(1200, QLatin1Char('a')));
    // Trailing spaces are kept, 1200 characters are cut to 1000, and markup tags are stripped
    // while their text stays.
    EXPECT_EQ(screen.state().zielBeschreibung.size(), 1000);
    screen.typeDescription(QStringLiteral("<b>fett</b> bleibt"));
    EXPECT_EQ(screen.state().zielBeschreibung, QStringLiteral("fett bleibt"));
}

TEST_F(Screen, StopwatchSavingEntersTheTotal) {
    CalcScreen screen(db(), prefs());
    const double before = screen.figures().totalSaving();
    QSignalSpy changed(&screen, &CalcScreen::changed);
    screen.setStopwatchSaving(2000);
    // One changed signal per call; the saving becomes timeSaving and adds to the total one to one.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(screen.figures().timeSaving, 2000);
    EXPECT_DOUBLE_EQ(screen.figures().totalSaving(), before + 2000);
}

TEST_F(Screen, FailedScenarioOperationsReportAndChangeNothing) {
    CalcScreen screen(db(), prefs());
    screen.typeField(Side::Ist, SideField::DemandPerDay, QStringLiteral("90"));
    ASSERT_TRUE(screen.saveScenario(QStringLiteral("A")));
    ASSERT_EQ(screen.scenarios().size(), 1u);
    const Id id = screen.scenarios()[0].id;
    const CalcState before = screen.state();
    QSignalSpy failed(&screen, &CalcScreen::failed);

    // Both failed operations must emit failed, leave the state and scenario list as they were and
    // clear busy; unlike CalcStateHolder, which throws, the screen reports through a false return.
    db().failWriteAfter(1);
    EXPECT_FALSE(screen.saveScenario(QStringLiteral("B")));
    db().failWriteAfter(0);
    db().failWriteAfter(1);
    EXPECT_FALSE(screen.deleteScenario(id));
    db().failWriteAfter(0);
    ASSERT_EQ(failed.count(), 2);
    EXPECT_TRUE(failed[0][0].toString().startsWith(QStringLiteral("The scenario could not be saved")));
    EXPECT_TRUE(failed[1][0].toString().startsWith(QStringLiteral("The scenario could not be deleted")));
    EXPECT_EQ(screen.state(), before);
    EXPECT_EQ(screen.scenarios().size(), 1u);
    EXPECT_FALSE(screen.busy());

    Json broken = Json::object();
    broken["name"] = "kaputt";
    broken["state"] = "not a state";
    // A record whose state is a plain string cannot be loaded, and the screen reports it the same
    // way with a third failed signal.
    const Id bad = db().insert("calcSnapshots", broken);
    EXPECT_FALSE(screen.loadScenario(bad));
    EXPECT_EQ(failed.count(), 3);
    EXPECT_EQ(screen.state(), before);
}

TEST_F(Screen, ScenarioRoundTripIncludesTheLink) {
    CalcScreen screen(db(), prefs());
    const Id rec = addRecording(QStringLiteral("Montage"), {{10000, 11000}, {5000, 5000}});
    screen.link(rec);
    turnEventLoop();
    ASSERT_TRUE(screen.saveScenario(QString()));
    const CalcState saved = screen.state();
    screen.reset();
    EXPECT_TRUE(screen.isDemo());
    ASSERT_TRUE(screen.loadScenario(screen.scenarios()[0].id));
    // Loading after reset restores the whole state, link included, and the link chip resolves the
    // recording's process name.
    EXPECT_EQ(screen.state(), saved);
    EXPECT_EQ(screen.state().linkedSessionId, rec);
    EXPECT_TRUE(screen.linkChip().linked);
    EXPECT_EQ(screen.linkChip().processName, QStringLiteral("Montage"));
}

} // namespace
} // namespace taktora::calc
