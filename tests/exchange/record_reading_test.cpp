#include "exchange/backup_format.h"
#include "exchange/session_file.h"
#include "exchange_fixture.h"

using namespace taktora;
using namespace taktora::exchange;
using namespace taktora::test;

namespace {

// A backup of `sessions` sessions of two steps each, one record of it replaced.
std::string backupText(int sessions, int badAt = -1, const std::string& bad = {}) {
    std::string text = R"({"version":2,"sessions":[)";
    for (int i = 1; i <= sessions; ++i) {
        text += i == badAt
                    ? bad
                    : R"({"id":)" + std::to_string(i) + R"(,"prozess":"P )" + std::to_string(i) + "\"}";
        text += i < sessions ? ",\n  " : "";
    }
    text += R"(],"steps":[)";
    for (int i = 1; i <= sessions * 2; ++i) {
        text += R"({"id":)" + std::to_string(i) + R"(,"sessionId":)" + std::to_string((i + 1) / 2) +
                R"(,"measurements":[{"startMs":0,"endMs":12,"deltaMs":12},null]})";
        text += i < sessions * 2 ? ",\n  " : "";
    }
    return text + "]}";
}

} // namespace

// Records are read in parallel batches; many of them make sure several batches are under way.
TEST(ParallelReading, AgreesWithTheDocumentReaderAcrossManyBatches) {
    FixedClock clock;
    TempStore fromFile;
    TempStore fromContent;
    const std::string text = backupText(3000);
    const QString path =
        writeFile(fromFile.dir, QStringLiteral("many.json"), QByteArray::fromStdString(text));
    const ReadSummary a = restoreBackupFile(*fromFile.db, path);
    const ReadSummary b = restoreBackup(*fromContent.db, Json::parse(text));
    EXPECT_EQ(a.sessions, 3000);
    EXPECT_EQ(a.steps, 6000);
    EXPECT_EQ(b.steps, 6000);
    EXPECT_EQ(everything(*fromFile.db), everything(*fromContent.db));
    // Nothing of the file is kept apart from the store: a restored record reads as written.
    EXPECT_EQ((*fromFile.db->get("steps", 5999))["measurements"][0]["deltaMs"], 12);
}

TEST(ParallelReading, TheFirstFaultInTheFileDecidesTheMessage) {
    TempStore s;
    fillAllTables(*s.db);
    const Json before = everything(*s.db);
    struct Case {
        int at;
        const char* record;
        QString message;
    };
    const Case cases[] = {
        {2500, R"({"id":"2500"})", invalidBackupText()},             // wrong shape
        {2500, R"({"id":2500,"prozess":"a\x"})", invalidJsonText()}, // not JSON inside the record
        {2500, R"({"id":1})", invalidBackupText()},                  // a key twice, far apart
        {10, R"({"id":10,"prozess":[[[[[[]]]]]]})", QString()},      // fine: stands for the later fault
    };
    for (const Case& c : cases) {
        // The record at 2500 is faulty, and so is the frame at the very end (a missing bracket).
        const std::string text = backupText(3000, c.at, c.record);
        const QString path = writeFile(s.dir, QStringLiteral("fault.json"),
                                       QByteArray::fromStdString(text.substr(0, text.size() - 1)));
        try {
            restoreBackupFile(*s.db, path);
            ADD_FAILURE() << "accepted " << c.record;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.message.isEmpty() ? invalidJsonText() : c.message) << c.record;
        }
        EXPECT_EQ(everything(*s.db), before);
    }
}

TEST(ParallelReading, ARecordOverItsSizeLimitIsRefused) {
    TempStore s;
    ReadLimits limits = restoreLimits();
    limits.maxRecordBytes = 2000;
    const std::string name(3000, 'n');
    const std::string text = R"({"version":2,"sessions":[{"id":1,"prozess":")" + name + R"("}],"steps":[]})";
    const QString path = writeFile(s.dir, QStringLiteral("wide.json"), QByteArray::fromStdString(text));
    try {
        restoreBackupFile(*s.db, path, {}, limits);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), invalidBackupText());
    }
    limits.maxRecordBytes = 4000;
    EXPECT_EQ(restoreBackupFile(*s.db, path, {}, limits).sessions, 1);
}

TEST(PreparedReads, AnImportWritesNothingUntilItIsApplied) {
    FixedClock clock;
    TempStore s;
    fillAllTables(*s.db);
    const Json before = everything(*s.db);
    const QString path = s.dir.filePath(QStringLiteral("backup.json"));
    writeToPath(BackupFormat(), *s.db, path);
    const auto import = readSessionFile(path);
    EXPECT_EQ(everything(*s.db), before);
    EXPECT_EQ(applyImport(*s.db, *import).sessions, 2);
    EXPECT_EQ(s.db->count("sessions"), 4);
}
