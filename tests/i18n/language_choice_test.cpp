/*
 * Tests how the start language is chosen and kept. chooseStartLanguage maps an optional stored
 * code and the system's locale list to a listed code, languages() is the table of offered codes,
 * and Catalog::start and setLanguage with a Preferences object read and write that code. The table
 * rows trace the order: a stored listed code first, then each system locale in turn once POSIX
 * separators, charsets, scripts and regions are reduced, and en when nothing matches. The store
 * tests use a preferences file in a temporary folder, so each test starts empty.
 */
#include "i18n/catalog.h"
#include "store/preferences.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QTemporaryDir>

using taktora::Preferences;
using taktora::i18n::Catalog;
using taktora::i18n::chooseStartLanguage;
using taktora::i18n::languages;

namespace {

struct ChoiceCase {
    const char* name;
    std::optional<QString> stored;
    QStringList system;
    QString expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class StartLanguage : public ::testing::TestWithParam<ChoiceCase> {};

// Only the returned code is checked here; the function reads no preferences itself.
TEST_P(StartLanguage, PicksFirstListedCandidate) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseStartLanguage(c.stored, c.system), c.expected);
}

// Traced from the rows: zh-Hant, zh-Hant-TW and zh-HK map to zh-TW, while zh-CN and zh-Hans-SG map
// to zh. Letter case is ignored. A stored fr beats a system de-DE, but an unlisted stored xx is
// passed over. sw, nb and the C locale are unlisted, so they are skipped, leaving en.
INSTANTIATE_TEST_SUITE_P(
    Table, StartLanguage,
    ::testing::Values(
        ChoiceCase{
            "StoredWinsOverSystem", QStringLiteral("fr"), {QStringLiteral("de-DE")}, QStringLiteral("fr")},
        ChoiceCase{"StoredTraditionalChinese", QStringLiteral("zh-TW"), {}, QStringLiteral("zh-TW")},
        ChoiceCase{"UnknownStoredFallsToSystem",
                   QStringLiteral("xx"),
                   {QStringLiteral("it-IT")},
                   QStringLiteral("it")},
        ChoiceCase{"AustrianGerman",
                   std::nullopt,
                   {QStringLiteral("de-AT"), QStringLiteral("en-US")},
                   QStringLiteral("de")},
        ChoiceCase{"PosixForm", std::nullopt, {QStringLiteral("de_AT")}, QStringLiteral("de")},
        ChoiceCase{"PosixWithCharset", std::nullopt, {QStringLiteral("sv_SE.UTF-8")}, QStringLiteral("sv")},
        ChoiceCase{"TaiwanExact", std::nullopt, {QStringLiteral("zh-TW")}, QStringLiteral("zh-TW")},
        ChoiceCase{"TraditionalScript", std::nullopt, {QStringLiteral("zh-Hant")}, QStringLiteral("zh-TW")},
        ChoiceCase{
            "TraditionalScriptRegion", std::nullopt, {QStringLiteral("zh-Hant-TW")}, QStringLiteral("zh-TW")},
        ChoiceCase{"HongKong", std::nullopt, {QStringLiteral("zh-HK")}, QStringLiteral("zh-TW")},
        ChoiceCase{"MainlandChinese", std::nullopt, {QStringLiteral("zh-CN")}, QStringLiteral("zh")},
        ChoiceCase{"SimplifiedScript", std::nullopt, {QStringLiteral("zh-Hans-SG")}, QStringLiteral("zh")},
        ChoiceCase{"CaseInsensitive", std::nullopt, {QStringLiteral("ZH-tw")}, QStringLiteral("zh-TW")},
        ChoiceCase{"SkipsUnlistedThenMatches",
                   std::nullopt,
                   {QStringLiteral("sw-KE"), QStringLiteral("pt-BR")},
                   QStringLiteral("pt")},
        ChoiceCase{"UnlistedOnly",
                   std::nullopt,
                   {QStringLiteral("sw-KE"), QStringLiteral("nb-NO")},
                   QStringLiteral("en")},
        ChoiceCase{"PosixCLocale", std::nullopt, {QStringLiteral("C")}, QStringLiteral("en")},
        ChoiceCase{"Nothing", std::nullopt, {}, QStringLiteral("en")}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The table has 33 entries, with de first and zh-TW last. Removing duplicates must keep all 33,
// which shows no code is listed twice.
TEST(Languages, TableHas33UniqueCodesGermanFirst) {
    const auto& list = languages();
    ASSERT_EQ(list.size(), 33u);
    EXPECT_EQ(list.front().code, QStringLiteral("de"));
    EXPECT_EQ(list.back().code, QStringLiteral("zh-TW"));
    QStringList codes;
    for (const auto& lang : list)
        codes << lang.code;
    codes.removeDuplicates();
    EXPECT_EQ(codes.size(), 33);
}

class LanguageStore : public ::testing::Test {
protected:
    // The folder is removed together with the fixture, so every test starts with no stored
    // language.
    QTemporaryDir dir;
    std::unique_ptr<Preferences> prefs;
    // A fatal failure in SetUp skips the test body, so prefs is never used when the folder could
    // not be made.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
    }
};

// start keeps a stored listed code and writes the same code back.
TEST_F(LanguageStore, StartKeepsStoredLanguageAndWritesItBack) {
    prefs->setLanguage(QStringLiteral("sv"));
    Catalog catalog(QStringLiteral(TAKTORA_I18N_TEST_DIR));
    catalog.start(*prefs);
    EXPECT_EQ(catalog.language(), QStringLiteral("sv"));
    EXPECT_EQ(prefs->language(), QStringLiteral("sv"));
}

// An unlisted stored code is replaced by whatever the system locales yield. The test therefore
// checks only that the result is listed and stored, not which code it is.
TEST_F(LanguageStore, StartWithoutUsableEntryWritesTheChosenCode) {
    prefs->setLanguage(QStringLiteral("xx-YY"));
    Catalog catalog(QStringLiteral(TAKTORA_I18N_TEST_DIR));
    catalog.start(*prefs);
    const QString chosen = catalog.language();
    const auto& list = languages();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.code == chosen; }));
    EXPECT_EQ(prefs->language(), chosen);
}

