/*
 * Runs a table of malformed files through both readers, the full restore and the single-session
 * import. Each one must be refused with the expected message and leave the filled store unchanged.
 * The Expect value chooses the message: a file that cannot be parsed gives invalidJsonText
 * whichever reader is used, while parsed but malformed content gives that reader's own text.
 * Further tests check the file size limits using sparse files, the missing-file message and the
 * edges of the depth and list limits.
 */
#include "exchange/backup_format.h"
#include "exchange/file_checks.h"
#include "exchange/session_file.h"
#include "exchange_fixture.h"

#include <QDir>

using namespace taktora;
using namespace taktora::exchange;
using namespace taktora::test;

namespace {

// NotJson means the bytes do not parse. WrongFormat means they parse but break the file's rules or
// a reading limit.
enum class Expect { NotJson, WrongFormat };

struct BadFile {
    const char* name;
    std::string bytes;
    Expect expect;
};

// Builds a file that is valid apart from the given steps, with one session of id 1 for the steps
// to point at.
std::string withSteps(const std::string& steps) {
    return R"({"version":2,"sessions":[{"id":1}],"steps":)" + steps + "}";
}

// Builds a minimal valid file with one more member added after steps. Its name is written as
// given, so an oversized name reaches the reader.
std::string withMember(const std::string& name, const std::string& value) {
    return R"({"version":2,"sessions":[],"steps":[],")" + name + "\":" + value + "}";
}

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// Nests depth empty arrays: nested(2) gives [[]].
std::string nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// Cases that overrun a limit, such as deep nesting, too many slots or overlong text, are expected
// as WrongFormat, not NotJson. Invalid UTF-8 inside a string and the overflowing number 1e999
// count as not JSON.
std::vector<BadFile> badFiles() {
    return {
        {"NotJson", "{version: 2", Expect::NotJson},
        {"EmptyFile", "", Expect::NotJson},
        {"TrailingGarbage", R"({"version":2,"sessions":[],"steps":[]} x)", Expect::NotJson},
        {"InvalidUtf8", "{\"version\":2,\"sessions\":[{\"prozess\":\"\xff\xfe\"}],\"steps\":[]}",
         Expect::NotJson},
        {"NumbersSplitByABlank", R"({"version":2,"sessions":[{"id":1 2}],"steps":[]})", Expect::NotJson},
        {"LiteralSplitByABlank", R"({"version":2,"sessions":[],"steps":[],"extra":tr ue})", Expect::NotJson},
        {"RecordNeverEnds", R"({"version":2,"sessions":[{"id":1,"prozess":"a}]"]}]}", Expect::NotJson},
        {"NumberOverflow", R"({"version":2,"sessions":[{"id":1,"annualSalary":1e999}],"steps":[]})",
         Expect::NotJson},
        {"RootIsAnArray", "[]", Expect::WrongFormat},
        {"VersionMissing", R"({"sessions":[],"steps":[]})", Expect::WrongFormat},
        {"VersionZero", R"({"version":0,"sessions":[],"steps":[]})", Expect::WrongFormat},
        {"VersionFalse", R"({"version":false,"sessions":[],"steps":[]})", Expect::WrongFormat},
        {"VersionNull", R"({"version":null,"sessions":[],"steps":[]})", Expect::WrongFormat},
        {"VersionEmptyText", R"({"version":"","sessions":[],"steps":[]})", Expect::WrongFormat},
        {"SessionsNotAnArray", R"({"version":2,"sessions":{},"steps":[]})", Expect::WrongFormat},
        {"StepsMissing", R"({"version":2,"sessions":[]})", Expect::WrongFormat},
        {"ElementNotAnObject", R"({"version":2,"sessions":[1],"steps":[]})", Expect::WrongFormat},
        {"OtherTableNotAnArray", withMember("calcSnapshots", "\"x\""), Expect::WrongFormat},
        {"OtherTableElementNotAnObject", withMember("reflections", "[[]]"), Expect::WrongFormat},
        {"IdAsText", R"({"version":2,"sessions":[{"id":"1"}],"steps":[]})", Expect::WrongFormat},
        {"IdAsFraction", R"({"version":2,"sessions":[{"id":1.5}],"steps":[]})", Expect::WrongFormat},
        {"IdZero", R"({"version":2,"sessions":[{"id":0}],"steps":[]})", Expect::WrongFormat},
        {"IdNegative", R"({"version":2,"sessions":[{"id":-4}],"steps":[]})", Expect::WrongFormat},
        {"IdBeyondTheSafeRange", R"({"version":2,"sessions":[{"id":9223372036854775807}],"steps":[]})",
         Expect::WrongFormat},
        {"DuplicateIds", R"({"version":2,"sessions":[{"id":1},{"id":1}],"steps":[]})", Expect::WrongFormat},
        {"DuplicateStepIds", withSteps(R"([{"id":5,"sessionId":1},{"id":5,"sessionId":1}])"),
         Expect::WrongFormat},
        {"StepSessionIdAsText", withSteps(R"([{"id":5,"sessionId":"1"}])"), Expect::WrongFormat},
        {"StepNrAsFraction", withSteps(R"([{"id":5,"sessionId":1,"nr":0.5}])"), Expect::WrongFormat},
        {"MeasurementsText", withSteps(R"([{"id":5,"sessionId":1,"measurements":"x"}])"),
         Expect::WrongFormat},
        {"MeasurementNotAnObject", withSteps(R"([{"id":5,"sessionId":1,"measurements":[12]}])"),
         Expect::WrongFormat},
        {"MeasurementWithoutDelta", withSteps(R"([{"id":5,"sessionId":1,"measurements":[{"startMs":0}]}])"),
         Expect::WrongFormat},
        {"DeltaAsText", withSteps(R"([{"id":5,"sessionId":1,"measurements":[{"deltaMs":"9"}]}])"),
         Expect::WrongFormat},
        {"ArchiveNotAList", withSteps(R"([{"id":5,"sessionId":1,"previousRecordings":["x"]}])"),
         Expect::WrongFormat},
        {"TooManySlots",
         withSteps(R"([{"id":5,"sessionId":1,"measurements":[)" + repeated("null,", 10'000) + "null]}]"),
         Expect::WrongFormat},
        {"TagStepIdAsText", withMember("mudaTags", R"([{"sessionId":1,"stepId":"2"}])"), Expect::WrongFormat},
        {"SnapshotLinkAsText", withMember("calcSnapshots", R"([{"state":{"linkedSessionId":"1"}}])"),
         Expect::WrongFormat},
        {"TargetKpiLinkAsText",
         withMember("calcSnapshots",
                    R"([{"state":{"zielKennzahlen":[{"key":"nwzz","linkedSessionId":[1]}]}}])"),
         Expect::WrongFormat},
        {"SnapshotStateNotAnObject", withMember("calcSnapshots", R"([{"state":"x"}])"), Expect::WrongFormat},
        {"EdgeBlockIdAsText", withMember("flowEdges", R"([{"workflowId":1,"sourceBlockId":"a"}])"),
         Expect::WrongFormat},
        {"DeepNesting10000", withMember("extra", nested(10'000)), Expect::WrongFormat},
        {"DeepNestingAtTheRoot", nested(10'000), Expect::WrongFormat},
        {"TextTooLong",
         R"({"version":2,"sessions":[{"prozess":")" + std::string(100'001, 'a') + R"("}],"steps":[]})",
         Expect::WrongFormat},
        {"MemberNameTooLong", withMember(std::string(100'001, 'k'), "1"), Expect::WrongFormat},
    };
}

// One reader under test, with the message it gives for wrong content and the call that reads a
// path into the store.
struct Reader {
    const char* name;
    QString wrongFormat;
    std::function<void(Database&, const QString&)> read;
};

std::vector<Reader> readers() {
    return {
        {"Restore", invalidBackupText(), [](Database& db, const QString& p) { restoreBackupFile(db, p); }},
        {"Import", invalidSessionFileText(),
         [](Database& db, const QString& p) { importSessionFile(db, p); }}};
}

// Each parameter pairs one bad file with one reader.
class BadFileTest : public ::testing::TestWithParam<std::tuple<BadFile, Reader>> {};

} // namespace

TEST_P(BadFileTest, IsRefusedWithItsMessageAndNothingChanges) {
    const auto& [bad, reader] = GetParam();
    FixedClock clock;
    TempStore s;
    // The store is filled first, so a reader that cleared or wrote anything before refusing would
    // show up in the comparison at the end.
    fillAllTables(*s.db);
    const Json before = everything(*s.db);
    const QString path = writeFile(s.dir, QStringLiteral("bad.json"), QByteArray::fromStdString(bad.bytes));
    try {
        reader.read(*s.db, path);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        // A file that is not JSON must give the same message from both readers. Wrong content
        // gives the reader's own message.
        EXPECT_EQ(e.message(), bad.expect == Expect::NotJson ? invalidJsonText() : reader.wrongFormat);
    }
    EXPECT_EQ(everything(*s.db), before);
}

// Every bad file runs with every reader. Test names join the reader's name and the case's name,
// for example RestoreNotJson.
INSTANTIATE_TEST_SUITE_P(Table, BadFileTest,
                         ::testing::Combine(::testing::ValuesIn(badFiles()), ::testing::ValuesIn(readers())),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
                         });

TEST(FileSize, ImportStopsAtOneHundredMegabytesAndRestoreAtFourGigabytes) {
    // Exactly 100 MiB passes and one byte more is refused. The restore limit is 4 GiB, and its
    // message names 4096 MB.
    EXPECT_NO_THROW(checkFileSize(100LL * 1024 * 1024, ReadLimits()));
    EXPECT_THROW(checkFileSize(100LL * 1024 * 1024 + 1, ReadLimits()), Error);
    EXPECT_NO_THROW(checkFileSize(4LL * 1024 * 1024 * 1024, restoreLimits()));
    try {
        checkFileSize(4LL * 1024 * 1024 * 1024 + 1, restoreLimits());
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("4096 MB"))) << e.message().toStdString();
    }
}

// Sparse files: the tests stay fast and take no disk space.
QString sparseFile(const QTemporaryDir& dir, qint64 bytes) {
    // Resizing a freshly opened empty file extends it without writing data, so it reads back as
    // zeros. On failure the test records an error and still returns the name.
    QFile big(dir.filePath(QStringLiteral("big.json")));
    if (!big.open(QIODevice::WriteOnly) || !big.resize(bytes))
        ADD_FAILURE() << "cannot make " << big.fileName().toStdString();
    return big.fileName();
}

TEST(FileSize, ImportRefusesA200MegabyteFileBeforeReadingItAndNamesItsLimit) {
    FixedClock clock;
    TempStore s;
    fillAllTables(*s.db);
    const Json before = everything(*s.db);
    const QString big = sparseFile(s.dir, 200LL * 1024 * 1024);
    try {
        importSessionFile(*s.db, big);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        // The size is checked before any byte is read, and the message names the 100 MB limit.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Import reads files of up to 100 MB; this file is larger and is not read."));
    }
    EXPECT_EQ(everything(*s.db), before);
}

TEST(FileSize, RestoreReadsA200MegabyteFileAndRefusesOneOverFourGigabytes) {
    FixedClock clock;
    TempStore s;
    fillAllTables(*s.db);
    const Json before = everything(*s.db);
    // No size limit at 200 MB: the zeros are read and found not to be JSON.
    try {
        // 200 MB is under the restore limit, so the zeros are read in full and refused as not
        // JSON.
        restoreBackupFile(*s.db, sparseFile(s.dir, 200LL * 1024 * 1024));
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), invalidJsonText());
    }
    try {
        // One byte over 4 GiB is refused on its size alone.
        restoreBackupFile(*s.db, sparseFile(s.dir, 4LL * 1024 * 1024 * 1024 + 1));
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("4096 MB"))) << e.message().toStdString();
    }
    EXPECT_EQ(everything(*s.db), before);
}

