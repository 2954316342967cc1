/*
 * Checks plural handling in two layers. PluralRules maps a language and a count to a CLDR plural
 * category name, and the Catalog uses that category to choose among the item key's forms in the
 * test folder. The category table covers languages with anywhere from a single category up to
 * zero, two, few and many forms. For example, Polish 22 is "few" but 12 is "many", Russian 21 is
 * "one", French 0 is "one", and Japanese and zh-TW only ever give "other".
 */
#include "i18n/catalog.h"
#include "i18n/catalog_text.h"

#include <gtest/gtest.h>

namespace {

using taktora::i18n::Catalog;
using taktora::i18n::PluralRules;

struct CategoryCase {
    const char* language;
    // A double, so that fractional counts can be tested; in Polish, 1.5 falls to "other".
    double count;
    const char* category;
};

// Prints language, count and expected category so that a failing row can be identified.
void PrintTo(const CategoryCase& c, std::ostream* os) {
    *os << c.language << " " << c.count << " -> " << c.category;
}

class PluralCategory : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(PluralCategory, FollowsCldr) {
    const CategoryCase& c = GetParam();
    // The streamed message repeats language and count, since the parameter index alone does not
    // say which row failed.
    EXPECT_EQ(PluralRules(QString::fromUtf8(c.language)).category(c.count), QString::fromUtf8(c.category))
        << c.language << " " << c.count;
}

INSTANTIATE_TEST_SUITE_P(Table, PluralCategory,
                         ::testing::Values(CategoryCase{"en", 0, "other"}, CategoryCase{"en", 1, "one"},
                                           CategoryCase{"en", 2, "other"}, CategoryCase{"de", 1, "one"},
                                           CategoryCase{"de", 2, "other"}, CategoryCase{"de", 0, "other"},
                                           CategoryCase{"pl", 1, "one"}, CategoryCase{"pl", 2, "few"},
                                           CategoryCase{"pl", 5, "many"}, CategoryCase{"pl", 12, "many"},
                                           CategoryCase{"pl", 22, "few"}, CategoryCase{"pl", 1.5, "other"},
                                           CategoryCase{"ru", 1, "one"}, CategoryCase{"ru", 2, "few"},
                                           CategoryCase{"ru", 5, "many"}, CategoryCase{"ru", 11, "many"},
                                           CategoryCase{"ru", 21, "one"}, CategoryCase{"ar", 0, "zero"},
                                           CategoryCase{"ar", 1, "one"}, CategoryCase{"ar", 2, "two"},
                                           CategoryCase{"ar", 3, "few"}, CategoryCase{"ar", 11, "many"},
                                           CategoryCase{"ar", 100, "other"}, CategoryCase{"fr", 0, "one"},
                                           CategoryCase{"ja", 1, "other"}, CategoryCase{"zh-TW", 1, "other"},
                                           CategoryCase{"lv", 0, "zero"}, CategoryCase{"ga", 2, "two"}));

struct SuffixCase {
    const char* language;
    // Passed to the catalog as an integer QVariant under the count placeholder.
    int count;
    const char* expected;
};

void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.language << " " << c.count;
}

class PluralSuffix : public ::testing::TestWithParam<SuffixCase> {
protected:
    Catalog catalog{QStringLiteral(TAKTORA_I18N_TEST_DIR)};
};

TEST_P(PluralSuffix, SelectsTheCatalogText) {
    const SuffixCase& c = GetParam();
    catalog.setLanguage(QString::fromUtf8(c.language));
    // The count value both picks the plural form and is inserted into the text, as in "22
    // pozycje".
    EXPECT_EQ(catalog.t(QStringLiteral("item"), {{QStringLiteral("count"), c.count}}),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, PluralSuffix,
                         ::testing::Values(SuffixCase{"en", 1, "1 item"}, SuffixCase{"en", 2, "2 items"},
                                           SuffixCase{"en", 0, "0 items"}, SuffixCase{"de", 1, "1 Eintrag"},
                                           SuffixCase{"de", 2, "2 Einträge"},
                                           SuffixCase{"pl", 1, "1 pozycja"}, SuffixCase{"pl", 2, "2 pozycje"},
                                           SuffixCase{"pl", 5, "5 pozycji"},
                                           SuffixCase{"pl", 22, "22 pozycje"},
                                           SuffixCase{"ru", 1, "1 запись"}, SuffixCase{"ru", 2, "2 записи"},
                                           SuffixCase{"ru", 5, "5 записей"},
                                           SuffixCase{"ru", 21, "21 запись"}));

} // namespace
