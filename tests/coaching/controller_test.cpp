/*
 * Drives CoachingController against a temporary store, with a fixed wall clock and a fixed
 * 'today'. A round starts on the introduction card, takes answers and card moves, is saved, and
 * the entry is read back through the controller's reflection list. After a write, the tests
 * process pending Qt events with settle() before they read reflections(). Failures are forced with
 * failWriteAfter on the store. A failed write must emit a signal and leave the controller's state
 * in place. Further tests cover editing, restart in live mode, recording pages, custom
 * definitions, the domain and deletion.
 */
#include "../store/store_fixture.h"
#include "coaching/coaching_controller.h"
#include "store/clock.h"
#include "store/reflection_ops.h"
#include "store/reflection_queries.h"
#include "store/session_ops.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace taktora;
using namespace taktora::coaching;
using namespace taktora::test;

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed clock value keeps stored timestamps independent of the real time.
        setWallClockForTesting([] { return std::int64_t(1'700'000'000'000); });
    }
    // Passing nullptr gives the normal clock back to later tests.
    void TearDown() override { setWallClockForTesting(nullptr); }
    static void settle() { QCoreApplication::processEvents(); }
    // Id 0 is the default for a controller without a recording; setToday fixes the date that new
    // entries get.
    std::unique_ptr<CoachingController> make(Id sessionId = 0) {
        auto c = std::make_unique<CoachingController>(*s.db, s.prefs, sessionId);
        c->setToday([] { return QStringLiteral("2026-03-04"); });
        return c;
    }
    TempStore s;
};

TEST_F(Controller, ARoundGoesFromTheIntroductionToASavedEntry) {
    auto c = make();
    // Card 0 is the introduction, and start() moves to card 1.
    EXPECT_EQ(c->currentCard(), 0);
    EXPECT_TRUE(c->formShown());
    c->start();
    EXPECT_EQ(c->currentCard(), 1);
    c->setAnswer(Question::TargetState, QStringLiteral("≤ 10 min"));
    c->next();
    c->choose(MeasurabilityField::IsNumerical, QStringLiteral("partial"));
    // goTo jumps straight to card 5 without stepping through the cards in between.
    c->goTo(5);
    c->setKpi(CoachingKpi::Oee, 71);
    // A successful save hides the form, clears it and returns to the introduction card.
    ASSERT_TRUE(c->save());
    EXPECT_FALSE(c->formShown());
    EXPECT_TRUE(c->form().allBlank());
    EXPECT_EQ(c->currentCard(), 0);
    // Processes events so that the new entry is listed.
    settle();
    ASSERT_EQ(c->reflections().size(), 1u);
    const Reflection& r = *c->reflections()[0];
    EXPECT_EQ(r.date, "2026-03-04");
    EXPECT_EQ(r.targetState, "≤ 10 min");
    EXPECT_EQ(r.measurability->isNumerical, "partial");
    EXPECT_EQ((*r.kpis)[size_t(CoachingKpi::Oee)], 71);
}

TEST_F(Controller, AFailedSaveKeepsTheFormAndSaysWhy) {
    auto c = make();
    QSignalSpy failed(c.get(), &CoachingController::saveFailed);
    c->start();
    c->setAnswer(Question::Obstacles, QStringLiteral("Übergabe"));
    c->goTo(5);
    // From here the store fails a write, so save() returns false.
    s.db->failWriteAfter(1);
    EXPECT_FALSE(c->save());
    EXPECT_EQ(failed.count(), 1);
    // The signal's first argument is the message, which must not be empty.
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
    EXPECT_TRUE(c->formShown());
    EXPECT_FALSE(c->isSaving());
    EXPECT_EQ(c->form().answer(Question::Obstacles), "Übergabe");
    // The form stays open on the card where the save was tried, with its answers intact.
    EXPECT_EQ(c->currentCard(), 5);
    EXPECT_TRUE(readAllReflections(*s.db).empty());
    // failWriteAfter(0) lets the same form be saved without being filled again.
    s.db->failWriteAfter(0);
    EXPECT_TRUE(c->save()) << "and it can be saved again";
}

TEST_F(Controller, EditingAnEntryUpdatesItInsteadOfAddingOne) {
    Reflection old;
    old.date = QStringLiteral("2026-01-10");
    old.targetState = QStringLiteral("alt");
    const Id id = saveReflection(*s.db, old);
    auto c = make();
    // Table mode and cancel() hide the form before the edit.
    c->setMode(CoachingMode::Table);
    c->cancel();
    // edit() switches to Single mode and opens the entry on card 1.
    c->edit(id);
    EXPECT_EQ(c->mode(), CoachingMode::Single);
    EXPECT_TRUE(c->formShown());
    EXPECT_EQ(c->currentCard(), 1);
    EXPECT_EQ(c->form().answer(Question::TargetState), "alt");
    c->setAnswer(Question::TargetState, QStringLiteral("neu"));
    // Saving an edited entry updates it: the list still holds one entry, and it keeps its old date
    // rather than today's.
    ASSERT_TRUE(c->save());
    settle();
    ASSERT_EQ(c->reflections().size(), 1u);
    EXPECT_EQ(c->reflections()[0]->targetState, "neu");
    EXPECT_EQ(c->reflections()[0]->date, "2026-01-10");
}

