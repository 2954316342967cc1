/*
 * Checks the translation catalog against a catalog folder named by TAKTORA_I18N_TEST_DIR. It
 * covers which languages load at once, how a key falls back from language to language, namespace
 * prefixes, placeholder filling, number formatting, context and plural selection, and swapping the
 * catalog root. The CatalogLookup fixture builds a fresh Catalog for every test, so a language set
 * in one test never carries into another. The table-driven suites pair a language, key and values
 * with the expected text. A text found nowhere comes back as the key path itself.
 */
#include "i18n/catalog.h"

#include <gtest/gtest.h>

namespace {

using taktora::i18n::Catalog;

// Converts UTF-8 literals so that non-Latin expected texts, such as the Chinese rows, compare
// equal to the QStrings the catalog returns.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

class CatalogLookup : public ::testing::Test {
protected:
    // Each test gets its own catalog rooted at the test folder, so setLanguage calls stay local to
    // that test.
    Catalog catalog{QStringLiteral(TAKTORA_I18N_TEST_DIR)};
};

// German and English are loaded on construction. Any other language loads only when selected, and
// then together with the languages in its fall-back chain: choosing zh-TW also loads zh, while an
// unrelated language like pl stays unloaded.
TEST_F(CatalogLookup, GermanAndEnglishAreLoadedAtOnceOthersOnFirstUse) {
    EXPECT_TRUE(catalog.isLoaded(s("de")));
    EXPECT_TRUE(catalog.isLoaded(s("en")));
    EXPECT_FALSE(catalog.isLoaded(s("zh")));
    EXPECT_FALSE(catalog.isLoaded(s("zh-TW")));

    catalog.setLanguage(s("zh-TW"));
    EXPECT_TRUE(catalog.isLoaded(s("zh-TW")));
    EXPECT_TRUE(catalog.isLoaded(s("zh"))); // its fall-back
    EXPECT_FALSE(catalog.isLoaded(s("pl")));
}

struct ChainCase {
    const char* name;
    const char* language;
    const char* key;
    const char* expected;
};

// Lets gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class FallbackChain : public CatalogLookup, public ::testing::WithParamInterface<ChainCase> {};

// The rows trace each chain: zh-TW tries zh-TW, then zh, then en, then returns the key. zh starts
// at zh and never reads zh-TW. pl and de each go straight to en, never to one another. fi, whose
// catalog is broken, and sv, which has no folder, still reach en.
TEST_P(FallbackChain, ResolvesThroughTheChain) {
    const ChainCase& c = GetParam();
    catalog.setLanguage(s(c.language));
    EXPECT_EQ(catalog.t(s(c.key)), s(c.expected));
}

// The last argument names each instance after ChainCase::name, so a failure reads as
// Table/FallbackChain.PolishFallsToEnglishNotGerman. In the rows, "card" is a group and returns
// its path. "faq.1.question" indexes an array, and "slides.0.title" indexes an object with
// numbered keys.
INSTANTIATE_TEST_SUITE_P(
    Table, FallbackChain,
    ::testing::Values(ChainCase{"TraditionalOwnText", "zh-TW", "shared", "繁體共享"},
                      ChainCase{"TraditionalFallsToSimplified", "zh-TW", "zhOnly", "只有简体"},
                      ChainCase{"TraditionalFallsToEnglish", "zh-TW", "zhMissing", "English for zh"},
                      ChainCase{"TraditionalMissingEverywhere", "zh-TW", "dashboard.noData",
                                "dashboard.noData"},
                      ChainCase{"SimplifiedSkipsTraditional", "zh", "greeting", "Hello"},
                      ChainCase{"PolishFallsToEnglishNotGerman", "pl", "greeting", "Hello"},
                      ChainCase{"GermanOwnText", "de", "greeting", "Hallo"},
                      ChainCase{"GermanFallsToEnglish", "de", "shared", "English shared"},
                      ChainCase{"EnglishMissing", "en", "dashboard.noData", "dashboard.noData"},
                      ChainCase{"GroupIsNotAText", "en", "card", "card"},
                      ChainCase{"ArrayList", "en", "faq.1.question", "Second question?"},
                      ChainCase{"NumberedObjectList", "en", "slides.0.title", "Slide one"},
                      ChainCase{"BrokenCatalogLeavesFallback", "fi", "greeting", "Hello"},
                      ChainCase{"LanguageWithoutFolder", "sv", "greeting", "Hello"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// A "ns:" prefix picks the namespace and wins over the third argument. Without a prefix, the third
// argument decides, and the default behaves like common, as the plain greeting and common:greeting
// give the same text.
TEST_F(CatalogLookup, NamespacePrefixOverridesDefault) {
    EXPECT_EQ(catalog.t(s("greeting")), s("Hello"));
    EXPECT_EQ(catalog.t(s("greeting"), {}, s("session")), s("Hello from the session catalog"));
    EXPECT_EQ(catalog.t(s("session:form.processRequired")), s("Process name is required"));
    EXPECT_EQ(catalog.t(s("session:greeting"), {}, s("common")), s("Hello from the session catalog"));
    EXPECT_EQ(catalog.t(s("common:greeting"), {}, s("session")), s("Hello"));
    // Missing: the path without its namespace.
    EXPECT_EQ(catalog.t(s("session:form.unknown")), s("form.unknown"));
    // A key of one namespace is not found from another.
    EXPECT_EQ(catalog.t(s("form.processRequired")), s("form.processRequired"));
    // An empty namespace string behaves like the default and finds the common greeting.
    EXPECT_EQ(catalog.t(s("greeting"), {}, QString()), s("Hello"));
}

// Values are inserted exactly as given, with spaces, tags and entities kept verbatim, and no HTML
// escaping is applied.
TEST_F(CatalogLookup, PlaceholdersAreFilledWithoutEscaping) {
    EXPECT_EQ(catalog.t(s("startup.dbOpenFailed"),
                        {{s("file"), s("/tmp/a b.sqlite")}, {s("error"), s("disk I/O")}}),
              s("The data file /tmp/a b.sqlite cannot be opened: disk I/O."));
    // Every occurrence of a placeholder is filled, and the non-string value 7 is converted to
    // text.
    EXPECT_EQ(catalog.t(s("repeat"), {{s("name"), s("Ana")}, {s("spaced"), 7}}),
              s("Ana and Ana again, 7 too"));
    EXPECT_EQ(catalog.t(s("markup"), {{s("who"), s("<b>&amp;</b>")}}), s("Hello <b>&amp;</b>"));
    // A placeholder whose value is not given stays as written.
    EXPECT_EQ(catalog.t(s("startup.dbOpenFailed"), {{s("file"), s("x")}}),
              s("The data file x cannot be opened: {{error}}."));
    // With no values at all, the placeholder text is returned untouched.
    EXPECT_EQ(catalog.t(s("markup")), s("Hello {{who}}"));
}

// Numbers carry no grouping separators and no trailing zeros. For example, 3.0 prints as 3,
// 1234567 stays unseparated, and -0.125 keeps its sign and every digit.
TEST_F(CatalogLookup, NumbersArePlain) {
    EXPECT_EQ(catalog.t(s("number"), {{s("v"), 3}}), s("Value 3"));
    EXPECT_EQ(catalog.t(s("number"), {{s("v"), 2.5}}), s("Value 2.5"));
    EXPECT_EQ(catalog.t(s("number"), {{s("v"), 3.0}}), s("Value 3"));
    EXPECT_EQ(catalog.t(s("number"), {{s("v"), 1234567}}), s("Value 1234567"));
    EXPECT_EQ(catalog.t(s("number"), {{s("v"), -0.125}}), s("Value -0.125"));
}

struct ContextCase {
    const char* name;
    const char* key;
    QVariantMap values;
    const char* context;
    const char* expected;
};

void PrintTo(const ContextCase& c, std::ostream* os) {
    *os << c.name;
}

class ContextAndPlural : public CatalogLookup, public ::testing::WithParamInterface<ContextCase> {};

// Every row uses namespace common. An empty context string means no context.
TEST_P(ContextAndPlural, PicksTheMostSpecificText) {
    const ContextCase& c = GetParam();
    EXPECT_EQ(catalog.t(s(c.key), c.values, s("common"), s(c.context)), s(c.expected));
}

// Shared count maps: in English, 1 selects the "one" form and 2 the "other" form.
const QVariantMap one{{QStringLiteral("count"), 1}};
const QVariantMap two{{QStringLiteral("count"), 2}};

// The rows trace the priority. A context form with a plural beats a context form without one,
// which in turn beats a plain plural; for order, the admin text without a plural beats the plain
// plural. A missing category falls to "other". A count given as text is still read, and 1.5 counts
// as "other". A key with no form at all returns its path.
INSTANTIATE_TEST_SUITE_P(
    Table, ContextAndPlural,
    ::testing::Values(
        ContextCase{"AdminVariantExists", "card.title", {}, "admin", "What is Throughput Time?"},
        ContextCase{"NoContextPlainText", "card.title", {}, "", "What is Takt Time?"},
        ContextCase{"AdminVariantMissing", "card.plainOnly", {}, "admin", "No admin wording"},
        ContextCase{"AdminPluralOne", "task", one, "admin", "1 case"},
        ContextCase{"AdminPluralOther", "task", two, "admin", "2 cases"},
        ContextCase{"ProductionPlural", "task", two, "", "2 parts"},
        ContextCase{"AdminWithoutPluralBeatsPlainPlural", "order", two, "admin", "orders in the office"},
        ContextCase{"PlainPluralWithoutAdmin", "item", one, "admin", "1 item"},
        ContextCase{"MissingCategoryFallsToOther", "onlyOther", one, "", "1 things"},
        ContextCase{"NoPluralFormsUsesBareKey", "noPlural", two, "", "plain 2"},
        ContextCase{"CountAsText", "item", QVariantMap{{QStringLiteral("count"), QStringLiteral("1")}}, "",
                    "1 item"},
        ContextCase{"FractionIsOther", "item", QVariantMap{{QStringLiteral("count"), 1.5}}, "", "1.5 items"},
        ContextCase{"MissingPluralKey", "nothing", two, "admin", "nothing"}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

// The current language is searched fully before any fall-back. Polish's plain plural therefore
// wins over English's admin form, and only keys that Polish lacks take English text with English
// plural rules, so count 1 gives "1 order".
TEST_F(CatalogLookup, OwnLanguageBeatsMoreSpecificFallback) {
    catalog.setLanguage(s("pl"));
    // Polish has the plain plural forms only; the English admin form is not used.
    EXPECT_EQ(catalog.t(s("task"), two, s("common"), s("admin")), s("2 części"));
    // Keys missing in Polish take the English text with English plural rules.
    EXPECT_EQ(catalog.t(s("order"), one), s("1 order"));
}

TEST_F(CatalogLookup, FallbackLanguageUsesItsOwnPluralRules) {
    // Chinese has only "other"; the English text it falls back to still says "1 item".
    catalog.setLanguage(s("zh-TW"));
    // The category comes from the language whose text is found. Count 1 is "other" in Chinese but
    // "one" for the English text, so the output is "1 item".
    EXPECT_EQ(catalog.t(s("item"), one), s("1 item"));
    EXPECT_EQ(catalog.t(s("item"), two), s("2 items"));
}

// Changing the root drops the loaded catalogs but keeps the language. With a missing folder every
// key returns its path, and restoring the root loads German again.
TEST_F(CatalogLookup, NewRootReplacesLoadedCatalogs) {
    catalog.setLanguage(s("de"));
    ASSERT_EQ(catalog.t(s("greeting")), s("Hallo"));
    catalog.setCatalogRoot(s("/nonexistent-catalogs"));
    EXPECT_EQ(catalog.language(), s("de"));
    EXPECT_EQ(catalog.t(s("greeting")), s("greeting"));
    catalog.setCatalogRoot(s(TAKTORA_I18N_TEST_DIR));
    EXPECT_EQ(catalog.t(s("greeting")), s("Hallo"));
}

} // namespace
