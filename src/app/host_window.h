#pragma once
#include <QMainWindow>

namespace taktora {

class AppRoot;
class PageRegistry;
class Preferences;

// The one window "main": title, sizes and icon of the application identity.
// Its content is the start-up sequence and then the shell.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);
    HostWindow(Preferences& prefs, PageRegistry& pages, QWidget* parent = nullptr);

    AppRoot* root() const { return m_root; }

private:
    AppRoot* m_root = nullptr;
};

} // namespace taktora
