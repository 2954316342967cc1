/*
 * Runs the taktora-cli binary end to end through cli(), each test in a fresh temporary home so the
 * store starts empty and nothing carries over between tests. The first test chains commands on one
 * store: import, export, backup into a folder and into a file, a second import, then restore. The
 * second test checks that each failure writes its message to stderr and exits non-zero. The third
 * checks that demo seeds only an empty store. Output is compared exactly, trailing newlines
 * included, so any change of wording breaks these checks.
 */
#include "cli_run.h"
#include "exchange_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace taktora;
using namespace taktora::test;

TEST(Cli, ImportExportBackupAndRestoreRunWithoutAWindow) {
    QTemporaryDir home;
    const QString exported = home.filePath(QStringLiteral("session.json"));
    const QString backup = home.filePath(QStringLiteral("backup.json"));

    // The store is empty here, so the imported session is the one that export-json below addresses
    // as id 1.
    CliRun r = cli(home, {QStringLiteral("import"), fixture("foreign_session.json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1 recording imported\n"));

    r = cli(home, {QStringLiteral("export-json"), QStringLiteral("1"), exported});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Json file = Json::parse(readFile(exported).toStdString());
    EXPECT_EQ(file["sessions"][0]["prozess"], "Verpacken");
    EXPECT_EQ(file["steps"].size(), 2u);

    // Given a folder rather than a file, backup picks the file name itself; only the name's prefix
    // is checked in its output.
    r = cli(home, {QStringLiteral("backup"), home.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("taktora-backup-"))) << r.out.toStdString();

    r = cli(home, {QStringLiteral("backup"), backup});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Json content = Json::parse(readFile(backup).toStdString());
    EXPECT_EQ(content["sessions"].size(), 1u);
    // Import marker and export marker.
    EXPECT_EQ(content["auditLog"].size(), 2u);

    // Importing the exported file gives the store a second recording before the restore, whose
    // report below still counts only the backup's one recording and two steps.
    r = cli(home, {QStringLiteral("import"), exported});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    r = cli(home, {QStringLiteral("restore"), backup});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Backup restored: 1 recording, 2 steps, 2 scenarios\n"));
}

TEST(Cli, FailuresEndWithTheirMessageAndANonZeroStatus) {
    QTemporaryDir home;
    // The first file is cut-off JSON and fails to parse; the second parses but carries no version
    // field, so restore and import reject it with their own format messages instead.
    const QString notJson = writeFile(home, QStringLiteral("kaputt.json"), "{");
    const QString noVersion = writeFile(home, QStringLiteral("alt.json"), R"({"sessions":[],"steps":[]})");

    CliRun r = cli(home, {QStringLiteral("restore"), notJson});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, QStringLiteral("Restore failed: Ungültiges JSON-Format\n"));

    r = cli(home, {QStringLiteral("restore"), noVersion});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, QStringLiteral("Restore failed: Ungültiges Backup-Format\n"));

    r = cli(home, {QStringLiteral("import"), noVersion});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, QStringLiteral("Import failed: Ungültiges Taktora-JSON-Format\n"));

    // A well-formed id that names no recording is reported as such.
    r = cli(home,
            {QStringLiteral("export-json"), QStringLiteral("404"), home.filePath(QStringLiteral("x.json"))});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("There is no recording with the id 404.")))
        << r.err.toStdString();

    // A non-numeric id is not looked up at all; the usage line is printed instead.
    r = cli(home, {QStringLiteral("export-json"), QStringLiteral("eins"), QStringLiteral("x.json")});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("taktora-cli export-json SESSION_ID FILE")))
        << r.err.toStdString();
}

TEST(Cli, DemoSeedsAnEmptyStoreAndRefusesAFilledOne) {
    QTemporaryDir home;
    CliRun r = cli(home, {QStringLiteral("demo")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("4 sample recordings loaded\n"));

    // On the filled store, demo exits with exactly status 1 and writes nothing to stdout.
    r = cli(home, {QStringLiteral("demo")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err,
              QStringLiteral("The store already holds 4 recordings; sample data is loaded only into an "
                             "empty store.\n"));

    // The 30 steps are the demo's four recordings of 8, 8, 8 and 6 steps.
    r = cli(home, {QStringLiteral("info")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sessions: 4\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("steps: 30\n"))) << r.out.toStdString();
}
