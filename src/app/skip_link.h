#pragma once
#include <QPushButton>

namespace taktora {

// "Skip to main content": first in the keyboard order and drawn only while the
// keyboard has brought focus to it. Focus that lands here any other way (the
// focused widget of a page went away) leaves it invisible and out of the mouse's way.
class SkipLink : public QPushButton {
    Q_OBJECT
public:
    explicit SkipLink(QWidget* parent = nullptr);

    // Whether it is drawn now.
    bool isRevealed() const { return m_revealed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setRevealed(bool revealed);

    bool m_revealed = false;
};

} // namespace taktora
