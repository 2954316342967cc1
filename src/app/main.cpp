#include "app/application.h"
#include "app/host_window.h"
#include "app/page_registry.h"
#include "app/qt_translations.h"
#include "app/startup.h"
#include "app/theme.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt reports a window system that cannot start as a fatal message and then
// aborts; say plainly that the program could not run and end with status 1.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    const QByteArray text = msg.toLocal8Bit();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Running the application failed: %s\n", text.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(messageHandler);
    taktora::paths::applyIdentity();
    taktora::Application app(argc, argv);
    // Follows the interface language from the first moment the catalogs choose it.
    taktora::QtTranslations qtTexts;

    // The theme is in place before the first paint, so the window is dark from the first moment.
    taktora::theme::apply(taktora::Preferences::instance().darkMode());
    taktora::startup::registerPages(taktora::PageRegistry::instance());

    taktora::HostWindow window;
    window.show();
    const int status = app.exec();
    taktora::startup::finishAutosave();
    return status;
}
