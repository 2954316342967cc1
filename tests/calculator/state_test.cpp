/*
 * Pins the JSON form of CalcState and the rules for reading it back. toJson writes members in a
 * fixed stored order, and isDemoState compares a whole state with demoState by value.
 * mergeStoredState lays a stored JSON value over a default state member by member, keeping
 * defaults where a member is missing or has the wrong type and carrying unknown members into the
 * next write.
 */
#include "calculator/calc_state.h"

#include <functional>
#include <gtest/gtest.h>

namespace taktora::calc {
namespace {

// Lists the names in the object's own iteration order; the expected orders below are not
// alphabetical, so the tests rely on Json keeping the written order.
std::vector<std::string> memberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

TEST(CalcStateJson, MembersInStoredOrder) {
    const Json j = toJson(demoState());
    // The demo state has no link, so no linkedSessionId member is written, and no step unit list
    // appears inside the sides either.
    EXPECT_EQ(memberNames(j),
              (std::vector<std::string>{"ist", "ziel", "zielDatum", "zielBeschreibung", "zielKennzahlen",
                                        "personalkostenProJahr", "urlaubstageProJahr", "krankenstandPct",
                                        "weitereEinsparungenProJahr", "erwarteteAmortisationMonate",
                                        "investments"}));
    EXPECT_EQ(
        memberNames(j["ist"]),
        (std::vector<std::string>{"mitarbeiterProSchicht", "schichtenProTag", "arbeitstageProJahr",
                                  "bedarfProTag", "bruttoArbeitszeitMin", "pausenMin", "stoerungsanteilPct",
                                  "ruestanteilPct", "ausschussquotePct", "montageSchritte", "nwzzSec"}));
    // Each target KPI entry is written as key, value and locked, without a link member when none
    // is set.
    EXPECT_EQ(j["zielKennzahlen"][0].dump(), R"({"key":"nwzz","value":0,"locked":false})");
    EXPECT_EQ(j["investments"].dump(),
              R"([{"name":"Vorrichtungen","betrag":2500},{"name":"Werkzeuge","betrag":1200},)"
              R"({"name":"Schulung","betrag":800}])");
}

TEST(CalcStateJson, DefaultTargetKpisInOrder) {
    std::vector<QString> keys;
    for (const auto& e : demoState().zielKennzahlen) {
        keys.push_back(e.key);
        EXPECT_EQ(e.value, 0);
        EXPECT_FALSE(e.locked);
    }
    EXPECT_EQ(keys, (std::vector<QString>{"nwzz", "avgCycleTime", "minCycleTime", "maxCycleTime",
                                          "totalAssemblyTime", "avgStepTime", "cycleCount", "stepCount"}));
}

TEST(EmptyState, ZerosWithFiveStepsAndDefaultKpis) {
    const CalcState& e = emptyState();
    EXPECT_EQ(e.ist.montageSchritte, std::vector<double>(5, 0.0));
    EXPECT_EQ(e.ziel.montageSchritte, std::vector<double>(5, 0.0));
    EXPECT_EQ(e.ist.bedarfProTag, 0);
    EXPECT_EQ(e.personalkostenProJahr, 0);
    EXPECT_EQ(e.erwarteteAmortisationMonate, 0);
    EXPECT_TRUE(e.investments.empty());
    EXPECT_EQ(e.zielKennzahlen, defaultTargetKpis());
    EXPECT_FALSE(e.linkedSessionId);
    // Zero values differ from the demo's, so the empty state is not the demo even with the default
    // KPIs.
    EXPECT_FALSE(isDemoState(e));
}

struct DemoCase {
    const char* name;
    std::function<void(CalcState&)> change;
    bool demo;
};

class IsDemo : public ::testing::TestWithParam<DemoCase> {};

TEST_P(IsDemo, ComparesTheWholeState) {
    CalcState s = demoState();
    GetParam().change(s);
    // Each case changes one aspect; any difference in values, units, extra members, locks or
    // investment order makes the state no longer the demo.
    EXPECT_EQ(isDemoState(s), GetParam().demo);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IsDemo,
    ::testing::Values(
        DemoCase{"unchanged", [](CalcState&) {}, true},
        DemoCase{"oneValue", [](CalcState& s) { s.ziel.bedarfProTag = 121; }, false},
        DemoCase{"link", [](CalcState& s) { s.linkedSessionId = 4; }, false},
        DemoCase{"stepUnits",
                 [](CalcState& s) { s.ist.montageSchritteUnits = std::vector<QString>(5, "sec"); }, false},
        DemoCase{"extraMember", [](CalcState& s) { s.extra["note"] = "x"; }, false},
        DemoCase{"lockedKpi", [](CalcState& s) { s.zielKennzahlen[2].locked = true; }, false},
        DemoCase{"investmentOrder", [](CalcState& s) { std::swap(s.investments[0], s.investments[1]); },
                 false},
        DemoCase{"sameValuesAgain",
                 [](CalcState& s) {
                     // Assigning 7 and then 100 restores the demo's value, so the comparison is by
                     // value and keeps no record of edits.
                     s.ist.bedarfProTag = 7;
                     s.ist.bedarfProTag = 100;
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MergeCase {
    const char* name;
    const char* stored;
    std::function<void(const CalcState&)> check;
};

class MergeStored : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeStored, CompletesWithDefaults) {
    // Each stored text is parsed and merged over the demo state, then checked by its own lambda.
    GetParam().check(mergeStoredState(Json::parse(GetParam().stored), demoState()));
}

// A side merges field by field, so one stored ist field leaves the rest of ist at the defaults. A
// non-list investments or zielKennzahlen member falls back to the defaults, but an empty list
// stays empty, and a stored value that is not an object gives the defaults unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, MergeStored,
    ::testing::Values(
        MergeCase{"missingZiel", R"({"ist":{"bedarfProTag":80}})",
                  [](const CalcState& s) {
                      EXPECT_EQ(s.ziel, demoState().ziel);
                      EXPECT_EQ(s.ist.bedarfProTag, 80);
                      EXPECT_EQ(s.ist.nwzzSec, 95); // the rest of the side from the defaults
                  }},
        MergeCase{"investmentsNotAList", R"({"investments":{"name":"x"}})",
                  [](const CalcState& s) { EXPECT_EQ(s.investments, demoState().investments); }},
        MergeCase{"emptyInvestmentsStayEmpty", R"({"investments":[]})",
                  [](const CalcState& s) { EXPECT_TRUE(s.investments.empty()); }},
        MergeCase{"targetKpisNotAList", R"({"zielKennzahlen":"none"})",
                  [](const CalcState& s) { EXPECT_EQ(s.zielKennzahlen, defaultTargetKpis()); }},
        MergeCase{"stepsNotAList", R"({"ist":{"montageSchritte":12},"ziel":{"montageSchritte":[1,2]}})",
                  [](const CalcState& s) {
                      // A number where a step list belongs keeps the default list, while the other
                      // side's list is taken as stored.
                      EXPECT_EQ(s.ist.montageSchritte, demoState().ist.montageSchritte);
                      EXPECT_EQ(s.ziel.montageSchritte, (std::vector<double>{1, 2}));
                  }},
        MergeCase{"wrongTypesKeepDefaults",
                  R"({"personalkostenProJahr":"viel","krankenstandPct":null,"zielDatum":5})",
                  [](const CalcState& s) {
                      // Wrong types keep the demo's values: 65000, 5 and an empty date.
                      EXPECT_EQ(s.personalkostenProJahr, 65000);
                      EXPECT_EQ(s.krankenstandPct, 5);
                      EXPECT_EQ(s.zielDatum, QString());
                  }},
        MergeCase{"outOfRangeKept", R"({"ist":{"stoerungsanteilPct":120,"mitarbeiterProSchicht":-2}})",
                  [](const CalcState& s) {
                      // Loading does not clamp: 120 % and −2 workers are kept as stored.
                      EXPECT_EQ(s.ist.stoerungsanteilPct, 120);
                      EXPECT_EQ(s.ist.mitarbeiterProSchicht, -2);
                  }},
        MergeCase{
            "linkAndEntryLinks",
            R"({"linkedSessionId":7,"zielKennzahlen":[{"key":"nwzz","value":40,"locked":true,"linkedSessionId":3}]})",
            [](const CalcState& s) {
                EXPECT_EQ(s.linkedSessionId, 7);
                ASSERT_EQ(s.zielKennzahlen.size(), 1u);
                // The single stored entry replaces all eight defaults, with its own lock and link.
                EXPECT_EQ(s.zielKennzahlen[0].value, 40);
                EXPECT_TRUE(s.zielKennzahlen[0].locked);
                EXPECT_EQ(s.zielKennzahlen[0].linkedSessionId, 3);
            }},
        MergeCase{"notAnObject", R"([1,2,3])", [](const CalcState& s) { EXPECT_EQ(s, demoState()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Members the program does not know survive a round trip in their place and
// keep the state from counting as the demo.
TEST(MergeStoredState, UnknownMembersCarriedOver) {
    // farbe sits inside ist and version at the top level; both are unknown to CalcState.
    const Json stored = Json::parse(R"({"ist":{"nwzzSec":95,"farbe":"rot"},"version":2})");
    const CalcState s = mergeStoredState(stored, demoState());
    const Json written = toJson(s);
    EXPECT_EQ(written["ist"]["farbe"], "rot");
    EXPECT_EQ(written["version"], 2);
    // The unknown top-level member is written after all known ones.
    EXPECT_EQ(memberNames(written).back(), "version");
    EXPECT_FALSE(isDemoState(s));
}

TEST(MergeStoredState, WrittenStateReadsBackTheSame) {
    CalcState s = demoState();
    s.ist.montageSchritte = {1.5, 2, 12};
    s.ist.montageSchritteUnits = std::vector<QString>{"sec", "min", "h"};
    s.zielDatum = QStringLiteral("2026-12-14");
    s.zielBeschreibung = QStringLiteral("Montage ≤ 45 s <b>");
    s.zielKennzahlen[0].linkedSessionId = 12;
    s.linkedSessionId = 9;
    s.investments.push_back({QStringLiteral("Rückbau"), -300.25, Json::object()});
    // The state goes through dump and parse, so units, non-ASCII text, markup in the description,
    // a KPI link and a negative fractional amount all survive text form; the description markup is
    // not stripped at this level.
    EXPECT_EQ(mergeStoredState(Json::parse(toJson(s).dump()), demoState()), s);
    // The demo state written and read back still counts as the demo.
    EXPECT_TRUE(isDemoState(mergeStoredState(Json::parse(toJson(demoState()).dump()), demoState())));
}

} // namespace
} // namespace taktora::calc
