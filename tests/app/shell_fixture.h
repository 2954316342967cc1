/*
 * A test fixture that builds a Shell on demand from parts it owns: a preferences file in a
 * temporary folder, a page registry, a toaster and a recording cursor. SetUp and TearDown both set
 * the catalog language to English, because the catalog is one shared instance and a test may
 * change it.
 */
#pragma once
#include "app/page_registry.h"
#include "app/shell.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/preferences.h"

#include <gtest/gtest.h>
#include <memory>
#include <QTemporaryDir>

// A shell over its own preference file, page registry and toaster.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_unique<taktora::Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        taktora::i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }
    void TearDown() override {
        // The shell is destroyed first because it was built on references to the members below,
        // and those members are destroyed only after TearDown.
        shell.reset();
        taktora::i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }

    // Each call replaces any earlier shell. The default width of 1000 gives the wide layout, and
    // tests pass smaller sizes to get the narrow one.
    taktora::Shell& makeShell(const QString& location = QStringLiteral("/"), int width = 1000,
                              int height = 700) {
        shell = std::make_unique<taktora::Shell>(*prefs, registry, toaster, cursor, location);
        shell->resize(width, height);
        shell->show();
        return *shell;
    }

    QTemporaryDir dir;
    std::unique_ptr<taktora::Preferences> prefs;
    taktora::PageRegistry registry;
    taktora::RecordingCursor cursor;
    taktora::Toaster toaster;
    std::unique_ptr<taktora::Shell> shell;
};
