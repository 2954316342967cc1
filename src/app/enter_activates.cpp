/*
 * Application-wide key filter. On an unmodified Return or Enter it clicks the focused, enabled
 * button and swallows the key.
 */
#include "app/enter_activates.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

namespace taktora {

bool EnterActivatesButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled())
        return false;
    // A dialog's buttons already take Enter themselves.
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->autoDefault())
        return false;
    // A held key clicks once; its repeats are still consumed.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace taktora
