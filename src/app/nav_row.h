#pragma once
#include <QWidget>
#include <vector>

class QPropertyAnimation;
class QScrollArea;
class QToolButton;

namespace taktora {

// The header's row of navigation items. When the row is wider than its
// space, "Scroll left"/"Scroll right" buttons appear at the ends.
class NavRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollStep = 120;

    explicit NavRow(QWidget* parent = nullptr);

    void setActivePath(const QString& path);
    void retranslate();
    void refreshIcons();

    // Scrolls the row by one step, smoothly; direction -1 left, +1 right.
    void scrollByStep(int direction);
    bool canScrollLeft() const;
    bool canScrollRight() const;

    QToolButton* scrollLeftButton() const { return m_left; }
    QToolButton* scrollRightButton() const { return m_right; }
    const std::vector<QToolButton*>& items() const { return m_items; }
    QScrollArea* scrollArea() const { return m_area; }

Q_SIGNALS:
    void navigateRequested(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateScrollButtons();
    void placeScrollButtons();

    QScrollArea* m_area = nullptr;
    QToolButton* m_left = nullptr;
    QToolButton* m_right = nullptr;
    QWidget* m_leftFade = nullptr;
    QWidget* m_rightFade = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    std::vector<QToolButton*> m_items;
    bool m_syncing = false;
};

} // namespace taktora
