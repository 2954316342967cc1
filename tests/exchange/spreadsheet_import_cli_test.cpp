/*
 * Runs the command-line tool as a child process with its home, data and config folders inside a
 * temporary directory. It checks that importing a file one byte over 5 MB exits with status 1 and
 * prints the English size message, and that a later info run still reports no sessions.
 */
#include "exchange_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace taktora;
using namespace taktora::test;

// A workbook goes to the spreadsheet import, which refuses an oversized file
// before reading it and leaves the store without a recording.
TEST(SpreadsheetImportCli, RefusesAFileOverFiveMegabytes) {
    QTemporaryDir home;
    // 5 * 1024 * 1024 + 1 is one byte past the limit. The bytes need not form a workbook, because
    // the size is refused first.
    const QString big = writeFile(home, QStringLiteral("big.xlsx"), QByteArray(5 * 1024 * 1024 + 1, 'x'));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both runs use this environment, so the info run reads the same fresh store the import run
    // would have written to.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // A fixed language and locale keep the message comparable as exact English text.
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const auto run = [&env](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAKTORA_CLI), args);
        p.waitForFinished(60'000);
        // Error output comes first in the joined text, and the trimmed result must be the message
        // alone.
        return std::make_pair(p.exitCode(),
                              QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()));
    };
    const auto [status, output] = run({QStringLiteral("import"), big});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output.trimmed(), QStringLiteral("Import failed: File too large (max 5 MB)"));
    const QString info = run({QStringLiteral("info")}).second;
    // The newlines on both sides make the match exact, so a count such as 10 would not pass.
    EXPECT_TRUE(info.contains(QStringLiteral("\nsessions: 0\n"))) << info.toStdString();
}
