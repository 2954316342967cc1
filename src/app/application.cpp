/*
 * Application object that installs Enter handling for buttons and turns exceptions escaping event
 * delivery into a reported failure.
 */
#include "app/application.h"

#include "app/app_root.h"
#include "app/enter_activates.h"
#include "app/services.h"

#include <QDebug>

namespace taktora {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    installEventFilter(new EnterActivatesButtons(this));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const auto [message, details] = ShellServices::describe(std::current_exception());
        // Goes to the running root's error screen when there is one, otherwise only to the log.
        if (AppRoot* root = AppRoot::current())
            root->reportFailure(message, details);
        else
            qWarning().noquote() << "[ErrorBoundary]" << message << details;
        return false;
    }
}

} // namespace taktora
