/*
 * Checks Preferences defaults and how stored text is read. Dark mode is on when the entry is
 * absent and turns light for text such as "yes". The domain stays production for "Administration"
 * and switches only through the exact text that setDomain writes. Settings made through one
 * Preferences object must be readable by a new object opened on the same ini file.
 */
#include "store/preferences.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace taktora;

TEST(Preferences, DefaultsAndStoredValues) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    {
        Preferences prefs(file);
        EXPECT_TRUE(prefs.darkMode()) << "dark mode is on when the entry is absent";
        EXPECT_EQ(prefs.domain(), WorkDomain::Production);
        EXPECT_FALSE(prefs.language().has_value());
        prefs.setValue(PrefKey::DarkMode, QStringLiteral("yes"));
        EXPECT_FALSE(prefs.darkMode()) << "anything but \"true\" means light";
        prefs.setValue(PrefKey::Domain, QStringLiteral("Administration"));
        EXPECT_EQ(prefs.domain(), WorkDomain::Production) << "only the exact text selects administration";
        prefs.setDomain(WorkDomain::Administration);
        prefs.setLanguage(QStringLiteral("zh-TW"));
    }
    // Opened after the first object's scope has ended, so the expectations require that its
    // settings reached the file.
    Preferences reopened(file);
    EXPECT_EQ(reopened.value(PrefKey::Domain), QStringLiteral("administration"));
    EXPECT_EQ(reopened.language(), QStringLiteral("zh-TW"));
    EXPECT_EQ(Preferences::keyName(PrefKey::CalcLinkedSession), QStringLiteral("kata-calc-linked-session"));
}
