#include "exchange/backup_format.h"
#include "exchange/record_spool.h"
#include "exchange/session_file.h"
#include "exchange_fixture.h"

using namespace taktora;
using namespace taktora::exchange;
using namespace taktora::test;

namespace {

std::vector<std::tuple<int, std::optional<Id>, std::optional<Id>, std::string>> readAll(RecordSpool& spool) {
    std::vector<std::tuple<int, std::optional<Id>, std::optional<Id>, std::string>> all;
    RecordSpool::Reader reader(spool);
    SpooledRecord r;
    while (reader.next(r))
        all.emplace_back(r.table, r.id, r.sessionId, std::string(r.doc));
    return all;
}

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

TEST(RecordSpool, GivesBackTheRecordsInOrderWhetherKeptInMemoryOrInATemporaryFile) {
    std::string big(1'500'000, 'x');
    for (std::size_t budget : {std::size_t(64) * 1024 * 1024, std::size_t(0)}) {
        RecordSpool spool(budget);
        for (int i = 0; i < 40; ++i)
            spool.append(i % 13, i % 3 ? std::optional<Id>(i) : std::nullopt,
                         i % 2 ? std::optional<Id>(100 + i) : std::nullopt,
                         i % 10 ? "{\"n\":" + std::to_string(i) + "}" : big);
        EXPECT_EQ(spool.spilled(), budget == 0);
        const auto all = readAll(spool);
        ASSERT_EQ(all.size(), 40u);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(std::get<0>(all[i]), i % 13);
            EXPECT_EQ(std::get<1>(all[i]), i % 3 ? std::optional<Id>(i) : std::nullopt);
            EXPECT_EQ(std::get<2>(all[i]), i % 2 ? std::optional<Id>(100 + i) : std::nullopt);
            EXPECT_EQ(std::get<3>(all[i]), i % 10 ? "{\"n\":" + std::to_string(i) + "}" : big);
        }
    }
}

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
        readBackupFile(path, {}, limits);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), invalidBackupText());
    }
    limits.maxRecordBytes = 4000;
    EXPECT_EQ(readBackupFile(path, {}, limits)->counts.sessions, 1);
}

TEST(PreparedReads, NothingIsWrittenUntilTheyAreApplied) {
    FixedClock clock;
    TempStore s;
    fillAllTables(*s.db);
    const Json before = everything(*s.db);
    const QString path = s.dir.filePath(QStringLiteral("backup.json"));
    writeToPath(BackupFormat(), *s.db, path);
    const auto restore = readBackupFile(path);
    const auto import = readSessionFile(path);
    EXPECT_EQ(everything(*s.db), before);
    EXPECT_EQ(restore->counts.sessions, 2);
    EXPECT_EQ(applyImport(*s.db, *import).sessions, 2);
    EXPECT_EQ(s.db->count("sessions"), 4);
    EXPECT_EQ(applyRestore(*s.db, *restore).sessions, 2);
    EXPECT_EQ(s.db->count("sessions"), 2);
}