TEST(FileSize, AMissingFileNamesTheFile) {
    TempStore s;
    try {
        restoreBackupFile(*s.db, s.dir.filePath(QStringLiteral("fehlt.json")));
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        // The message names the missing file.
        EXPECT_TRUE(e.message().contains(QStringLiteral("fehlt.json"))) << e.message().toStdString();
    }
}

TEST(Limits, ListsAndDepthJustWithinTheLimitsPass) {
    ReadLimits limits;
    // The limits are lowered so that small texts can reach their edges.
    limits.maxDepth = 8;
    limits.maxListLength = 3;
    limits.maxSlots = 3;
    // root, steps, step, measurements, slot: depth 4 objects and arrays.
    const std::string ok = withSteps(R"([{"id":5,"sessionId":1,"measurements":[null,{"deltaMs":1},null]}])");
    EXPECT_NO_THROW(
        checkExchangeContent(parseLimitedJson(ok, QStringLiteral("f"), limits), QStringLiteral("f"), limits));
    // Four slots are over both lists' limit of 3, while three pass above.
    const std::string tooLong = withSteps(R"([{"id":5,"sessionId":1,"measurements":[null,null,null,null]}])");
    EXPECT_THROW(parseLimitedJson(tooLong, QStringLiteral("f"), limits), Error);
    // Eight nested arrays meet maxDepth 8 exactly, and nine go one level over it.
    EXPECT_NO_THROW(parseLimitedJson(nested(8), QStringLiteral("f"), limits));
    EXPECT_THROW(parseLimitedJson(nested(9), QStringLiteral("f"), limits), Error);
}
