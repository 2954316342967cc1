/*
 * Sets up the main window from the identity constants and hosts an AppRoot as its central widget.
 */
#include "app/host_window.h"

#include "app/app_root.h"
#include "app/page_registry.h"
#include "store/identity.h"
#include "store/preferences.h"

#include <QIcon>

namespace taktora {

HostWindow::HostWindow(QWidget* parent)
    : HostWindow(Preferences::instance(), PageRegistry::instance(), parent) {}

HostWindow::HostWindow(Preferences& prefs, PageRegistry& pages, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QString::fromLatin1(identity::kWindowLabel));
    setWindowTitle(QString::fromLatin1(identity::kProductName));
    setMinimumSize(identity::kMinimumWidth, identity::kMinimumHeight);
    resize(identity::kInitialWidth, identity::kInitialHeight);
    // The bitmaps are registered at their pixel sizes next to the SVG, so QIcon can choose among
    // them by requested size.
    QIcon icon;
    icon.addFile(QStringLiteral(":/resources/icons/app-192.png"), QSize(192, 192));
    icon.addFile(QStringLiteral(":/resources/icons/app-512.png"), QSize(512, 512));
    icon.addFile(QStringLiteral(":/resources/icons/favicon.svg"));
    setWindowIcon(icon);
    m_root = new AppRoot(prefs, pages, AppRoot::Options{}, this);
    setCentralWidget(m_root);
}

} // namespace taktora
