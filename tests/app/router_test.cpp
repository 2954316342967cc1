/*
 * Tests path matching, address parsing and the navigation history. A parameterised table checks
 * which pattern Router::match picks for a path, which :id it captures, and that an unmatched path
 * gives an empty pattern. Location::parse splits an address into a path and a decoded query. The
 * Router tests check the rewrite of /philosophy to /coaching, that navigating again to the same
 * place adds no entry, and how back, forward, replace and a new entry made after going back change
 * the history.
 */
#include "app/router.h"

#include <cctype>
#include <gtest/gtest.h>
#include <QSignalSpy>
#include <string>

using namespace taktora;

namespace {

// One row of the table. The pattern is empty when no route should match, and id is null when no
// parameter is expected.
struct MatchCase {
    const char* path;
    const char* pattern; // "" when nothing matches
    const char* id;      // expected ":id", or nullptr
};

// An empty fixture, needed only so that TEST_P can take MatchCase rows.
class RouteTable : public ::testing::TestWithParam<MatchCase> {};

} // namespace

TEST_P(RouteTable, MatchesPatternAndParameters) {
    const MatchCase& c = GetParam();
    const RouteMatch m = Router::match(QString::fromUtf8(c.path));
    EXPECT_EQ(m.pattern, QString::fromUtf8(c.pattern)) << c.path;
    // When no id is expected the params must be empty, which also checks that fixed routes capture
    // nothing.
    if (c.id)
        EXPECT_EQ(m.params.value(QStringLiteral("id")), QString::fromUtf8(c.id));
    else
        EXPECT_TRUE(m.params.isEmpty());
}

// Besides every fixed route, the cases cover a trailing slash (still a match), a missing id, an
// extra segment and unknown paths. Each case that should not match expects an empty pattern.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteTable,
    ::testing::Values(
        MatchCase{"/", "/", nullptr}, MatchCase{"/session/7", "/session/:id", "7"},
        MatchCase{"/session/abc", "/session/:id", "abc"}, MatchCase{"/session/7/", "/session/:id", "7"},
        MatchCase{"/session", "", nullptr}, MatchCase{"/session/7/steps", "", nullptr},
        MatchCase{"/times", "/times", nullptr}, MatchCase{"/stopwatch", "/stopwatch", nullptr},
        MatchCase{"/calculator", "/calculator", nullptr}, MatchCase{"/coaching", "/coaching", nullptr},
        MatchCase{"/analysis", "/analysis", nullptr}, MatchCase{"/privacy", "/privacy", nullptr},
        MatchCase{"/terms", "/terms", nullptr}, MatchCase{"/icon-preview", "/icon-preview", nullptr},
        MatchCase{"/philosophy", "", nullptr}, MatchCase{"/nowhere", "", nullptr},
        MatchCase{"/times/extra", "", nullptr}),
    [](const ::testing::TestParamInfo<MatchCase>& info) {
        // Builds a test name that gtest accepts: every non-alphanumeric byte becomes an
        // underscore, and the row index is appended so that names stay unique. For example,
        // /session/7 at index 1 gives _session_7_1.
        std::string name;
        for (const char* p = info.param.path; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(Location, ParsesQueryParameters) {
    const Location a = Location::parse(QStringLiteral("/analysis?sessionId=3"));
    EXPECT_EQ(a.path, QStringLiteral("/analysis"));
    EXPECT_EQ(a.query.value(QStringLiteral("sessionId")), QStringLiteral("3"));
    EXPECT_EQ(Router::match(a.path).pattern, QStringLiteral("/analysis"));

    // %20 and %26 decode to a space and an ampersand, and the #top part reaches neither the path
    // nor the note value.
    const Location b = Location::parse(QStringLiteral("/coaching?sessionId=12&note=a%20b%26c#top"));
    EXPECT_EQ(b.path, QStringLiteral("/coaching"));
    EXPECT_EQ(b.query.value(QStringLiteral("sessionId")), QStringLiteral("12"));
    EXPECT_EQ(b.query.value(QStringLiteral("note")), QStringLiteral("a b&c"));
    // Round trip through the address text keeps every value.
    EXPECT_EQ(Location::parse(b.toString()), b);

    const Location c = Location::parse(QStringLiteral("//session/4"));
    EXPECT_EQ(Router::match(c.path).params.value(QStringLiteral("id")), QStringLiteral("4"))
        << "a doubled slash is no host name";
}

// Navigating to /philosophy lands on /coaching with a single change signal. The history holds two
// entries: the start at / and /coaching. A router that starts at /philosophy also starts at
// /coaching, with one entry and no way back.
TEST(Router, PhilosophyIsReplacedAndNeverInHistory) {
    Router router;
    QSignalSpy changed(&router, &Router::locationChanged);
    router.navigate(QStringLiteral("/philosophy"));
    EXPECT_EQ(router.current().path, QStringLiteral("/coaching"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(router.historySize(), 2);
    for (const Location& entry : router.history())
        EXPECT_NE(entry.path, QStringLiteral("/philosophy"));
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
    router.forward();
    EXPECT_EQ(router.current().path, QStringLiteral("/coaching"));

    Router startedThere(QStringLiteral("/philosophy?sessionId=2"));
    EXPECT_EQ(startedThere.current().path, QStringLiteral("/coaching"));
    EXPECT_EQ(startedThere.historySize(), 1);
    EXPECT_FALSE(startedThere.canGoBack());
}

// Trace: the history grows from / to /times to /session/7, three entries in all. Going back to
// /times and then making a new entry drops /session/7, so the size stays 3. A replace swaps the
// current entry's query to 8 without adding an entry.
TEST(Router, HistoryBackForwardAndTruncation) {
    Router router;
    router.navigate(QStringLiteral("/times"));
    router.navigate(QStringLiteral("/session/7"));
    router.navigate(QStringLiteral("/session/7")); // same place: no second entry
    EXPECT_EQ(router.historySize(), 3);
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/times"));
    EXPECT_TRUE(router.canGoForward());
    router.navigate(QStringLiteral("/analysis?sessionId=7"));
    EXPECT_FALSE(router.canGoForward()) << "a new entry drops the forward entries";
    EXPECT_EQ(router.historySize(), 3);
    EXPECT_EQ(router.current().query.value(QStringLiteral("sessionId")), QStringLiteral("7"));

    router.replace(QStringLiteral("/analysis?sessionId=8"));
    EXPECT_EQ(router.historySize(), 3);
    router.back();
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
    // The spy is created after the earlier moves, so it counts only the refused back from the
    // first entry.
    QSignalSpy changed(&router, &Router::locationChanged);
    router.back(); // nothing before the first entry
    EXPECT_EQ(changed.count(), 0);
    router.forward();
    router.forward();
    EXPECT_EQ(router.current().query.value(QStringLiteral("sessionId")), QStringLiteral("8"));
}
