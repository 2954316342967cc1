#pragma once
#include <QWidget>

class QVBoxLayout;

namespace taktora {

class ShellServices;

// The help panel's History tab: four paragraphs on a vertical timeline.
class HelpHistoryTab : public QWidget {
    Q_OBJECT
public:
    explicit HelpHistoryTab(const ShellServices& services, QWidget* parent = nullptr);
    // Builds the timeline from the catalogs (language or domain changed).
    void refresh();

private:
    const ShellServices& m_services;
    QVBoxLayout* m_layout;
};

} // namespace taktora
