#pragma once
#include <QObject>

namespace taktora {

// Enter and Return press the focused button, as Space does: Qt leaves them to
// dialogs' default buttons, so outside a dialog they would do nothing on a
// tool button or a plain push button. Installed on the application.
class EnterActivatesButtons : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace taktora
