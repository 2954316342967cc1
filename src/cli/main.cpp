#include "store/paths.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    taktora::paths::applyIdentity();
    std::printf("%s\n", qPrintable(taktora::paths::databaseFile()));
    return 0;
}
