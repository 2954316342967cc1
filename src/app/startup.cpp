#include "app/startup.h"

#include "app/i18n/catalog.h"
#include "app/icon_preview_page.h"
#include "app/page_registry.h"
#include "app/services.h"
#include "store/preferences.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

namespace taktora::startup {

void runBeforeShell(Preferences& prefs) {
    startLocalisation(prefs);
    openDatabase();
    keepStoredDataPersistent();
    seedDemoData();
}

void runWhenShellShown(ShellServices& services) {
    static bool autosaveInstalled = false;
    if (!autosaveInstalled) {
        installAutosaveHooks();
        autosaveInstalled = true;
    }
    openTutorialIfNeeded(services);
}

void startLocalisation(Preferences& prefs) { i18n::Catalog::instance().start(prefs); }

void openDatabase() {}

void showDatabaseOpenFailure(const QString& file, const QString& error) {
    qWarning().noquote() << "[Database] Cannot open" << file << ":" << error;
    QMessageBox box(QMessageBox::Critical, i18n::tr(QStringLiteral("startup.dbOpenFailedTitle")),
                    i18n::tr(QStringLiteral("startup.dbOpenFailed"),
                             {{QStringLiteral("file"), file}, {QStringLiteral("error"), error}}),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void keepStoredDataPersistent() {}

void seedDemoData() {}

void installAutosaveHooks() {}

void openTutorialIfNeeded(ShellServices&) {}

void registerPages(PageRegistry& registry) {
    registry.registerPage(QStringLiteral("/icon-preview"), createIconPreviewPage);
}

} // namespace taktora::startup
