#pragma once
#include <QMainWindow>

namespace taktora {

// The one window "main": title, sizes and icon of the application identity.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);
};

} // namespace taktora
