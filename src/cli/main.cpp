#include "app/identity.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using namespace taktora;

int usage() {
    std::fprintf(stderr,
                 "Usage: taktora-cli COMMAND [ARGS]\n"
                 "Commands:\n"
                 "  info    database path, schema version and rows per table\n");
    return 2;
}

std::unique_ptr<Database> openStore() {
    return Database::open(paths::databaseFile(), &Preferences::instance());
}

int info(const QStringList&) {
    auto db = openStore();
    std::printf("database: %s\n", qPrintable(db->filePath()));
    std::printf("schema version: %d\n", db->version());
    for (const auto& table : currentTables())
        std::printf("%s: %lld\n", table.name.c_str(), static_cast<long long>(db->count(table.name)));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    paths::applyIdentity();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("info"), info},
    };
    const auto it = commands.find(args.front());
    if (it == commands.end())
        return usage();
    try {
        return it->second(args.mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "taktora-cli: %s\n", e.what());
        return 1;
    }
}
