/*
 * Checks the catalogs built into the program rather than a test folder: a Catalog constructed
 * without a root reads the compiled-in resources. The first test samples German and English texts,
 * a plural, a help text with an admin context, and a namespace given both as a prefix and as the
 * third argument. The second test walks every listed language through the errorBoundary group,
 * with the keys read from the English resource file.
 */
#include "i18n/catalog.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using taktora::i18n::Catalog;
using taktora::i18n::languages;

TEST(ResourceCatalogs, GermanAndEnglishTextsAreCompiledIn) {
    // With no root given, texts come from the built-in resources.
    Catalog catalog;
    catalog.setLanguage(QStringLiteral("de"));
    EXPECT_EQ(catalog.t(QStringLiteral("nav.sessions")), QStringLiteral("Aufnahmen"));
    EXPECT_EQ(catalog.t(QStringLiteral("import.success"), {{QStringLiteral("count"), 1}}),
              QStringLiteral("1 Aufnahme importiert"));
    EXPECT_EQ(catalog.t(QStringLiteral("help:pages.calculator.cards.1.title"), {}, QStringLiteral("common"),
                        QStringLiteral("admin")),
              QString::fromUtf8("Was ist die Durchlaufzeit?"));

    catalog.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(catalog.t(QStringLiteral("nav.sessions")), QStringLiteral("Recordings"));
    EXPECT_EQ(catalog.t(QStringLiteral("import.success"), {{QStringLiteral("count"), 2}}),
              QStringLiteral("2 recordings imported"));
    EXPECT_EQ(catalog.t(QStringLiteral("pages.calculator.cards.1.title"), {}, QStringLiteral("help")),
              QStringLiteral("What is Takt Time?"));
}

// Every language's own catalog is in the program: each English common key
// resolves to a text of that language, not to the path and (apart from words
// that are the same in both) not to the English fall-back.
TEST(ResourceCatalogs, EveryLanguageTranslatesTheShell) {
    QFile file(QStringLiteral(":/locales/en/common.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The keys are taken from the English file, so every language is checked against the same set.
    const QJsonObject group =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("errorBoundary")).toObject();
    ASSERT_FALSE(group.isEmpty());

    Catalog english;
    for (const auto& lang : languages()) {
        Catalog catalog;
        catalog.setLanguage(lang.code);
        // Fails if a listed code is not accepted exactly as written.
        ASSERT_EQ(catalog.language(), lang.code);
        int differs = 0;
        for (auto it = group.begin(); it != group.end(); ++it) {
            const QString key = QStringLiteral("errorBoundary.") + it.key();
            const QString text = catalog.t(key);
            EXPECT_NE(text, key) << lang.code.toStdString();
            if (text != english.t(key))
                ++differs;
        }
        // English is exempt because its texts equal the fall-back. Every other language must
        // differ from English on every key of the group.
        if (lang.code != QLatin1String("en"))
            EXPECT_EQ(differs, group.size()) << lang.code.toStdString();
    }
}

} // namespace
