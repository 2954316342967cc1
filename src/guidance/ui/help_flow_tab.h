#pragma once
#include <QWidget>

class QVBoxLayout;

namespace taktora {

class ShellServices;

// The help panel's In Flow tab: the seven stations of a typical round,
// numbered and joined by connectors.
class HelpFlowTab : public QWidget {
    Q_OBJECT
public:
    explicit HelpFlowTab(const ShellServices& services, QWidget* parent = nullptr);
    // Builds the stations from the catalogs (language or domain changed).
    void refresh();

private:
    const ShellServices& m_services;
    QVBoxLayout* m_layout;
};

} // namespace taktora
