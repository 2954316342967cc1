#pragma once
#include <QWidget>
#include <vector>

class QToolButton;

namespace taktora {

// The navigation of narrow windows: five items along the bottom edge, icon above label.
class BottomNav : public QWidget {
    Q_OBJECT
public:
    explicit BottomNav(QWidget* parent = nullptr);

    void setActivePath(const QString& path);
    void retranslate();
    const std::vector<QToolButton*>& items() const { return m_items; }

Q_SIGNALS:
    void navigateRequested(const QString& path);
    void tapped();

private:
    void refreshIcons();

    std::vector<QToolButton*> m_items;
    bool m_syncing = false;
};

} // namespace taktora
