#include "app/skip_link.h"

namespace taktora {

SkipLink::SkipLink(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("skipLink"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Invisible and not in the way of the mouse until it is focused.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void SkipLink::paintEvent(QPaintEvent* event) {
    if (hasFocus())
        QPushButton::paintEvent(event);
}

void SkipLink::focusInEvent(QFocusEvent* event) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    resize(sizeHint());
    raise();
    QPushButton::focusInEvent(event);
    update();
}

void SkipLink::focusOutEvent(QFocusEvent* event) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QPushButton::focusOutEvent(event);
    update();
}

} // namespace taktora
