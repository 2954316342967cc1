/*
 * Tests the SQLite schema, its upgrade from every older version, and the rejection of bad files at
 * open. Files are created at a chosen version with Database::createAtVersion and filled with
 * rawInsert, outside the store's own operations. Database::open is then expected to upgrade them
 * and, when given a Preferences object, to move the calculator link into preferences. namesOf and
 * contents read the file directly, so tests can compare schema objects and raw bytes before and
 * after. The FileCheck tests cover when fullCheckAtOpen runs a full check and that
 * checkDatabaseFile reports damage without writing.
 */
#include "store/file_check.h"
#include "store/record_codec.h"
#include "store_fixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

using namespace taktora;
using namespace taktora::test;

namespace {

// Lists the names of schema objects of one type from sqlite_master, leaving out SQLite's own
// internal objects.
std::set<std::string> namesOf(const QString& path, const char* type) {
    sql::Connection conn(path.toStdString(), sql::Connection::Mode::ReadWrite);
    sql::Statement st(conn, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%'");
    st.bind(1, std::string_view(type));
    std::set<std::string> out;
    while (st.step())
        out.insert(std::string(st.text(0)));
    return out;
}

// Reads the whole file as bytes, so tests can show that a failed open or a check left it
// unchanged.
QByteArray contents(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Schema, FreshDatabaseHasEveryTableAndIndexAtVersion19) {
    TempStore s;
    EXPECT_EQ(s.db->version(), 19);
    const auto tables = namesOf(s.path, "table");
    EXPECT_EQ(tables,
              (std::set<std::string>{"sessions", "steps", "calcSnapshots", "auditLog", "stepTemplates",
                                     "mudaTags", "reflections", "feedback", "sessionNotes", "chartConfigs",
                                     "workflows", "flowBlocks", "flowEdges", "autosaveHandles"}));
    const auto indexes = namesOf(s.path, "index");
    for (const char* name :
         {"steps_sessionId_nr", "mudaTags_sessionId_stepId", "flowBlocks_workflowId_sortOrder",
          "reflections_sessionId", "auditLog_timestamp", "chartConfigs_sortOrder"})
        EXPECT_TRUE(indexes.count(name)) << name;
}

// Two steps with the same sessionId and nr are both stored, so the index on those columns does not
// enforce uniqueness.
TEST(Schema, CompoundIndexIsNotUnique) {
    TempStore s;
    s.db->insert("steps", Json{{"sessionId", 1}, {"nr", 0}, {"name", "a"}});
    s.db->insert("steps", Json{{"sessionId", 1}, {"nr", 0}, {"name", "b"}});
    EXPECT_EQ(s.db->where("steps", "sessionId", 1).size(), 2u);
}

TEST(Schema, EveryOlderVersionUpgradesToTheCurrentTables) {
    // Opens a file created at each version from 1 up to one below kSchemaVersion. Each must end at
    // the current version with the same set of indexes as a freshly created store.
    for (int v = 1; v < kSchemaVersion; ++v) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.sqlite"));
        Database::createAtVersion(path, v);
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        auto db = Database::open(path, &prefs);
        EXPECT_EQ(db->version(), kSchemaVersion) << "from " << v;
        EXPECT_EQ(namesOf(path, "index"),
                  [] {
                      TempStore fresh;
                      return namesOf(fresh.path, "index");
                  }())
            << "from " << v;
    }
}

// Coach is taken from hancho when present, and a missing or null hancho gives an empty coach.
// After the whole chain of upgrades, neither hancho nor useCalculator may remain.
TEST(Upgrade, Version3SessionsGetCoachFromHancho) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v3.sqlite"));
    Database::createAtVersion(path, 3);
    rawInsert(path, "sessions", 1, R"({"prozess":"Montage","hancho":"Kim"})");
    rawInsert(path, "sessions", 2, R"({"prozess":"Prüfen"})");
    rawInsert(path, "sessions", 3, R"({"prozess":"Packen","hancho":null})");
    Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    auto db = Database::open(path, &prefs);
    const auto rows = db->all("sessions");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["coach"], "Kim");
    EXPECT_EQ(rows[1]["coach"], "");
    EXPECT_EQ(rows[2]["coach"], "");
    for (const auto& r : rows) {
        EXPECT_FALSE(r.contains("hancho"));
        EXPECT_FALSE(r.contains("useCalculator")) << "added in 10 and removed again in 15";
    }
}

