#include "app/startup.h"

#include "app/i18n/catalog.h"
#include "app/icon_preview_page.h"
#include "app/page_registry.h"
#include "app/services.h"
#include "store/preferences.h"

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

void keepStoredDataPersistent() {}

void seedDemoData() {}

void installAutosaveHooks() {}

void openTutorialIfNeeded(ShellServices&) {}

void registerPages(PageRegistry& registry) {
    registry.registerPage(QStringLiteral("/icon-preview"), createIconPreviewPage);
}

} // namespace taktora::startup
