#pragma once

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace taktora {

// The "exclude time" entry of the step row and the cycle results table: an
// action on `owner` whose shortcut (Ctrl+Shift+X) works while the focus is
// inside it. No key a foot pedal or presenter remote sends toggles it.
QAction* makeExcludeAction(QWidget* owner);

// A context menu holding `action`, opened at `globalPos` without a nested
// event loop; it deletes itself when closed.
QMenu* popUpTimeMenu(QWidget* parent, QAction* action, const QPoint& globalPos);

} // namespace taktora
