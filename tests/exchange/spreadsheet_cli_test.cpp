/*
 * Runs the command-line tool through cli against a fresh temporary home to check spreadsheet
 * export and import end to end. It checks that files get the right name and language, that exports
 * leave audit entries visible in a backup, that exported files import again, and that oversized
 * files are refused. The first two tests import the foreign session fixture first and then address
 * it as session 1.
 */
#include "cli_run.h"
#include "exchange_fixture.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

using namespace taktora;
using namespace taktora::test;

TEST(SpreadsheetCli, ExportsInTheChosenLanguageAndLogsTheExport) {
    QTemporaryDir home;
    ASSERT_EQ(cli(home, {QStringLiteral("import"), fixture("foreign_session.json")}).status, 0);
    QDir(home.path()).mkdir(QStringLiteral("out"));
    const QString folder = home.filePath(QStringLiteral("out"));

    // Given a folder, export-csv chooses the file name itself. Exactly one file must appear, named
    // after the process, and its content must begin with the byte-order mark and the German title.
    CliRun r = cli(home, {QStringLiteral("export-csv"), QStringLiteral("1"), folder, QStringLiteral("--lang"),
                          QStringLiteral("de")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("Taktora_Verpacken_"))) << written[0].toStdString();
    EXPECT_TRUE(written[0].endsWith(QStringLiteral(".csv")));
    EXPECT_TRUE(
        readFile(QDir(folder).filePath(written[0])).startsWith("\xEF\xBB\xBFProzessschrittaufnahme\n"));

    const QString workbook = home.filePath(QStringLiteral("book.xlsx"));
    // Given a file path, export-xlsx writes to that path, and the result must start with the zip
    // archive signature.
    r = cli(home, {QStringLiteral("export-xlsx"), QStringLiteral("1"), workbook});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(readFile(workbook).startsWith("PK\x03\x04"));

    const QString backup = home.filePath(QStringLiteral("backup.json"));
    ASSERT_EQ(cli(home, {QStringLiteral("backup"), backup}).status, 0);
    // The backup is searched for audit entries whose operation starts with export-. There must be
    // one per export, in call order, each an update that counts two steps.
    const Json audit = Json::parse(readFile(backup).toStdString())["auditLog"];
    std::vector<std::string> operations;
    for (const Json& entry : audit)
        if (entry.contains("after") && entry["after"].value("operation", "").rfind("export-", 0) == 0) {
            operations.push_back(entry["after"]["operation"].get<std::string>());
            EXPECT_EQ(entry["after"]["stepsExported"], 2);
            EXPECT_EQ(entry["action"], "update");
        }
    EXPECT_EQ(operations, (std::vector<std::string>{"export-csv", "export-xlsx"}));

    // --lang without a value must end with status 2. An unknown session id must fail with a
    // message naming that id.
    r = cli(home, {QStringLiteral("export-xlsx"), QStringLiteral("1"), workbook, QStringLiteral("--lang")});
    EXPECT_EQ(r.status, 2);
    r = cli(home, {QStringLiteral("export-csv"), QStringLiteral("99"), workbook});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("99"))) << r.err.toStdString();
}

// What the tool exports it imports again as a new recording, and prints its id.
TEST(SpreadsheetCli, ImportsItsOwnWorkbookAndCsvFiles) {
    QTemporaryDir home;
    ASSERT_EQ(cli(home, {QStringLiteral("import"), fixture("foreign_session.json")}).status, 0);
    const QString workbook = home.filePath(QStringLiteral("book.xlsx"));
    const QString csv = home.filePath(QStringLiteral("steps.csv"));
    ASSERT_EQ(cli(home, {QStringLiteral("export-xlsx"), QStringLiteral("1"), workbook}).status, 0);
    ASSERT_EQ(cli(home, {QStringLiteral("export-csv"), QStringLiteral("1"), csv}).status, 0);

    CliRun r = cli(home, {QStringLiteral("import"), workbook});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Each import prints the new session's id: 2 for the workbook and 3 for the CSV.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("2"));
    r = cli(home, {QStringLiteral("import"), csv});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("3"));

    const QString backup = home.filePath(QStringLiteral("backup.json"));
    ASSERT_EQ(cli(home, {QStringLiteral("backup"), backup}).status, 0);
    const Json all = Json::parse(readFile(backup).toStdString());
    ASSERT_EQ(all["sessions"].size(), 3u);
    std::map<Id, int> stepsOf;
    // Counts steps per session id. Both re-imported sessions must hold as many steps as session 1.
    for (const Json& step : all["steps"])
        ++stepsOf[step["sessionId"].get<Id>()];
    EXPECT_EQ(stepsOf[2], stepsOf[1]);
    EXPECT_EQ(stepsOf[3], stepsOf[1]);
}

// A file over five megabytes is refused before it is read, and nothing is stored.
TEST(SpreadsheetCli, RefusesAFileOverFiveMegabytes) {
    QTemporaryDir home;
    // One byte over 5 MiB. The import must fail with status 1 and the exact message, and info must
    // still report zero sessions.
    const QString big = writeFile(home, QStringLiteral("big.xlsx"), QByteArray(5 * 1024 * 1024 + 1, 'x'));
    const CliRun r = cli(home, {QStringLiteral("import"), big});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Import failed: File too large (max 5 MB)"));
    EXPECT_TRUE(cli(home, {QStringLiteral("info")}).out.contains(QStringLiteral("\nsessions: 0\n")));
}
