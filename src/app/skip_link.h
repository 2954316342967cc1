#pragma once
#include <QPushButton>

namespace taktora {

// "Skip to main content": first in the keyboard order and drawn only while it has focus.
class SkipLink : public QPushButton {
    Q_OBJECT
public:
    explicit SkipLink(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace taktora