// The second, identical setLanguage emits no languageChanged signal. The stored code lets a second
// Catalog started from the same prefs come up in Polish.
TEST_F(LanguageStore, ChangeStoresCodeAndSignalsOnlyOnChange) {
    Catalog catalog(QStringLiteral(TAKTORA_I18N_TEST_DIR));
    QStringList signalled;
    QObject::connect(&catalog, &Catalog::languageChanged, [&](const QString& code) { signalled << code; });

    catalog.setLanguage(QStringLiteral("pl"), prefs.get());
    catalog.setLanguage(QStringLiteral("pl"), prefs.get());
    EXPECT_EQ(signalled, QStringList{QStringLiteral("pl")});
    EXPECT_EQ(prefs->language(), QStringLiteral("pl"));

    // The next run starts where this one stopped.
    Catalog next(QStringLiteral(TAKTORA_I18N_TEST_DIR));
    next.start(*prefs);
    EXPECT_EQ(next.language(), QStringLiteral("pl"));
}

// A regional code is reduced to its listed base language both for the catalog and in the stored
// preference.
TEST_F(LanguageStore, RegionalCodeIsStoredAsItsListedLanguage) {
    Catalog catalog(QStringLiteral(TAKTORA_I18N_TEST_DIR));
    catalog.setLanguage(QStringLiteral("de-CH"), prefs.get());
    EXPECT_EQ(catalog.language(), QStringLiteral("de"));
    EXPECT_EQ(prefs->language(), QStringLiteral("de"));
}

} // namespace
