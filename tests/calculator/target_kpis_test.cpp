#include "calc_fixture.h"
#include "calculator/calc_state_holder.h"
#include "calculator/target_kpis.h"

namespace taktora::calc {
namespace {

std::vector<KpiInfo> germanCatalogue() {
    return kpiCatalogue([](const QString& key) { return key; });
}

CalcState lockedFirst() {
    CalcState s = emptyState();
    s.zielKennzahlen[0].value = 40;
    s.zielKennzahlen[0].locked = true;
    return s;
}

TEST(TargetKpiEdits, LockedEntryRefusesEverythingButUnlock) {
    const CalcState s = lockedFirst();
    EXPECT_EQ(setTargetKpiValue(s, 0, QStringLiteral("12")), s);
    EXPECT_EQ(setTargetKpiKey(s, 0, QStringLiteral("oee")), s);
    EXPECT_EQ(removeTargetKpi(s, 0), s);
    const CalcState unlocked = toggleTargetKpiLock(s, 0);
    EXPECT_FALSE(unlocked.zielKennzahlen[0].locked);
    EXPECT_EQ(removeTargetKpi(unlocked, 0).zielKennzahlen.size(), 7u);
}

TEST(TargetKpiEdits, TypingStoresNumberAndDropsOwnLink) {
    CalcState s = emptyState();
    s.zielKennzahlen[1].linkedSessionId = 4;
    const CalcState typed = setTargetKpiValue(s, 1, QStringLiteral("12,5"));
    EXPECT_EQ(typed.zielKennzahlen[1].value, 12.5);
    EXPECT_FALSE(typed.zielKennzahlen[1].linkedSessionId);
    EXPECT_EQ(setTargetKpiValue(typed, 1, QStringLiteral("viel")).zielKennzahlen[1].value, 0);
    EXPECT_EQ(setTargetKpiValue(typed, 1, QString()).zielKennzahlen[1].value, 0);
}

TEST(TargetKpiEdits, KeyChangeKeepsValueAndRefusesUsedKeys) {
    CalcState s = emptyState();
    s.zielKennzahlen[0].value = 33;
    const CalcState rekeyed = setTargetKpiKey(s, 0, QStringLiteral("oee"));
    EXPECT_EQ(rekeyed.zielKennzahlen[0].key, QStringLiteral("oee"));
    EXPECT_EQ(rekeyed.zielKennzahlen[0].value, 33);
    EXPECT_EQ(setTargetKpiKey(s, 0, QStringLiteral("stepCount")), s); // used by entry 7
    EXPECT_EQ(setTargetKpiKey(s, 0, QStringLiteral("erfunden")), s);
    EXPECT_EQ(setTargetKpiKey(s, 12, QStringLiteral("oee")), s);
}

TEST(TargetKpiRows, OptionsValuesAndLabels) {
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    CalcState s = emptyState();
    s.zielKennzahlen[1].value = 12.5;
    const auto rows = targetKpiRows(s, germanCatalogue(), {}, nullptr);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].valueText, QString()); // 0 shows as empty
    EXPECT_EQ(rows[1].valueText, QStringLiteral("12.5"));
    EXPECT_EQ(rows[1].label, QStringLiteral("Ø Zykluszeit"));
    EXPECT_EQ(rows[1].unit, QStringLiteral("Sek"));
    EXPECT_EQ(rows[1].removeLabel, QStringLiteral("Remove Ø Zykluszeit"));
    EXPECT_EQ(rows[1].lockLabel, QStringLiteral("Lock"));
    ASSERT_EQ(rows[1].options.size(), 21u);
    EXPECT_FALSE(rows[1].options[0].enabled); // nwzz: entry 0
    EXPECT_TRUE(rows[1].options[1].enabled);  // its own key
    EXPECT_TRUE(rows[1].options[8].enabled);  // kundentaktSec: free
}

TEST(TargetKpiRows, LiveValueWinsOverStored) {
    CalcState s = emptyState();
    s.zielKennzahlen[0].value = 50;
    const auto rows = targetKpiRows(s, germanCatalogue(), {std::optional<double>(34.5)}, nullptr);
    EXPECT_EQ(rows[0].valueText, QStringLiteral("34.5"));
    EXPECT_TRUE(rows[0].live);
    EXPECT_FALSE(rows[1].live);
}

TEST(TargetKpiAdd, OffersMissingKeysUntilAllAreListed) {
    CalcState s = emptyState();
    TargetKpiAddRow add = targetKpiAddRow(s, germanCatalogue());
    ASSERT_TRUE(add.visible);
    ASSERT_EQ(add.options.size(), 13u);
    EXPECT_EQ(add.preselected, QStringLiteral("kundentaktSec"));
    EXPECT_EQ(add.options[0].text, QStringLiteral("Kundentakt (Sek)"));
    EXPECT_EQ(add.options[4].text, QStringLiteral("SWIP (–)"));

    for (const auto& def : kpiDefinitions())
        s = addTargetKpi(s, QString::fromLatin1(def.key));
    EXPECT_EQ(s.zielKennzahlen.size(), 21u);
    EXPECT_EQ(s.zielKennzahlen.back().key, QStringLiteral("oee"));
    EXPECT_EQ(s.zielKennzahlen.back().value, 0);
    EXPECT_FALSE(s.zielKennzahlen.back().locked);
    add = targetKpiAddRow(s, germanCatalogue());
    EXPECT_FALSE(add.visible);
    EXPECT_TRUE(add.options.empty());
}

using TargetKpiHolder = test::CalcFixture;

// A change to the target KPI list is a typed edit: from the demo it starts from zeros.
TEST_F(TargetKpiHolder, FirstListEditFromDemoStartsFromEmpty) {
    CalcStateHolder holder(db(), prefs());
    holder.editState([](const CalcState& s) { return setTargetKpiValue(s, 0, QStringLiteral("30")); });
    EXPECT_EQ(holder.state().zielKennzahlen[0].value, 30);
    EXPECT_EQ(holder.state().ist, emptyState().ist);
    EXPECT_EQ(holder.state().investments.size(), 0u);
}

TEST(LiveTargetNwzz, FirstUnlockedLinkedEntryAboveZero) {
    CalcState s = emptyState();
    s.zielKennzahlen[0].linkedSessionId = 1;
    EXPECT_EQ(liveTargetNwzz(s, {std::optional<double>(34)}), 34.0);
    EXPECT_FALSE(liveTargetNwzz(s, {std::optional<double>(0)}));
    s.zielKennzahlen[0].locked = true;
    EXPECT_FALSE(liveTargetNwzz(s, {std::optional<double>(34)}));
}

} // namespace
} // namespace taktora::calc
