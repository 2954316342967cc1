/*
 * Checks that a QtTranslations object makes Qt's own standard texts follow the catalog language,
 * and that catalog language codes map to Qt locale names.
 */
#include "app/qt_translations.h"
#include "i18n/catalog.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using namespace taktora;

namespace {
// The text Qt puts on a standard Cancel button.
QString cancelText() {
    // Looks up Cancel in the QPlatformTheme context, where Qt's own translations keep it, so the
    // result shows which Qt translation is loaded.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}
} // namespace

TEST(QtTranslations, StandardTextsFollowTheInterfaceLanguage) {
    auto& catalog = i18n::Catalog::instance();
    // Starting from English makes the first case a real switch of language.
    catalog.setLanguage(QStringLiteral("en"));
    QtTranslations texts;
    struct Case {
        const char* language;
        const char* cancel;
    };
    // The order matters. Estonian comes right after Chinese, so its expected English shows that
    // the previous translation was removed.
    const Case cases[] = {
        {"de", "Abbrechen"}, {"fr", "Annuler"},
        {"zh-TW", "取消"},   {"et", "Cancel"}, // Qt has no Estonian texts: English, not the previous language
        {"en", "Cancel"},
    };
    for (const auto& c : cases) {
        catalog.setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(cancelText(), QString::fromUtf8(c.cancel)) << c.language;
    }
}

TEST(QtTranslations, LocaleNamesOfTheCatalogCodes) {
    // A bare zh or pt gets a region added. A code that has a region has its dash turned into an
    // underscore. A plain de passes through unchanged.
    EXPECT_EQ(QtTranslations::localeFor(QStringLiteral("zh")), QStringLiteral("zh_CN"));
    EXPECT_EQ(QtTranslations::localeFor(QStringLiteral("zh-TW")), QStringLiteral("zh_TW"));
    EXPECT_EQ(QtTranslations::localeFor(QStringLiteral("pt")), QStringLiteral("pt_BR"));
    EXPECT_EQ(QtTranslations::localeFor(QStringLiteral("de")), QStringLiteral("de"));
}
