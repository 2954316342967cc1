/*
 * Tests statsReport, which turns a session and its steps into a JSON report: per-step figures for
 * the current recording and for all recordings, cost figures and standard times. Small hand-built
 * steps are used, and the expected values are worked out in the comments. When the build defines
 * TAKTORA_CLI_PATH, the command-line tool is also run as a child process against a database in a
 * temporary folder, and its printed report is compared with statsReport over the same stored data.
 */
#include "recording/stats_report.h"
#include "session_fixture.h"
#include "store/paths.h"
#include "store/queries.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace taktora {
namespace {

using test::kEmpty;
using test::rec;
using test::step;

// Session 7 with process and date set; when cyclesPerDay is left empty, the report picks the value
// and marks it as automatic.
Session session(std::optional<double> cyclesPerDay = std::nullopt) {
    Session s;
    s.id = 7;
    s.prozess = QStringLiteral("Assembly");
    s.aufnahmedatum = QStringLiteral("2026-03-04");
    s.cyclesPerDay = cyclesPerDay;
    return s;
}

// The worked example: averages 120 s, minima 90 s; step B also has an archive.
std::vector<Step> fixture() {
    return {step(rec({60000, 80000}), {}, "A"), step(rec({30000, 70000}), {rec({20000, kEmpty})}, "B")};
}

TEST(StatsReport, FiguresOfTheCurrentRecordingAndOfAllRecordings) {
    const Json r = statsReport(session(), fixture());
    EXPECT_EQ(r["sessionId"], 7);
    EXPECT_EQ(r["cycles"], 2);
    const Json& cur = r["currentRecording"];
    EXPECT_EQ(cur["steps"][0]["name"], "A");
    EXPECT_EQ(cur["steps"][0]["avgMs"], 70000);
    EXPECT_EQ(cur["steps"][0]["minMs"], 60000);
    EXPECT_EQ(cur["steps"][0]["maxMs"], 80000);
    EXPECT_EQ(cur["steps"][0]["count"], 2);
    // Cycle totals add the steps per cycle: 60000 + 30000 and 80000 + 70000. The fastest possible
    // cycle adds the minima 60000 + 30000, and 30000 saved out of 120000 is 25 %.
    EXPECT_EQ(cur["cycleTotalsMs"], Json::parse("[90000, 150000]"));
    EXPECT_EQ(cur["fastestPossibleMs"], 90000);
    EXPECT_EQ(cur["averageCycleMs"], 120000);
    EXPECT_EQ(cur["savingsMs"], 30000);
    EXPECT_EQ(cur["savingsPercent"], 25);

    const Json& all = r["allRecordings"];
    // With the archived 20000 added, B holds 30000, 70000 and 20000, averaging 40000, so the
    // average cycle is 70000 + 40000, and 30000 out of 110000 rounds to 27.3 %.
    EXPECT_EQ(all["steps"][1]["count"], 3);
    EXPECT_EQ(all["steps"][1]["minMs"], 20000);
    EXPECT_EQ(all["steps"][1]["avgMs"], 40000);
    EXPECT_EQ(all["fastestPossibleMs"], 80000);
    EXPECT_EQ(all["averageCycleMs"], 110000);
    EXPECT_EQ(all["savingsMs"], 30000);
    EXPECT_EQ(all["savingsPercent"], 27.3);

    const Json& cost = r["cost"];
    EXPECT_EQ(cost["costPerCycle"], 1.41);
    EXPECT_EQ(cost["cyclesPerDay"], 210);
    EXPECT_EQ(cost["cyclesPerDayAutomatic"], true);
    EXPECT_EQ(cost["annualProcessCost"], 65000);
    // The savings block carries the all-recordings savings; perYear 16250 equals 65000 · 30000 /
    // 120000, and perCycle 0.35 equals 1.41 · 0.25 rounded.
    EXPECT_EQ(cost["savings"]["savingsMs"], 30000) << "over all recordings first";
    EXPECT_EQ(cost["savings"]["savingsPercent"], 27.3);
    EXPECT_EQ(cost["savings"]["perCycle"], 0.35);
    EXPECT_EQ(cost["savings"]["perYear"], 16250);
}

TEST(StatsReport, NoTimesAndSetCycles) {
    // One step whose only cycle is empty: nothing counts, the cost figures are 0, the savings
    // block is null, and the set value of 100 cycles per day is used and reported as not
    // automatic.
    const Json r = statsReport(session(100), {step(rec({kEmpty}), {}, "A")});
    EXPECT_EQ(r["currentRecording"]["steps"][0]["count"], 0);
    EXPECT_EQ(r["currentRecording"]["steps"][0]["avgMs"], 0);
    EXPECT_EQ(r["cost"]["costPerCycle"], 0);
    EXPECT_EQ(r["cost"]["cyclesPerDay"], 100);
    EXPECT_EQ(r["cost"]["cyclesPerDayAutomatic"], false);
    EXPECT_EQ(r["cost"]["annualProcessCost"], 0);
    EXPECT_TRUE(r["cost"]["savings"].is_null());
    EXPECT_EQ(r["settings"]["cyclesPerDay"], 100);
}

// Work measurement: step A rated 120 % with 10 s and 12 s, step B with 5 s
// twice and an excluded 8 s, one time in C; 10 % allowance.
TEST(StatsReport, StandardTimesRequiredObservationsAndExcludedTimes) {
    Session s = session();
    s.allowancePct = 10;
    std::vector<Step> steps = {step(rec({10000, 12000}), {}, "A"), step(rec({5000, 5000, 8000}), {}, "B"),
                               step(rec({4000}), {}, "C")};
    // A's mean of 11000 at 120 % gives a normal time of 13200, and the 10 % allowance gives a
    // standard time of 14520; B stays at 100 % and its third time is excluded.
    steps[0].ratingPct = 120;
    steps[1].measurements[2]->excluded = true;
    const Json r = statsReport(s, steps);
    const Json& a = r["currentRecording"]["steps"][0];
    EXPECT_EQ(a["ratingPct"], 120);
    EXPECT_EQ(a["normalMs"], 13200);
    EXPECT_DOUBLE_EQ(a["standardMs"].get<double>(), 14520);
    EXPECT_EQ(a["requiredObservations"], 26) << "(1.96 · 1414 / (0.05 · 11000))² = 25.4";
    EXPECT_EQ(a["excludedCount"], 0);
    const Json& b = r["currentRecording"]["steps"][1];
    EXPECT_EQ(b["ratingPct"], 100);
    EXPECT_EQ(b["count"], 2);
    EXPECT_EQ(b["avgMs"], 5000) << "the excluded time counts nowhere";
    EXPECT_EQ(b["normalMs"], 5000);
    EXPECT_DOUBLE_EQ(b["standardMs"].get<double>(), 5500);
    // B's two counted times are equal, so their spread is zero and one observation is enough.
    EXPECT_EQ(b["requiredObservations"], 1);
    EXPECT_EQ(b["excludedCount"], 1);
    EXPECT_TRUE(r["currentRecording"]["steps"][2]["requiredObservations"].is_null()) << "one time only";
    // C's standard time is 4000 · 1.1 = 4400, which makes a standard cycle of 24420 ms.
    EXPECT_DOUBLE_EQ(r["currentRecording"]["standardCycleMs"].get<double>(), 14520 + 5500 + 4400);
    EXPECT_EQ(r["currentRecording"]["unitsPerHourAtStandard"], 147.4) << "3600 s / 24.42 s";
    EXPECT_EQ(r["settings"]["allowancePct"], 10);
    EXPECT_EQ(r["settings"]["accuracyPct"], 5);
    // Cycle totals skip the excluded time too: cycle 3 holds only B's excluded 8000 and sums to 0.
    EXPECT_EQ(r["currentRecording"]["cycleTotalsMs"], Json::parse("[19000, 17000, 0]"));
}

#ifdef TAKTORA_CLI_PATH
// The command-line tool over a data folder of its own.
class StatsCommand : public ::testing::Test {
protected:
    // Works out the database path the tool will use. XDG_DATA_HOME points at the temporary folder,
    // and QStandardPaths test mode is off only while paths::databaseFile runs; both are set back
    // afterwards. The startsWith check confirms that the file lies inside the folder.
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        // The file the tool will open: the program's own path rule under XDG_DATA_HOME.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QStandardPaths::setTestModeEnabled(false);
        dbFile = paths::databaseFile();
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_DATA_HOME", saved);
        ASSERT_TRUE(dbFile.startsWith(data.path()));
        // Session with one step A timed 60000 and 80000 ms in cycles 0 and 1, the same figures as
        // step A of the in-process fixture.
        auto db = Database::open(dbFile);
        sessionId =
            createSession(*db, NewSession{QStringLiteral("Assembly"), QStringLiteral("2026-03-04"), {}, {}});
        const Id a = addStep(*db, sessionId, 0, QStringLiteral("A"));
        setMeasurement(*db, a, 0, Measurement{0, 60000, 60000});
        setMeasurement(*db, a, 1, Measurement{0, 80000, 80000});
    }
    // Runs the tool with the folder as both data and config home and LANGUAGE set to en, waits up
    // to 30 s, copies out stdout and stderr, and returns the exit code.
    int run(const QStringList& args, QByteArray* out, QByteArray* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), data.path());
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAKTORA_CLI_PATH), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        *out = p.readAllStandardOutput();
        *err = p.readAllStandardError();
        return p.exitCode();
    }
    QTemporaryDir data;
    QString dbFile;
    Id sessionId = 0;
};

