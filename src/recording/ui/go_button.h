#pragma once
#include <QPushButton>

namespace taktora {

// The recorder's round start button.
class GoButton : public QPushButton {
public:
    explicit GoButton(QWidget* parent = nullptr);
    void setDiameter(int diameter);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int m_diameter = 132;
};

} // namespace taktora