TEST(Upgrade, Version8StepsGainAnEmptyArchiveList) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v8.sqlite"));
    Database::createAtVersion(path, 8);
    rawInsert(path, "sessions", 1, R"({"prozess":"A"})");
    // Step 1 has no previousRecordings and must gain an empty array; step 2 already has one
    // archive.
    rawInsert(path, "steps", 1, R"({"sessionId":1,"nr":0,"name":"s","measurements":[null]})");
    rawInsert(path, "steps", 2, R"({"sessionId":1,"nr":1,"name":"t","previousRecordings":[[null]]})");
    Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    auto db = Database::open(path, &prefs);
    EXPECT_EQ(db->get("steps", 1)->at("previousRecordings"), Json::array());
    EXPECT_EQ(db->get("steps", 2)->at("previousRecordings").size(), 1u) << "an existing list stays";
}

struct LinkCase {
    const char* name;
    std::vector<std::pair<Id, bool>> sessions; // id, useCalculator
    std::optional<QString> expectedPref;
};

class Version15 : public ::testing::TestWithParam<LinkCase> {};

// Sessions at version 14 carry useCalculator. After the upgrade the flag is gone from every
// session, and the preference holds the expected session id or stays unset. With 9 and 4 flagged
// true, the expected value is 4.
TEST_P(Version15, CalculatorLinkMovesToThePreference) {
    const auto& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v14.sqlite"));
    Database::createAtVersion(path, 14);
    for (const auto& [id, use] : c.sessions)
        rawInsert(path, "sessions", id, Json{{"prozess", "p"}, {"useCalculator", use}}.dump());
    Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    auto db = Database::open(path, &prefs);
    EXPECT_EQ(prefs.value(PrefKey::CalcLinkedSession), c.expectedPref);
    for (const auto& r : db->all("sessions"))
        EXPECT_FALSE(r.contains("useCalculator"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Version15,
    ::testing::Values(LinkCase{"two", {{9, true}, {4, true}, {5, false}}, QStringLiteral("4")},
                      LinkCase{"none", {{1, false}, {2, false}}, std::nullopt},
                      LinkCase{"empty", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The upgrade from 15 removes a step whose sessionId names no session and a step without
// sessionId. It keeps the step pointing at session 2.
TEST(Upgrade, Version15DropsOrphanStepsOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v15.sqlite"));
    Database::createAtVersion(path, 15);
    rawInsert(path, "sessions", 2, R"({"prozess":"A"})");
    rawInsert(path, "steps", 1, R"({"sessionId":2,"nr":0,"name":"kept"})");
    rawInsert(path, "steps", 2, R"({"sessionId":7,"nr":0,"name":"orphan"})");
    rawInsert(path, "steps", 3, R"({"nr":0,"name":"no session"})");
    Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    auto db = Database::open(path, &prefs);
    const auto steps = db->all("steps");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]["name"], "kept");
}

// A step stored as a JSON array makes a later upgrade step throw. The whole upgrade must roll
// back: user_version stays 14, session 4 keeps useCalculator and no preference is written.
TEST(Upgrade, AFailingStepLeavesTheOldVersionAndNoPreference) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v14.sqlite"));
    Database::createAtVersion(path, 14);
    rawInsert(path, "sessions", 4, R"({"prozess":"p","useCalculator":true})");
    rawInsert(path, "steps", 1, "[1]"); // not a record: the version-16 step cannot read it
    Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    EXPECT_THROW(Database::open(path, &prefs), Error);
    EXPECT_FALSE(prefs.contains(PrefKey::CalcLinkedSession)) << "written only after the upgrade commits";
    sql::Connection conn(path.toStdString(), sql::Connection::Mode::ReadWrite);
    sql::Statement v(conn, "PRAGMA user_version");
    v.step();
    EXPECT_EQ(v.int64(0), 14);
    sql::Statement doc(conn, "SELECT doc FROM sessions WHERE id = 4");
    ASSERT_TRUE(doc.step());
    EXPECT_NE(doc.text(0).find("useCalculator"), std::string_view::npos);
}

namespace {
// A current file with a few pages overwritten by garbage.
void makeDamaged(const QString& p) {
    // Fills the file with 200 steps whose names are 300 characters long, then overwrites 8192
    // bytes at offset 12288 with one repeated byte.
    Database::createAtVersion(p, 19);
    for (int i = 1; i <= 200; ++i)
        rawInsert(p, "steps", i, "{\"name\":\"" + std::string(300, 'x') + "\"}");
    QFile f(p);
    f.open(QIODevice::ReadWrite);
    f.seek(3 * 4096);
    f.write(QByteArray(8192, '\x5a'));
}
} // namespace

// make builds the bad file at the given path. messagePart must appear in the error text beside the
// file name; for Damaged it is empty, so only the name is checked there.
struct BadFileCase {
    const char* name;
    std::function<void(const QString&)> make;
    const char* messagePart;
};

class OpenFailure : public ::testing::TestWithParam<BadFileCase> {};

// Opening must throw an Error naming the file, leave its bytes as they were and create no -wal
// file beside it.
TEST_P(OpenFailure, LeavesTheFileUntouchedAndNamesIt) {
    const auto& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kata-db.sqlite"));
    c.make(path);
    const QByteArray before = contents(path);
    try {
        Database::open(path);
        FAIL() << "opened a bad file";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("kata-db.sqlite"))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << e.what();
    }
    EXPECT_EQ(contents(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    ::testing::Values(
        BadFileCase{"NotADatabase",
                    [](const QString& p) {
                        QFile f(p);
                        f.open(QIODevice::WriteOnly);
                        f.write(QByteArray("This is a shopping list, not a database.\n").repeated(200));
                    },
                    "not a database"},
        BadFileCase{"NewerVersion",
                    [](const QString& p) {
                        Database::createAtVersion(p, 19);
                        // Stamps the version one above the current 19.
                        rawExec(p, "PRAGMA user_version = 20");
                    },
                    "newer version"},
        BadFileCase{"ForeignDatabase",
                    [](const QString& p) {
                        // A valid SQLite file whose only table is unknown to the store.
                        sql::Connection c(p.toStdString(), sql::Connection::Mode::ReadWriteCreate);
                        c.exec("CREATE TABLE orders (x)");
                    },
                    "another program"},
        BadFileCase{"Damaged", makeDamaged, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A full check is expected when the file is at most maxBytes, when storedVersion is below 19 so an
// upgrade follows, or when a -wal file is present. The one case without a check is a current file
// one byte over the limit with no -wal file.
TEST(FileCheck, OpeningChecksSmallFilesUpgradesAndCrashLeftovers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kata-db.sqlite"));
    Database::createAtVersion(path, 19);
    const qint64 size = QFileInfo(path).size();
    struct Case {
        const char* name;
        int storedVersion;
        qint64 maxBytes;
        bool walLeft;
        bool checked;
    };
    const Case cases[] = {
        {"small current file", 19, size, false, true},
        {"large current file", 19, size - 1, false, false},
        {"large file before an upgrade", 18, size - 1, false, true},
        {"large file with a log left by a crash", 19, size - 1, true, true},
    };
    for (const Case& c : cases) {
        // Clears the -wal file from the previous case, so only walLeft cases have one.
        QFile::remove(path + QStringLiteral("-wal"));
        if (c.walLeft) {
            QFile wal(path + QStringLiteral("-wal"));
            ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
            wal.write(QByteArray(32, '\0'));
        }
        EXPECT_EQ(fullCheckAtOpen(path, c.storedVersion, c.maxBytes), c.checked) << c.name;
    }
}

TEST(FileCheck, TheLaterCheckFindsDamageAndPassesASoundFile) {
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("sound.sqlite"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.sqlite"));
    {
        // A file that open has just created is small enough to be checked at open.
        auto db = Database::open(sound);
        db->insert("sessions", Json{{"prozess", "Montage"}});
        EXPECT_TRUE(db->checkedAtOpen());
    }
    makeDamaged(damaged);
    const QByteArray before = contents(damaged);
    // nullopt means no damage was found; for the damaged file a non-empty report is expected.
    EXPECT_EQ(checkDatabaseFile(sound), std::nullopt);
    const auto damage = checkDatabaseFile(damaged);
    ASSERT_TRUE(damage.has_value());
    EXPECT_FALSE(damage->empty());
    EXPECT_EQ(contents(damaged), before) << "the check only reads";
}

TEST(OpenFailureLocked, ALockedFileIsReportedAndLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kata-db.sqlite"));
    Database::createAtVersion(path, 14);
    // A second connection holds an exclusive transaction with an uncommitted insert, so open
    // cannot take the file. After the rollback the version must still be 14, which shows open did
    // not upgrade it.
    sql::Connection other(path.toStdString(), sql::Connection::Mode::ReadWrite);
    other.exec("BEGIN EXCLUSIVE");
    other.exec("INSERT INTO sessions (id, doc) VALUES (1, '{}')");
    try {
        Database::open(path);
        FAIL() << "opened a locked file";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("locked"))) << e.what();
    }
    other.exec("ROLLBACK");
    sql::Statement v(other, "PRAGMA user_version");
    v.step();
    EXPECT_EQ(v.int64(0), 14) << "not upgraded";
}
