#include "app/host_window.h"

#include "app/identity.h"

#include <QIcon>

namespace taktora {

HostWindow::HostWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QString::fromLatin1(identity::kWindowLabel));
    setWindowTitle(QString::fromLatin1(identity::kProductName));
    setMinimumSize(identity::kMinimumWidth, identity::kMinimumHeight);
    resize(identity::kInitialWidth, identity::kInitialHeight);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resources/icons/app-192.png"), QSize(192, 192));
    icon.addFile(QStringLiteral(":/resources/icons/app-512.png"), QSize(512, 512));
    setWindowIcon(icon);
}

} // namespace taktora