TEST_F(StatsCommand, PrintsTheReportAsJson) {
    QByteArray out, err;
    // The tool's output must equal, key for key, the statsReport computed here over the same
    // stored session and steps.
    ASSERT_EQ(run({QStringLiteral("stats"), QString::number(sessionId)}, &out, &err), 0) << err.toStdString();
    const Json printed = Json::parse(out.toStdString());
    auto db = Database::open(dbFile);
    std::vector<Step> steps;
    for (const StepPtr& s : readSteps(*db, sessionId))
        steps.push_back(*s);
    EXPECT_EQ(printed, statsReport(*readSession(*db, sessionId), steps));
    EXPECT_EQ(printed["currentRecording"]["steps"][0]["avgMs"], 70000);
    // sessionId is expected as the first key after the opening brace.
    EXPECT_TRUE(out.startsWith("{\n  \"sessionId\"")) << "two-space indentation";
}

TEST_F(StatsCommand, PrintsTheStandardTimes) {
    {
        auto db = Database::open(dbFile);
        const Id a = readSteps(*db, sessionId).front()->id;
        // Cycle 2 gets a 200000 ms time that is then excluded, so A still counts only 60000 and
        // 80000.
        setMeasurement(*db, a, 2, Measurement{0, 200000, 200000});
        setMeasurementExcluded(*db, a, 2, true);
        setStepRating(*db, a, 90);
        setAllowance(*db, sessionId, 20);
    }
    QByteArray out, err;
    ASSERT_EQ(run({QStringLiteral("stats"), QString::number(sessionId)}, &out, &err), 0) << err.toStdString();
    const Json printed = Json::parse(out.toStdString());
    const Json& a = printed["currentRecording"]["steps"][0];
    // 60 s and 80 s counted: mean 70 s, normal 63 s, standard 75.6 s.
    EXPECT_EQ(a["ratingPct"], 90);
    EXPECT_EQ(a["normalMs"], 63000);
    EXPECT_DOUBLE_EQ(a["standardMs"].get<double>(), 75600);
    EXPECT_EQ(a["requiredObservations"], 63) << "(1.96 · 14142 / (0.05 · 70000))² = 62.7";
    EXPECT_EQ(a["excludedCount"], 1);
    EXPECT_DOUBLE_EQ(printed["currentRecording"]["standardCycleMs"].get<double>(), 75600);
    // 3600 s / 75.6 s = 47.62, printed as 47.6.
    EXPECT_EQ(printed["currentRecording"]["unitsPerHourAtStandard"], 47.6);
}

TEST_F(StatsCommand, UnknownSessionFails) {
    QByteArray out, err;
    // An id 100 above the only session does not exist: the tool must exit with a nonzero code,
    // leave stdout empty and write a message to stderr. A non-numeric id also fails.
    EXPECT_NE(run({QStringLiteral("stats"), QString::number(sessionId + 100)}, &out, &err), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(err.trimmed().isEmpty());
    EXPECT_NE(run({QStringLiteral("stats"), QStringLiteral("abc")}, &out, &err), 0);
}
#endif

} // namespace
} // namespace taktora
