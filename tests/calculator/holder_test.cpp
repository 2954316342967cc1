/*
 * Tests CalcStateHolder over the fixture's preferences: when it shows the demo, when it writes,
 * and how it loads a stored or unreadable entry. It also checks how a first typed edit differs
 * from a structural change, and what reset, link and unlink do. Finally it covers how a pending
 * link in PrefKey::CalcLinkedSession is taken once at construction.
 */
#include "calc_fixture.h"
#include "calculator/calc_state_holder.h"
#include "store/error.h"

#include <QSignalSpy>

namespace taktora::calc {
namespace {

using Holder = test::CalcFixture;

// Takes the state by value so that the edit lambdas can return a changed copy.
CalcState withZielDemand(CalcState s, double demand) {
    s.ziel.bedarfProTag = demand;
    return s;
}

TEST_F(Holder, FreshInstallShowsDemoAndWritesOnlyOnChange) {
    CalcStateHolder holder(db(), prefs());
    EXPECT_TRUE(holder.isDemo());
    // Showing the demo writes nothing; only the first change stores an entry.
    EXPECT_FALSE(prefs().contains(PrefKey::CalcState));
    holder.setState([](CalcState s) { return withZielDemand(s, 130); });
    EXPECT_EQ(storedState().ziel.bedarfProTag, 130);
}

TEST_F(Holder, UnreadableEntryShowsDemoAndIsReplacedByNextChange) {
    prefs().setValue(PrefKey::CalcState, QStringLiteral("{\"ist\": [broken"));
    CalcStateHolder holder(db(), prefs());
    EXPECT_TRUE(holder.isDemo());
    // The unreadable text stays in place and the demo is shown until editState replaces the entry.
    EXPECT_EQ(prefs().value(PrefKey::CalcState),
              QStringLiteral("{\"ist\": [broken")); // untouched until a change
    holder.editState([](CalcState s) { return withZielDemand(s, 5); });
    EXPECT_EQ(storedState().ziel.bedarfProTag, 5);
}

TEST_F(Holder, StoredStateIsCompleted) {
    // Missing parts are taken from the demo, and the wrongly typed investments are replaced by the
    // demo list; any readable entry means the state is no longer the demo.
    prefs().setValue(PrefKey::CalcState, QStringLiteral(R"({"ist":{"bedarfProTag":80},"investments":7})"));
    CalcStateHolder holder(db(), prefs());
    EXPECT_EQ(holder.state().ist.bedarfProTag, 80);
    EXPECT_EQ(holder.state().ziel, demoState().ziel);
    EXPECT_EQ(holder.state().investments, demoState().investments);
    EXPECT_FALSE(holder.isDemo());
}

// The first typed value leaves that value and zeros everywhere else.
TEST_F(Holder, FirstEditFromDemoStartsFromEmpty) {
    CalcStateHolder holder(db(), prefs());
    // editState on the demo starts from emptyState, so only the typed target demand survives.
    holder.editState([](CalcState s) { return withZielDemand(s, 5); });
    EXPECT_EQ(holder.state(), withZielDemand(emptyState(), 5));
    // Later edits keep what is there.
    holder.editState([](CalcState s) {
        s.ist.pausenMin = 20;
        return s;
    });
    EXPECT_EQ(holder.state().ziel.bedarfProTag, 5);
    EXPECT_EQ(holder.state().ist.pausenMin, 20);
}

TEST_F(Holder, StructuralChangeKeepsDemoValues) {
    CalcStateHolder holder(db(), prefs());
    holder.setState([](CalcState s) {
        // A structural change goes through setState and keeps the demo values, so the demo's
        // investment list grows to four entries.
        s.investments.push_back({});
        return s;
    });
    EXPECT_FALSE(holder.isDemo());
    EXPECT_EQ(holder.state().investments.size(), 4u);
    EXPECT_EQ(holder.state().ist, demoState().ist);
    // No longer the demo: a typed value now keeps the rest.
    holder.editState([](CalcState s) { return withZielDemand(s, 5); });
    EXPECT_EQ(holder.state().ist, demoState().ist);
}

TEST_F(Holder, NextHolderReadsTheStoredState) {
    {
        CalcStateHolder holder(db(), prefs());
        holder.editState([](CalcState s) {
            s.zielBeschreibung = QStringLiteral("≤ 45 s je Stück");
            return s;
        });
    }
    CalcStateHolder reopened(db(), prefs());
    EXPECT_EQ(reopened.state().zielBeschreibung, QStringLiteral("≤ 45 s je Stück"));
    // The current side stays empty because the first edit started from the empty state.
    EXPECT_EQ(reopened.state().ist, emptyState().ist);
}

TEST_F(Holder, ResetGivesDemoWithoutLinkAndStoresIt) {
    CalcStateHolder holder(db(), prefs());
    holder.editState([](CalcState s) { return withZielDemand(s, 5); });
    holder.linkSession(3);
    QSignalSpy changed(&holder, &CalcStateHolder::stateChanged);
    holder.resetState();
    // Reset emits stateChanged once, removes the link and writes exactly the demo JSON.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(holder.isDemo());
    EXPECT_FALSE(holder.state().linkedSessionId);
    EXPECT_EQ(prefs().value(PrefKey::CalcState), toQString(toJson(demoState()).dump()));
}

TEST_F(Holder, LinkAndUnlinkLeaveEverythingElse) {
    CalcStateHolder holder(db(), prefs());
    // Linking changes only the id, which ends the demo status; unlinking restores the unchanged
    // demo, which counts as the demo again.
    holder.linkSession(8);
    EXPECT_EQ(holder.state().linkedSessionId, 8);
    EXPECT_FALSE(holder.isDemo());
    CalcState expected = demoState();
    expected.linkedSessionId = 8;
    EXPECT_EQ(holder.state(), expected);
    holder.unlinkSession();
    EXPECT_TRUE(holder.isDemo());
}

TEST_F(Holder, PendingLinkTakenOnceWhenUnlinked) {
    // A readable pending link is taken when nothing is linked: it is applied, removed from the
    // preferences and written into the stored state.
    prefs().setValue(PrefKey::CalcLinkedSession, QStringLiteral("12"));
    CalcStateHolder holder(db(), prefs());
    EXPECT_EQ(holder.state().linkedSessionId, 12);
    EXPECT_FALSE(prefs().contains(PrefKey::CalcLinkedSession));
    EXPECT_EQ(storedState().linkedSessionId, 12);
}

TEST_F(Holder, PendingLinkIgnoredWhileLinkedOrUnreadable) {
    CalcState linked = demoState();
    linked.linkedSessionId = 4;
    storeState(linked);
    prefs().setValue(PrefKey::CalcLinkedSession, QStringLiteral("12"));
    {
        CalcStateHolder holder(db(), prefs());
        EXPECT_EQ(holder.state().linkedSessionId, 4);
        // While another session is linked, the pending value stays in the preferences untouched.
        EXPECT_TRUE(prefs().contains(PrefKey::CalcLinkedSession));
    }
    prefs().remove(PrefKey::CalcState);
    // A pending value that is not a number gives no link.
    prefs().setValue(PrefKey::CalcLinkedSession, QStringLiteral("zwölf"));
    CalcStateHolder holder(db(), prefs());
    EXPECT_FALSE(holder.state().linkedSessionId);
}

} // namespace
} // namespace taktora::calc
