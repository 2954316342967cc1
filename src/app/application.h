#pragma once
#include <QApplication>

namespace taktora {

// Catches exceptions that escape an event handler and shows them on the
// error screen instead of ending the program.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace taktora
