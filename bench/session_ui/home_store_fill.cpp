// Fills a store for measuring the real program with many recordings:
//   home_store_fill [DATABASE_FILE] COUNT
// Without a file it fills the store the program itself opens (the per-user
// data folder, so point XDG_DATA_HOME at a temporary folder first).
#include "session_store_fill.h"
#include "store/paths.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    taktora::paths::applyIdentity();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "Usage: home_store_fill [DATABASE_FILE] COUNT\n");
        return 2;
    }
    const QString file = args.size() == 2 ? args[0] : taktora::paths::databaseFile();
    const int count = args.back().toInt();
    auto db = taktora::Database::open(file);
    taktora::bench::fillSessions(*db, count);
    std::printf("%d recordings of %d steps x %d cycles in %s\n", count, taktora::bench::kStepsPerSession,
                taktora::bench::kCyclesPerStep, qPrintable(file));
    return 0;
}
