/*
 * Tests the text formatting helpers: durations whose unit is picked by size, one-decimal and plain
 * numbers, and German date forms. It also tests the KPI catalogue, whose labels and units come
 * from a lookup function and fall back to German texts and unit codes when the lookup returns the
 * key unchanged.
 */
#include "calculator/calc_format.h"
#include "calculator/kpi_catalogue.h"

#include <gtest/gtest.h>
#include <limits>
#include <QHash>

namespace taktora::calc {
namespace {

struct DurationCase {
    double seconds;
    const char* text;
};

class CalcDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(CalcDuration, Text) {
    EXPECT_EQ(formatCalcDuration(GetParam().seconds), QString::fromUtf8(GetParam().text))
        << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(Table, CalcDuration,
                         ::testing::Values(DurationCase{109, "109s"}, DurationCase{0, "0s"},
                                           DurationCase{44.5, "45s"}, DurationCase{119.4, "119s"},
                                           DurationCase{120, "2.0 Min"}, DurationCase{150, "2.5 Min"},
                                           DurationCase{7199, "120.0 Min"}, DurationCase{7200, "2.0 Std"},
                                           DurationCase{172799, "48.0 Std"}, DurationCase{172800, "2.0 Tage"},
                                           DurationCase{216000, "2.5 Tage"}));

TEST(OneDecimal, FixedPointAndInfinity) {
    EXPECT_EQ(formatOneDecimal(270), QStringLiteral("270.0"));
    EXPECT_EQ(formatOneDecimal(71.74), QStringLiteral("71.7"));
    // 0.05 rounds up to 0.1, and infinity shows as the ∞ sign instead of digits.
    EXPECT_EQ(formatOneDecimal(0.05), QStringLiteral("0.1"));
    EXPECT_EQ(formatOneDecimal(std::numeric_limits<double>::infinity()), QStringLiteral("∞"));
}

TEST(GermanDates, DateAndDateTime) {
    EXPECT_EQ(formatGermanDate(QStringLiteral("2026-12-14")), QStringLiteral("14.12.2026"));
    EXPECT_EQ(formatGermanDate(QStringLiteral("2026-03-05")), QStringLiteral("05.03.2026"));
    // Only the year-month-day form is rewritten; any other text comes back unchanged, and an empty
    // string stays empty.
    EXPECT_EQ(formatGermanDate(QStringLiteral("14/12/2026")), QStringLiteral("14/12/2026"));
    EXPECT_EQ(formatGermanDate(QString()), QString());
    const QDateTime when(QDate(2026, 12, 14), QTime(10, 15, 30));
    EXPECT_EQ(formatGermanDateTime(when), QStringLiteral("14.12.2026, 10:15:30"));
    // The overload taking epoch milliseconds must give the same text as the QDateTime it was made
    // from.
    EXPECT_EQ(formatGermanDateTime(when.toMSecsSinceEpoch()), QStringLiteral("14.12.2026, 10:15:30"));
}

TEST(PlainNumber, ShortestText) {
    EXPECT_EQ(formatPlainNumber(3), QStringLiteral("3"));
    EXPECT_EQ(formatPlainNumber(12.5), QStringLiteral("12.5"));
    // The digits that are kept are the shortest that read back as the same double, so 0.1 + 0.2
    // shows all seventeen significant digits.
    EXPECT_EQ(formatPlainNumber(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(formatPlainNumber(-4), QStringLiteral("-4"));
}

TEST(KpiCatalogue, TwentyOneKeysWithSources) {
    // The lookup returns empty text for every key; the count, the order and the source flags do
    // not depend on it.
    const auto catalogue = kpiCatalogue([](const QString&) { return QString(); });
    ASSERT_EQ(catalogue.size(), 21u);
    EXPECT_EQ(catalogue.front().key, QStringLiteral("nwzz"));
    EXPECT_EQ(catalogue.back().key, QStringLiteral("oee"));
    int measured = 0;
    for (const auto& k : catalogue)
        measured += k.source == KpiSource::Measured ? 1 : 0;
    EXPECT_EQ(measured, 8);
}

// A catalog that knows some keys: those texts win, the rest fall back to the
// German labels and unit codes; an empty unit stays empty.
TEST(KpiCatalogue, CatalogTextsWithGermanFallBack) {
    const QHash<QString, QString> english = {
        {"kpi.avgCycleTime", "Avg Cycle Time"}, {"kpi.unitSec", "sec"}, {"kpi.unitPcsPerEmp", "pcs/emp"}};
    // A missing key comes back as the key itself, as the catalog service does.
    const auto catalogue = kpiCatalogue([&](const QString& key) { return english.value(key, key); });
    auto find = [&](const char* key) {
        for (const auto& k : catalogue)
            if (k.key == QLatin1String(key))
                return k;
        return KpiInfo{};
    };
    EXPECT_EQ(find("avgCycleTime").label, QStringLiteral("Avg Cycle Time"));
    EXPECT_EQ(find("avgCycleTime").unit, QStringLiteral("sec"));
    EXPECT_EQ(find("montageZeitProStueckSec").label, QStringLiteral("Montagezeit/Stück"));
    EXPECT_EQ(find("produktivitaet").unit, QStringLiteral("pcs/emp"));
    EXPECT_EQ(find("durchlaufzeitMin").unit, QStringLiteral("Min"));
    EXPECT_EQ(find("kapazitaetAuslastungPct").unit, QStringLiteral("%"));
    // cycleCount has no unit, and it stays empty even though the lookup would echo any key back.
    EXPECT_EQ(find("cycleCount").unit, QString());
    EXPECT_EQ(find("cycleCount").label, QStringLiteral("Anzahl Zyklen"));
}

} // namespace
} // namespace taktora::calc
