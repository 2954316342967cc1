#include "cli/command.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <cstdio>
#include <QCoreApplication>

namespace taktora::cli {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

std::unique_ptr<Database> openStore() {
    return Database::open(paths::databaseFile(), &Preferences::instance());
}

void out(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void err(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace taktora::cli

namespace {

int usage() {
    QString text = QStringLiteral("Usage: taktora-cli COMMAND [ARGS]\nCommands:\n");
    for (const auto& c : taktora::cli::registry())
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage), QString::fromUtf8(c.summary));
    taktora::cli::err(text);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    taktora::paths::applyIdentity();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    for (const auto& command : taktora::cli::registry()) {
        if (args.front() != QString::fromUtf8(command.name))
            continue;
        try {
            return command.run(args.mid(1));
        } catch (const std::exception& e) {
            taktora::cli::err(QStringLiteral("taktora-cli: %1\n").arg(QString::fromUtf8(e.what())));
            return 1;
        }
    }
    return usage();
}
