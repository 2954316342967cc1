/*
 * Checks displayStepName. A stored name made of one of defaultStepWords, a single space and the
 * digits 0–9 is shown through the naming callback with its number, so a default name saved in any
 * listed language reads in the current one. Any other form is shown as stored: extra or edge
 * spaces, other letter case, a suffix, a sign, a fraction, an unlisted word or other digits.
 */
#include "recording/step_names.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

QString english(qint64 nr) {
    return QStringLiteral("Step %1").arg(nr);
}

QString german(qint64 nr) {
    return QStringLiteral("Schritt %1").arg(nr);
}

struct NameCase {
    const char* stored;
    const char* inEnglish;
};

class DisplayStepName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayStepName, DefaultNamesFollowTheLanguage) {
    const QString stored = QString::fromUtf8(GetParam().stored);
    EXPECT_EQ(displayStepName(stored, english), QString::fromUtf8(GetParam().inEnglish));
}

// The number is read as a value, so "Step 007" becomes "Step 7". An English stored name is
// rendered again through the callback as well.
INSTANTIATE_TEST_SUITE_P(Table, DisplayStepName,
                         ::testing::Values(NameCase{"Schritt 3", "Step 3"}, NameCase{"Krok 4", "Step 4"},
                                           NameCase{"Étape 2", "Step 2"}, NameCase{"Шаг 7", "Step 7"},
                                           NameCase{"Žingsnis 12", "Step 12"}, NameCase{"Βήμα 1", "Step 1"},
                                           NameCase{"Lépés 5", "Step 5"}, NameCase{"Step 007", "Step 7"},
                                           // shown as stored
                                           NameCase{"Schritt  3", "Schritt  3"},
                                           NameCase{"Schritt 3a", "Schritt 3a"},
                                           NameCase{"schritt 3", "schritt 3"}, NameCase{"Schritt", "Schritt"},
                                           NameCase{"Schritt ", "Schritt "}, NameCase{" Step 3", " Step 3"},
                                           NameCase{"Step 3 ", "Step 3 "}, NameCase{"My Step 3", "My Step 3"},
                                           NameCase{"Step -1", "Step -1"}, NameCase{"Step 3.5", "Step 3.5"},
                                           NameCase{"Etapa 2", "Etapa 2"}, NameCase{"Step ٣", "Step ٣"},
                                           NameCase{"", ""}));

TEST(DisplayStepName, GermanShowsTheGermanText) {
    EXPECT_EQ(displayStepName(QStringLiteral("Krok 4"), german), QStringLiteral("Schritt 4"));
    // With the german callback, every recognised name, English included, comes out in German.
    EXPECT_EQ(displayStepName(QStringLiteral("Step 3"), german), QStringLiteral("Schritt 3"));
}

TEST(DefaultStepWords, OnePerSupportedSpelling) {
    // Each of the 23 words, followed by a space and 9, must parse back to 9.
    EXPECT_EQ(defaultStepWords().size(), 23);
    for (const QString& word : defaultStepWords())
        EXPECT_EQ(defaultStepNumber(word + QStringLiteral(" 9")), 9) << word.toStdString();
}

} // namespace
} // namespace taktora
