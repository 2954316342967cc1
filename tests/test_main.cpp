#include "store/paths.h"

#include <gtest/gtest.h>
#include <QStandardPaths>

#ifdef TAKTORA_TEST_WIDGETS
// The program's own application object: its key handling and error boundary hold in widget tests too.
#include "app/application.h"
using TestApplication = taktora::Application;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch a user's real data.
    QStandardPaths::setTestModeEnabled(true);
    taktora::paths::applyIdentity();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
