/*
 * Checks the calculator formulas against the demo state and against edge inputs. It covers each
 * condition figure as the screens show it, the investment and money model, and the time-savings
 * formula. It also covers the clamping rules on condition inputs, amortisation in months, adding
 * time savings to investment results, and the JSON form of results. The parameterised suites name
 * each instance after its case, so a failing figure or edge appears by name.
 */
#include "calculator/calc_format.h"
#include "calculator/calc_formulas.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace taktora::calc {
namespace {

struct Figure {
    const char* name;
    const char* shown; // with one decimal, as the screens show it
};

// The demo state's figures.
class DemoIst : public ::testing::TestWithParam<Figure> {};
class DemoZiel : public ::testing::TestWithParam<Figure> {};

void expectFigure(const ConditionResults& r, const Figure& f) {
    // The lookup must yield a value before it is dereferenced; ASSERT_TRUE stops this case for a
    // name it does not know.
    const auto value = conditionValue(r, QString::fromLatin1(f.name));
    ASSERT_TRUE(value) << f.name;
    EXPECT_EQ(formatOneDecimal(*value), QString::fromLatin1(f.shown)) << f.name;
}

TEST_P(DemoIst, Figure) {
    expectFigure(computeCondition(demoState().ist), GetParam());
}
TEST_P(DemoZiel, Figure) {
    expectFigure(computeCondition(demoState().ziel), GetParam());
}

// Traced from the demo inputs: 450 net minutes are 27000 s, and over a demand of 100 pieces that
// gives the 270 s takt. The steps sum to 109 s, which is 36.3 s per piece for 3 employees. Setup
// 13.5 min and disruption 58.5 min are 3 % and 13 % of 450, and productivity is 100/3 = 33.3.
INSTANTIATE_TEST_SUITE_P(
    Table, DemoIst,
    ::testing::Values(Figure{"mitarbeiterProTag", "3.0"}, Figure{"nettoArbeitszeitMin", "450.0"},
                      Figure{"nettoArbeitszeitSec", "27000.0"}, Figure{"kundentaktSec", "270.0"},
                      Figure{"geplZykluszeitSec", "270.0"}, Figure{"montageZeitGesamtSec", "109.0"},
                      Figure{"montageZeitProStueckSec", "36.3"}, Figure{"ruestzeitMin", "13.5"},
                      Figure{"stoerzeitMin", "58.5"}, Figure{"produktivitaet", "33.3"}, Figure{"swip", "0.4"},
                      Figure{"durchlaufzeitMin", "1.8"}, Figure{"kapazitaetAuslastungPct", "16.0"},
                      Figure{"oee", "71.7"}, Figure{"stoerungsanteilPct", "13.0"}),
    [](const auto& info) { return std::string(info.param.name); });

// On the target side a 225 s takt in 27000 s means 120 pieces, so 120/2 employees gives a
// productivity of 60.0, and 45 s of assembly over 2 employees gives 22.5 s. Setup 4.5 min and
// disruption 13.5 min are 1 % and 3 % of 450.
INSTANTIATE_TEST_SUITE_P(Table, DemoZiel,
                         ::testing::Values(Figure{"mitarbeiterProTag", "2.0"},
                                           Figure{"kundentaktSec", "225.0"},
                                           Figure{"montageZeitGesamtSec", "45.0"},
                                           Figure{"montageZeitProStueckSec", "22.5"},
                                           Figure{"ruestzeitMin", "4.5"}, Figure{"stoerzeitMin", "13.5"},
                                           Figure{"produktivitaet", "60.0"}, Figure{"swip", "0.2"},
                                           Figure{"durchlaufzeitMin", "0.8"},
                                           Figure{"kapazitaetAuslastungPct", "10.4"}, Figure{"oee", "90.8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One employee fewer saves 65000 a year, and the other savings add 5000 for 70000 in total. The
// remaining budget is 70000 − 4500 = 65500, and amortisation is 4500/70000·12 ≈ 0.77 months.
TEST(DemoInvestment, Figures) {
    const InvestmentResults r = computeInvestment(demoState());
    EXPECT_DOUBLE_EQ(r.gesamtInvestition, 4500);
    EXPECT_DOUBLE_EQ(r.personalkostenEinsparungProJahr, 65000);
    EXPECT_DOUBLE_EQ(r.gesamtEinsparungProJahr, 70000);
    EXPECT_NEAR(r.amortisationMonate, 0.8, 0.05);
    EXPECT_DOUBLE_EQ(r.gesamtBudget, 70000);
    EXPECT_DOUBLE_EQ(r.verbleibendesBudget, 65500);
}

TEST(DemoMoneyModel, Figures) {
    const MoneyModel m = moneyModel(demoState());
    EXPECT_DOUBLE_EQ(m.effectiveDays, 179);
    EXPECT_DOUBLE_EQ(m.netHoursPerDay, 7.5);
    // The hourly rate is 65000/(179 days · 7.5 h) = 65000/1342.5 ≈ 48.42. A 64 s gap saves
    // 64·100·65000/(3600·7.5) ≈ 15407.4 a year.
    EXPECT_NEAR(m.hourlyRate, 48.42, 0.005);
    EXPECT_NEAR(sickRateCost(demoState()), 2397, 0.5);
    EXPECT_NEAR(timeSavingsPerYear(64, demoState()), 15407, 0.5);
}

// Vacation and sick days cancel out while some working hours remain.
TEST(TimeSavings, DependsOnlyOnDemandSalaryAndHours) {
    for (double vacation : {0.0, 30.0, 100.0}) {
        for (double sick : {0.0, 5.0, 40.0}) {
            CalcState s = demoState();
            s.urlaubstageProJahr = vacation;
            s.krankenstandPct = sick;
            // Effective days enter both the hourly rate and the number of working days, so they
            // cancel, and every combination gives 10·100·65000/(3600·7.5) ≈ 2407.4.
            EXPECT_NEAR(timeSavingsPerYear(10, s), 10 * 100 * 65000 / (3600 * 7.5), 1e-6)
                << vacation << " " << sick;
        }
    }
}

TEST(TimeSavings, NothingWithoutWorkingHours) {
    CalcState s = demoState();
    // 220 vacation days leave no effective day, and 480 minutes of breaks leave no net hours; both
    // results become 0 instead of dividing by zero.
    s.urlaubstageProJahr = 220; // no effective day left
    EXPECT_EQ(timeSavingsPerYear(64, s), 0);
    EXPECT_EQ(sickRateCost(s), 0);
    s = demoState();
    s.ist.pausenMin = 480;
    EXPECT_EQ(timeSavingsPerYear(64, s), 0);
}

// The example of the linked recording: 450 min net, 100 pieces, 0 % sick.
TEST(TimeSavings, TenSecondsGap) {
    CalcState s = demoState();
    s.krankenstandPct = 0;
    // 10·100·65000/(3600·7.5) = 2407.4, the same as the formula in
    // DependsOnlyOnDemandSalaryAndHours.
    EXPECT_NEAR(timeSavingsPerYear(10, s), 2407, 0.5);
}

struct EdgeCase {
    const char* name;
    std::function<void(ConditionInputs&)> change;
    std::function<void(const ConditionResults&)> check;
};

class ConditionEdges : public ::testing::TestWithParam<EdgeCase> {};

// Each case starts from the demo's current inputs, applies one change and checks only the figures
// that change reaches.
TEST_P(ConditionEdges, Hold) {
    ConditionInputs in = demoState().ist;
    GetParam().change(in);
    GetParam().check(computeCondition(in));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionEdges,
    ::testing::Values(
        EdgeCase{"noDemand", [](ConditionInputs& in) { in.bedarfProTag = 0; },
                 [](const ConditionResults& r) {
                     // With no demand, the takt and everything divided by it become 0 rather than
                     // infinite.
                     EXPECT_EQ(r.kundentaktSec, 0);
                     EXPECT_EQ(r.geplZykluszeitSec, 0);
                     EXPECT_EQ(r.swip, 0);
                     EXPECT_EQ(r.kapazitaetAuslastungPct, 0);
                 }},
        EdgeCase{"noEmployees", [](ConditionInputs& in) { in.mitarbeiterProSchicht = 0; },
                 [](const ConditionResults& r) {
                     // With no employees the per-piece time is the whole 109 s, so the division is
                     // skipped, and productivity and utilisation drop to 0.
                     EXPECT_EQ(r.montageZeitProStueckSec, 109);
                     EXPECT_EQ(r.produktivitaet, 0);
                     EXPECT_EQ(r.kapazitaetAuslastungPct, 0);
                 }},
        EdgeCase{"noAvailability",
                 [](ConditionInputs& in) {
                     in.ruestanteilPct = 60;
                     in.stoerungsanteilPct = 50;
                 },
                 [](const ConditionResults& r) {
                     // 60 % setup plus 50 % disruption leave no availability, so OEE and
                     // utilisation stay at 0 instead of going negative.
                     EXPECT_EQ(r.oee, 0);
                     EXPECT_EQ(r.kapazitaetAuslastungPct, 0);
                 }},
        EdgeCase{"nwzzAboveAssemblyCountsAsFullPerformance", [](ConditionInputs& in) { in.nwzzSec = 500; },
                 [](const ConditionResults& r) { EXPECT_NEAR(r.oee, 0.84 * 0.98 * 100, 1e-9); }},
        EdgeCase{"noAssemblyTimeNoPerformance",
                 [](ConditionInputs& in) {
                     in.montageSchritte = {0, 0};
                 },
                 [](const ConditionResults& r) {
                     EXPECT_EQ(r.oee, 0);
                     EXPECT_EQ(r.montageZeitGesamtSec, 0);
                 }},
        EdgeCase{"negativeStepCountsAsZero",
                 [](ConditionInputs& in) {
                     // A negative step adds nothing, giving 20 + 0 + 10 = 30.
                     in.montageSchritte = {20, -15, 10};
                 },
                 [](const ConditionResults& r) { EXPECT_EQ(r.montageZeitGesamtSec, 30); }},
        EdgeCase{"disruptionShareClamped", [](ConditionInputs& in) { in.stoerungsanteilPct = 120; },
                 [](const ConditionResults& r) {
                     // The share is clamped to 100, so disruption takes all 450 net minutes and
                     // nothing is left for OEE.
                     EXPECT_EQ(r.stoerungsanteilPct, 100);
                     EXPECT_EQ(r.stoerzeitMin, 450);
                     EXPECT_EQ(r.oee, 0);
                 }},
        // The setup share is not capped: 150 % gives one and a half net times.
        EdgeCase{"setupShareNotCapped", [](ConditionInputs& in) { in.ruestanteilPct = 150; },
                 [](const ConditionResults& r) { EXPECT_EQ(r.ruestzeitMin, 675); }},
        EdgeCase{"breaksLongerThanShift", [](ConditionInputs& in) { in.pausenMin = 600; },
                 [](const ConditionResults& r) {
                     // Net time bottoms out at 0, and the takt that divides it by demand follows.
                     EXPECT_EQ(r.nettoArbeitszeitMin, 0);
                     EXPECT_EQ(r.kundentaktSec, 0);
                 }},
        // Net time is per day: more shifts add employees, not time.
        EdgeCase{"shiftsMultiplyEmployeesOnly", [](ConditionInputs& in) { in.schichtenProTag = 2; },
                 [](const ConditionResults& r) {
                     // Three employees per shift times 2 shifts gives 6, while the net time stays
                     // at 450 minutes.
                     EXPECT_EQ(r.mitarbeiterProTag, 6);
                     EXPECT_EQ(r.nettoArbeitszeitMin, 450);
                 }},
        EdgeCase{"utilisationNotCapped", [](ConditionInputs& in) { in.bedarfProTag = 1000; },
                 [](const ConditionResults& r) { EXPECT_NEAR(r.kapazitaetAuslastungPct, 160.2, 0.05); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct AmortisationCase {
    const char* name;
    double additionalSavings;
    std::vector<double> amounts;
    double expected;
};

class Amortisation : public ::testing::TestWithParam<AmortisationCase> {};

TEST_P(Amortisation, Months) {
    CalcState s = demoState();
    s.ziel.mitarbeiterProSchicht = 3; // no personnel saving
    s.weitereEinsparungenProJahr = GetParam().additionalSavings;
    s.investments.clear();
    for (double a : GetParam().amounts)
        s.investments.push_back({QStringLiteral("x"), a, Json::object()});
    const double months = computeInvestment(s).amortisationMonate;
    // An infinite expectation must be positive infinity, and any finite one must match exactly.
    if (std::isinf(GetParam().expected))
        EXPECT_TRUE(std::isinf(months) && months > 0);
    else
        EXPECT_DOUBLE_EQ(months, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Amortisation,
    ::testing::Values(
        AmortisationCase{"noSavingWithInvestment", 0, {4500}, std::numeric_limits<double>::infinity()},
        AmortisationCase{"noSavingNoInvestment", 0, {}, 0},
        AmortisationCase{"negativeSavingNoInvestment", -100, {}, 0},
        AmortisationCase{"negativeAmountsLowerTheTotal", 12000, {5000, -2000}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Investment, MoreTargetEmployeesSaveNothing) {
    CalcState s = demoState();
    s.ziel.mitarbeiterProSchicht = 5;
    const InvestmentResults r = computeInvestment(s);
    // More target employees than the current 3 gives a personnel saving of 0 rather than a
    // negative one, leaving only the 5000 of other savings.
    EXPECT_EQ(r.personalkostenEinsparungProJahr, 0);
    EXPECT_EQ(r.gesamtEinsparungProJahr, 5000);
}

TEST(AddTimeSavings, RecomputesFromNewTotal) {
    CalcState s = demoState();
    const InvestmentResults base = computeInvestment(s);
    const InvestmentResults r = addTimeSavings(base, 10000, s);
    // 70000 + 10000 = 80000, and amortisation, budget and remaining budget are recomputed from the
    // new total, while the investment and the personnel saving are carried over unchanged.
    EXPECT_DOUBLE_EQ(r.gesamtEinsparungProJahr, 80000);
    EXPECT_DOUBLE_EQ(r.amortisationMonate, 4500.0 / 80000 * 12);
    EXPECT_DOUBLE_EQ(r.gesamtBudget, 80000);
    EXPECT_DOUBLE_EQ(r.verbleibendesBudget, 75500);
    EXPECT_EQ(r.gesamtInvestition, base.gesamtInvestition);
    EXPECT_EQ(r.personalkostenEinsparungProJahr, base.personalkostenEinsparungProJahr);
}

TEST(AddTimeSavings, NothingAddedUnlessAboveZero) {
    CalcState s = demoState();
    s.weitereEinsparungenProJahr = 0;
    s.ziel.mitarbeiterProSchicht = 3;
    const InvestmentResults base = computeInvestment(s); // infinite amortisation
    // Zero, negative and NaN additions return the input unchanged; 4500 saved against 4500
    // invested gives 12 months.
    for (double t : {0.0, -50.0, std::nan("")})
        EXPECT_EQ(addTimeSavings(base, t, s), base);
    // A saving turns the never-paying investment into a finite one.
    EXPECT_DOUBLE_EQ(addTimeSavings(base, 4500, s).amortisationMonate, 12);
}

TEST(ResultsJson, InfiniteAmortisationIsNull) {
    CalcState s = demoState();
    s.weitereEinsparungenProJahr = 0;
    s.ziel.mitarbeiterProSchicht = 3;
    const Json j = toJson(computeInvestment(s));
    // JSON has no infinity, so an infinite amortisation is written as null.
    EXPECT_TRUE(j["amortisationMonate"].is_null());
    EXPECT_EQ(j["gesamtInvestition"], 4500);
}

TEST(ResultsJson, MembersInFixedOrder) {
    const Json j = toJson(computeCondition(demoState().ist));
    std::vector<std::string> names;
    for (const auto& [name, value] : j.items())
        names.push_back(name);
    // The expected list follows the order of the calculation, not alphabetical order, so the Json
    // object has to keep its insertion order.
    const std::vector<std::string> expected = {
        "stoerungsanteilPct",   "mitarbeiterProTag",       "nettoArbeitszeitMin",
        "nettoArbeitszeitSec",  "kundentaktSec",           "geplZykluszeitSec",
        "montageZeitGesamtSec", "montageZeitProStueckSec", "ruestzeitMin",
        "stoerzeitMin",         "produktivitaet",          "swip",
        "durchlaufzeitMin",     "kapazitaetAuslastungPct", "oee"};
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace taktora::calc
