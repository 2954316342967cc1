#include "exchange_fixture.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

using namespace taktora;
using namespace taktora::test;

namespace {

struct CliResult {
    int status = -1;
    QString err;
};

// taktora-cli with its data folders inside `home`, never the user's own.
CliResult cli(const QTemporaryDir& home, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAKTORA_CLI), args);
    p.waitForFinished(60'000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(SpreadsheetCli, ExportsInTheChosenLanguageAndLogsTheExport) {
    QTemporaryDir home;
    ASSERT_EQ(cli(home, {QStringLiteral("import"), fixture("foreign_session.json")}).status, 0);
    QDir(home.path()).mkdir(QStringLiteral("out"));
    const QString folder = home.filePath(QStringLiteral("out"));

    CliResult r = cli(home, {QStringLiteral("export-csv"), QStringLiteral("1"), folder,
                             QStringLiteral("--lang"), QStringLiteral("de")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("Taktora_Verpacken_"))) << written[0].toStdString();
    EXPECT_TRUE(written[0].endsWith(QStringLiteral(".csv")));
    EXPECT_TRUE(
        readFile(QDir(folder).filePath(written[0])).startsWith("\xEF\xBB\xBFProzessschrittaufnahme\n"));

    const QString workbook = home.filePath(QStringLiteral("book.xlsx"));
    r = cli(home, {QStringLiteral("export-xlsx"), QStringLiteral("1"), workbook});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(readFile(workbook).startsWith("PK\x03\x04"));

    const QString backup = home.filePath(QStringLiteral("backup.json"));
    ASSERT_EQ(cli(home, {QStringLiteral("backup"), backup}).status, 0);
    const Json audit = Json::parse(readFile(backup).toStdString())["auditLog"];
    std::vector<std::string> operations;
    for (const Json& entry : audit)
        if (entry.contains("after") && entry["after"].value("operation", "").rfind("export-", 0) == 0) {
            operations.push_back(entry["after"]["operation"].get<std::string>());
            EXPECT_EQ(entry["after"]["stepsExported"], 2);
            EXPECT_EQ(entry["action"], "update");
        }
    EXPECT_EQ(operations, (std::vector<std::string>{"export-csv", "export-xlsx"}));

    r = cli(home, {QStringLiteral("export-xlsx"), QStringLiteral("1"), workbook, QStringLiteral("--lang")});
    EXPECT_EQ(r.status, 2);
    r = cli(home, {QStringLiteral("export-csv"), QStringLiteral("99"), workbook});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("99"))) << r.err.toStdString();
}