TEST_F(Controller, RestartInLiveModeReopensGuidesAndKeepsAnswers) {
    auto c = make();
    c->start();
    c->setAnswer(Question::TargetState, QStringLiteral("Ziel"));
    c->setMode(CoachingMode::Live);
    c->goTo(5);
    c->toggleChecked(Question::Learnings, 2);
    c->toggleNotApplicable(Question::TargetState, 0);
    c->toggleTip(1);
    EXPECT_EQ(c->unfoldedTip(), 1);
    c->toggleTip(3);
    EXPECT_EQ(c->unfoldedTip(), 3) << "one tip unfolds at a time";
    // restart() goes back to card 1, folds the tip (-1) and reopens every guide, while answers
    // survive, as the switch back to Single mode shows.
    c->restart();
    EXPECT_EQ(c->currentCard(), 1);
    EXPECT_EQ(c->unfoldedTip(), -1);
    EXPECT_EQ(c->form().guide(Question::Learnings, 2), GuideState::Open);
    EXPECT_EQ(c->form().guide(Question::TargetState, 0), GuideState::Open);
    c->setMode(CoachingMode::Single);
    EXPECT_EQ(c->form().answer(Question::TargetState), "Ziel");
}

TEST_F(Controller, APageOfARecordingSavesToItAndListsOnlyItsEntries) {
    const Id session =
        createSession(*s.db, {QStringLiteral("Montage"), QStringLiteral("2026-03-01"), {}, {}});
    Reflection other;
    other.date = QStringLiteral("2026-03-04");
    other.targetState = QStringLiteral("ohne Aufnahme");
    saveReflection(*s.db, other);
    // A controller made for a recording exposes it through session() and lists only that
    // recording's entries, so the entry saved without a recording is not listed.
    auto c = make(session);
    ASSERT_TRUE(c->session());
    EXPECT_EQ(c->session()->prozess, "Montage");
    EXPECT_TRUE(c->reflections().empty());
    c->start();
    c->setAnswer(Question::Learnings, QStringLiteral("morgen"));
    ASSERT_TRUE(c->save());
    settle();
    ASSERT_EQ(c->reflections().size(), 1u);
    EXPECT_EQ(c->reflections()[0]->sessionId, session);

    // With an id that has no recording, session() is empty, but saving still stores the entry
    // under that id.
    auto missing = make(999);
    EXPECT_FALSE(missing->session()) << "no recording of that id: no banner";
    missing->start();
    missing->setAnswer(Question::Learnings, QStringLiteral("trotzdem"));
    ASSERT_TRUE(missing->save());
    EXPECT_EQ(readReflections(*s.db, 999).size(), 1u) << "the entry keeps the id";
}

TEST_F(Controller, CustomDefinitionsAndTheDomainAreRemembered) {
    auto c = make();
    // An empty unit is stored as '-', and a second 'Quantity' is refused.
    EXPECT_TRUE(c->addCustomDef(QStringLiteral("Quantity"), QString()));
    EXPECT_FALSE(c->addCustomDef(QStringLiteral("Quantity"), QStringLiteral("pcs")));
    c->setCustomValue(QStringLiteral("Quantity"), 12);
    EXPECT_EQ(c->form().customValues().size(), 1u);
    EXPECT_EQ(c->form().customValues()[0].unit, "-");
    // Removing a definition also removes its value from the form.
    c->removeCustomDef(QStringLiteral("Quantity"));
    EXPECT_TRUE(c->form().customValues().empty());
    c->toggleDomain();
    // A new controller reads the preferences back: the toggled domain is kept and the removed
    // definition is gone.
    auto again = make();
    EXPECT_EQ(again->domain(), CoachingDomain::Administration);
    EXPECT_TRUE(again->customDefs().empty());
}

TEST_F(Controller, DeleteFailureLeavesTheEntry) {
    Reflection r;
    r.date = QStringLiteral("2026-03-01");
    r.targetState = QStringLiteral("x");
    const Id id = saveReflection(*s.db, r);
    auto c = make();
    QSignalSpy failed(c.get(), &CoachingController::deleteFailed);
    // With the store failing, remove() returns false, deleteFailed fires once and deletingId goes
    // back to 0.
    s.db->failWriteAfter(1);
    EXPECT_FALSE(c->remove(id));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(c->deletingId(), 0);
    s.db->failWriteAfter(0);
    settle();
    // The entry is still listed after the failed delete, and the same remove succeeds once writes
    // work.
    EXPECT_EQ(c->reflections().size(), 1u);
    EXPECT_TRUE(c->remove(id));
    settle();
    EXPECT_TRUE(c->reflections().empty());
}
