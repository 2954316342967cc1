#include "recording/ui/exclude_action.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace taktora {

QAction* makeExcludeAction(QWidget* owner) {
    auto* action = new QAction(owner);
    action->setObjectName(QStringLiteral("excludeTimeAction"));
    // Ctrl+E would move the cursor to the end of a name field on Linux desktops.
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

QMenu* popUpTimeMenu(QWidget* parent, QAction* action, const QPoint& globalPos) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("timeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(action);
    menu->popup(globalPos);
    return menu;
}

} // namespace taktora
