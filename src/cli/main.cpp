/*
 * Entry point of taktora-cli and home of the shared helpers: the command registry that file-scope
 * Registration objects fill before main runs, the store opener, UTF-8 output and the "--lang"
 * switch. main picks the command named by the first argument, creates a GUI application only for
 * commands that draw text, applies the path identity and runs the command with the arguments after
 * its name.
 */
#include "cli/command.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

namespace taktora::cli {

std::vector<Command>& registry() {
    // A function-local static is constructed on first use, so registrations from other files find
    // it ready whatever their initialisation order.
    static std::vector<Command> commands;
    return commands;
}

std::unique_ptr<Database> openStore() {
    return Database::open(paths::databaseFile(), &Preferences::instance());
}

void out(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The bytes are written as given, without a newline; callers append one.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void err(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Only the first "--lang" is handled: ["--lang", "de", "x"] leaves ["x"] with language "de" and
// true; ["x", "--lang"] leaves ["x"], keeps the stored language and gives false.
bool takeLanguage(QStringList& args) {
    std::optional<QString> language = Preferences::instance().language();
    const qsizetype at = args.indexOf(QStringLiteral("--lang"));
    bool usable = true;
    if (at >= 0) {
        usable = at + 1 < args.size();
        if (usable)
            language = args[at + 1];
        args.remove(at, usable ? 2 : 1);
    }
    i18n::Catalog::instance().setLanguage(
        i18n::chooseStartLanguage(language, QLocale::system().uiLanguages()));
    return usable;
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
    const taktora::cli::Command* chosen = nullptr;
    // The loop does not stop at a match, so if two commands shared a name the last registered
    // would win.
    for (const auto& command : taktora::cli::registry())
        if (argc > 1 && std::strcmp(argv[1], command.name) == 0)
            chosen = &command;
    std::unique_ptr<QCoreApplication> app;
    if (chosen && chosen->drawsText) {
#ifndef Q_OS_WIN
        // The tool runs without a display; the offscreen platform still has the system's fonts.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    taktora::paths::applyIdentity();
    // An unknown or missing command prints every registered command and returns 2.
    if (!chosen)
        return usage();
    try {
        // mid(2) drops the program name and the command name; any std::exception becomes one
        // message line and exit code 1.
        return chosen->run(app->arguments().mid(2));
    } catch (const std::exception& e) {
        taktora::cli::err(QStringLiteral("taktora-cli: %1\n").arg(QString::fromUtf8(e.what())));
        return 1;
    }
}
