/*
 * Checks the coaching preferences kept by Preferences in an INI file inside a temporary directory:
 * the domain, the custom metric definitions, the visible table columns and the column catalogue.
 * The fixture's restart() syncs and reopens the same file, so a value that reads back afterwards
 * was really written out. Stored values that cannot be read fall back to defaults or to an empty
 * list instead of failing. A last test checks the text form of metric values.
 */
#include "coaching/coaching_columns.h"
#include "coaching/coaching_metrics.h"
#include "store/preferences.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace taktora;
using namespace taktora::coaching;

class CoachingPrefs : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("prefs.ini"));
    // Declared after dir and file, so both are initialised before the Preferences object is built
    // from the path.
    std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>(file);
    // A new run of the program reads the same file afresh.
    void restart() {
        // Syncing before the old object is replaced lets the new one read what the old one wrote.
        prefs->sync();
        prefs = std::make_unique<Preferences>(file);
    }
};

TEST_F(CoachingPrefs, DomainReadsProductionUnlessAdministration) {
    EXPECT_EQ(readCoachingDomain(*prefs), CoachingDomain::Production);
    // Only the lower-case 'administration' that writeCoachingDomain stores reads as
    // Administration; this capitalised value still reads as Production.
    prefs->setValue(PrefKey::CoachingDomain, QStringLiteral("Administration"));
    EXPECT_EQ(readCoachingDomain(*prefs), CoachingDomain::Production);
    writeCoachingDomain(*prefs, CoachingDomain::Administration);
    EXPECT_EQ(prefs->value(PrefKey::CoachingDomain), QStringLiteral("administration"));
    // Metric labels are looked up under a key that includes the domain.
    EXPECT_EQ(kpiLabelKey(CoachingKpi::Oee, readCoachingDomain(*prefs)), "kpi.administration.oee");
}

TEST_F(CoachingPrefs, CustomMetricAddedTwiceIsDefinedOnce) {
    std::vector<CustomKpiDef> defs = readCustomKpiDefs(*prefs);
    EXPECT_TRUE(defs.empty());
    // addCustomKpiDef trims the name and unit and turns a blank unit into '-'. It refuses a blank
    // name or one already present after trimming, and cuts a name to 100 and a unit to 20
    // characters (120 and 30 here).
    EXPECT_TRUE(addCustomKpiDef(defs, QStringLiteral("  Quantity "), QStringLiteral("  ")));
    EXPECT_FALSE(addCustomKpiDef(defs, QStringLiteral("Quantity"), QStringLiteral("pcs")));
    EXPECT_FALSE(addCustomKpiDef(defs, QStringLiteral("   "), QStringLiteral("pcs")));
    EXPECT_TRUE(addCustomKpiDef(defs, QString(120, QLatin1Char('n')), QString(30, QLatin1Char('u'))));
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0], (CustomKpiDef{QStringLiteral("Quantity"), QStringLiteral("-")}));
    EXPECT_EQ(defs[1].name.size(), 100);
    EXPECT_EQ(defs[1].unit.size(), 20);
    writeCustomKpiDefs(*prefs, defs);
    restart();
    EXPECT_EQ(readCustomKpiDefs(*prefs), defs);

    // Stored text that is not valid JSON reads as an empty list.
    prefs->setValue(PrefKey::CustomKpiDefs, QStringLiteral("{kaputt"));
    EXPECT_TRUE(readCustomKpiDefs(*prefs).empty());
}

TEST_F(CoachingPrefs, ColumnChoiceSurvivesARestartAndFallsBackWhenUnreadable) {
    EXPECT_EQ(readVisibleColumns(*prefs), defaultVisibleColumns());
    EXPECT_EQ(defaultVisibleColumns(), (QStringList{"targetState", "currentState", "measurability",
                                                    "obstacles", "nextExperiment", "learnings"}));
    writeVisibleColumns(*prefs, {});
    restart();
    EXPECT_TRUE(readVisibleColumns(*prefs).isEmpty()) << "hiding every column is a choice too";
    writeVisibleColumns(*prefs, {QStringLiteral("oee"), QStringLiteral("custom:Menge")});
    restart();
    EXPECT_EQ(readVisibleColumns(*prefs), (QStringList{"oee", "custom:Menge"}));
    // Text that is not JSON, a JSON object, and an array of numbers all read back as the default
    // columns.
    for (const char* bad : {"not json", "{\"a\":1}", "[1,2]"}) {
        prefs->setValue(PrefKey::CoachingColumns, QString::fromLatin1(bad));
        EXPECT_EQ(readVisibleColumns(*prefs), defaultVisibleColumns()) << bad;
    }
}

TEST_F(CoachingPrefs, CatalogueOffersOnlyDefinedCustomColumns) {
    // With one definition the catalogue has 13 entries, and the custom column comes last as
    // 'custom:' plus the name.
    const auto catalogue = columnCatalogue({{QStringLiteral("Menge"), QStringLiteral("Stk")}});
    ASSERT_EQ(catalogue.size(), 13u);
    EXPECT_EQ(catalogue[5].id, "measurability");
    EXPECT_EQ(catalogue[6].id, "zykluszeitSec");
    EXPECT_EQ(catalogue[12].id, "custom:Menge");
    const QStringList visible{QStringLiteral("custom:Menge"), QStringLiteral("custom:Alt"),
                              QStringLiteral("oee"), QStringLiteral("targetState")};
    // visibleColumns follows catalogue order, not the saved order, and drops ids the catalogue
    // lacks, such as 'custom:Alt'.
    const auto shown = visibleColumns(catalogue, visible);
    ASSERT_EQ(shown.size(), 3u) << "a removed definition's column is not shown";
    EXPECT_EQ(shown[0].id, "targetState") << "catalogue order";
    EXPECT_EQ(shown[1].id, "oee");
    EXPECT_EQ(shown[2].id, "custom:Menge");
    EXPECT_EQ(visibleColumns(columnCatalogue({}), visible).size(), 2u);
}

TEST(KpiValueText, ShortestDecimalWithTheLanguagesMark) {
    // formatKpiValue writes the shortest decimal, with a comma when the flag is true and a point
    // otherwise. 0.1 + 0.2 prints as 0.3, and a million shows no exponent or grouping.
    EXPECT_EQ(formatKpiValue(0, false), "0");
    EXPECT_EQ(formatKpiValue(12.5, true), "12,5");
    EXPECT_EQ(formatKpiValue(1000000, false), "1000000");
    EXPECT_EQ(formatKpiValue(0.1 + 0.2, false), "0.3");
}
