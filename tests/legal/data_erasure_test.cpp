/*
 * Tests erasing all program data. eraseAllData must empty every schema table in one transaction
 * and remove the program's own preferences, while leaving another program's entry in the same
 * settings file. The fixture seeds demo data, adds a minimal record to each table still empty,
 * sets every program preference and writes a foreign key, so an erase that skips anything shows
 * up. A trigger forces a failure to check the rollback, and a separate test covers a preferences
 * file that cannot be written.
 */
#include "../store/store_fixture.h"
#include "exchange/demo_data.h"
#include "guidance/data_erasure.h"
#include "store/erase_all.h"
#include "store/error.h"
#include "store/schema.h"
#include "store/session_ops.h"

#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace taktora::test {
namespace {

// Written with QSettings directly, outside the program's own keys, to show the erase leaves it in
// place.
const QString kForeignKey = QStringLiteral("another-tool/window");

// A store with records in every table of the schema and every preference set,
// beside an entry of another program in the same settings file.
class DataErasure : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh store seeds 4 demo records. The loop below fills any table the demo data leaves
        // empty.
        ASSERT_EQ(exchange::seedDemoData(db), 4);
        for (const TableSpec& table : currentTables()) {
            if (db.count(table.name) > 0)
                continue;
            // createdAt is the only column given. A table without auto-increment also needs its
            // key set by hand.
            Json record{{"createdAt", 1}};
            if (!table.autoIncrement)
                record[table.key] = 1;
            db.insert(table.name, record);
        }
        for (const TableSpec& table : currentTables())
            ASSERT_GT(db.count(table.name), 0) << table.name;
        for (PrefKey key : programPreferenceKeys())
            store.prefs.setValue(key, QStringLiteral("set"));
        // Flushes the program preferences to the file before a second QSettings writes the same
        // file.
        store.prefs.sync();
        QSettings foreign(prefsFile(), QSettings::IniFormat);
        foreign.setValue(kForeignKey, QStringLiteral("kept"));
    }

    QString prefsFile() const { return store.dir.filePath(QStringLiteral("prefs.ini")); }

    std::map<std::string, std::int64_t> counts() {
        std::map<std::string, std::int64_t> out;
        for (const TableSpec& table : currentTables())
            out[table.name] = db.count(table.name);
        return out;
    }

    TempStore store;
    Database& db = *store.db;
};

TEST_F(DataErasure, EmptiesEveryTableInOneCommitAndRemovesOnlyTheProgramsPreferences) {
    // The session id taken before erasing; ids created afterwards must exceed it.
    const Id lastSession = db.orderedBy("sessions", "id", true).front()["id"].get<Id>();
    std::vector<ChangeSet> announced;
    QObject::connect(&db, &Database::changed, [&](const ChangeSet& c) { announced.push_back(c); });

    // nullopt means success; a failure returns its message.
    EXPECT_EQ(guidance::eraseAllData(db, store.prefs), std::nullopt);

    for (const auto& [table, n] : counts())
        EXPECT_EQ(n, 0) << table;
    // A single changed signal covering every table shows the deletes ran in one commit.
    ASSERT_EQ(announced.size(), 1u) << "one transaction, announced once";
    EXPECT_EQ(announced[0].size(), currentTables().size());
    // Only rows are deleted, so the schema version stays the same.
    EXPECT_EQ(db.version(), kSchemaVersion);

    // Reopening the file shows the removal reached the disk, not just memory.
    const Preferences reopened(prefsFile());
    for (PrefKey key : programPreferenceKeys()) {
        EXPECT_FALSE(store.prefs.contains(key)) << Preferences::keyName(key).toStdString();
        EXPECT_FALSE(reopened.contains(key)) << "on disk: " << Preferences::keyName(key).toStdString();
    }
    EXPECT_EQ(QSettings(prefsFile(), QSettings::IniFormat).value(kForeignKey).toString(),
              QStringLiteral("kept"));

    // Ids keep counting: nothing created later inherits an erased record's id
    // (autosave folders and calculator links are keyed by it).
    const Id next =
        createSession(db, NewSession{QStringLiteral("After"), QStringLiteral("2026-12-17"), {}, {}});
    EXPECT_GT(next, lastSession);
}

TEST_F(DataErasure, TheStartUpSeedingFillsTheErasedStoreAgain) {
    ASSERT_EQ(guidance::eraseAllData(db, store.prefs), std::nullopt);
    // After erasing, seeding treats the store as empty again and adds its 4 records, including one
    // workflow.
    EXPECT_EQ(exchange::seedDemoData(db), 4);
    EXPECT_EQ(db.count("workflows"), 1);
}

TEST_F(DataErasure, AFailureKeepsEveryRecordAndEveryPreferenceAndIsLogged) {
    // The last table refuses: every table before it was already cleared inside
    // the transaction, so only a rollback keeps them.
    const std::string last = currentTables().back().name;
    // The trigger aborts deletes on the last table, after the earlier tables were already emptied
    // in the same transaction.
    rawExec(store.path, "CREATE TRIGGER refuse BEFORE DELETE ON \"" + last +
                            "\" BEGIN SELECT RAISE(ABORT, 'erase refused'); END");
    const auto before = counts();
    // Static because the handler lambda must be captureless to convert to a function pointer, so
    // it cannot capture a local.
    static QStringList warnings;
    warnings.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& msg) { warnings << msg; });

    const auto error = guidance::eraseAllData(db, store.prefs);

    // The previous handler is restored before any assertion, so a failing ASSERT does not leave
    // the capturing handler installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("erase refused"))) << error->toStdString();
    EXPECT_EQ(counts(), before);
    const Preferences reopened(prefsFile());
    for (PrefKey key : programPreferenceKeys()) {
        EXPECT_EQ(store.prefs.value(key), QStringLiteral("set")) << Preferences::keyName(key).toStdString();
        EXPECT_TRUE(reopened.contains(key)) << Preferences::keyName(key).toStdString();
    }
    // Exactly one warning is expected, carrying the delete-all tag.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("[DeleteAll] Error:"))) << warnings[0].toStdString();
}

// Replacing the settings folder with a plain file of the same name makes the path unwritable.
// eraseProgramPreferences must then throw Error and keep the values in memory.
TEST(ProgramPreferences, AFileThatCannotBeWrittenKeepsEveryEntry) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("settings"));
    ASSERT_TRUE(QDir().mkdir(folder));
    Preferences prefs(folder + QStringLiteral("/prefs.ini"));
    prefs.store(PrefKey::Onboarded, QStringLiteral("1"));
    prefs.store(PrefKey::CalcState, QStringLiteral("{}"));
    // The folder turns into a plain file: nothing can be written there any more.
    ASSERT_TRUE(QDir().rename(folder, dir.filePath(QStringLiteral("moved"))));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_THROW(eraseProgramPreferences(prefs), Error);
    EXPECT_EQ(prefs.value(PrefKey::Onboarded), QStringLiteral("1"));
    EXPECT_EQ(prefs.value(PrefKey::CalcState), QStringLiteral("{}"));
}

} // namespace
} // namespace taktora::test
