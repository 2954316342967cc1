#include "recording/ui/pedal_keys.h"

#include "app/typing_focus.h"

#include <QApplication>
#include <QKeyEvent>

namespace taktora {

namespace {

bool plain(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

PedalKeys::PedalKeys(QWidget* scope, std::function<void()> tap, std::function<void()> pause, QObject* parent)
    : QObject(parent), m_scope(scope), m_tap(std::move(tap)), m_pause(std::move(pause)) {}

PedalKeys::~PedalKeys() {
    setArmed(false);
}

bool PedalKeys::isTapKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown;
}

void PedalKeys::setArmed(bool armed) {
    if (armed == m_armed)
        return;
    m_armed = armed;
    if (armed)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool PedalKeys::inScope(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && m_scope && m_scope->isVisible() && widget->window() == m_scope->window();
}

bool PedalKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tapKey = isTapKey(key->key());
    const bool pauseKey = key->key() == Qt::Key_P;
    if ((!tapKey && !pauseKey) || !plain(key) || !inScope(watched) ||
        takesTyping(QApplication::focusWidget()))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // No shortcut may take the key; the press comes back here.
        event->accept();
        return true;
    }
    // The release is eaten too: a focused button would click on it.
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        if (tapKey && m_tap)
            m_tap();
        else if (pauseKey && m_pause)
            m_pause();
    }
    return true;
}

} // namespace taktora
