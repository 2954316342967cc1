#include "app/host_window.h"
#include "store/paths.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt reports a window system that cannot start as a fatal message and then
// aborts; say plainly that the program could not run and end with status 1.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    const QByteArray text = msg.toLocal8Bit();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Running the application failed: %s\n", text.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(messageHandler);
    taktora::paths::applyIdentity();
    QApplication app(argc, argv);

    taktora::HostWindow window;
    window.show();
    return app.exec();
}
