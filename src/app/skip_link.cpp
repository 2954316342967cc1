/*
 * A push button that is neither painted nor clickable until keyboard navigation focuses it. One
 * revealed flag switches painting, mouse transparency, size and stacking together, and the focus
 * events set and clear it.
 */
#include "app/skip_link.h"

#include <QFocusEvent>

namespace taktora {

SkipLink::SkipLink(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("skipLink"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Starts hidden, so clicks pass through to the widgets beneath until the button is revealed.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void SkipLink::paintEvent(QPaintEvent* event) {
    if (m_revealed)
        QPushButton::paintEvent(event);
}

void SkipLink::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        setRevealed(true);
}

void SkipLink::focusOutEvent(QFocusEvent* event) {
    setRevealed(false);
    QPushButton::focusOutEvent(event);
}

void SkipLink::setRevealed(bool revealed) {
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    setAttribute(Qt::WA_TransparentForMouseEvents, !revealed);
    if (revealed) {
        resize(sizeHint());
        raise();
    }
    update();
}

} // namespace taktora
