/*
 * Tests CalcLinks together with the holder it watches. Linking a recording imports its step means,
 * best cycle and disruption share into the current side. Changes to the store reach the state
 * through the event loop. CalcLinks also supplies the live values for target KPI entries and the
 * yearly saving from the recording's gap. Recordings are built with the fixture's addRecording,
 * with durations in milliseconds.
 */
#include "calc_fixture.h"
#include "calculator/calc_links.h"
#include "calculator/calc_panels.h"
#include "calculator/calc_state_holder.h"
#include "calculator/target_kpis.h"

namespace taktora::calc {
namespace {

class Links : public test::CalcFixture {
protected:
    // Three steps over three full cycles (totals 34, 36 and 38 s).
    Id threeStepRecording() {
        // The step means are 10.4, 20.6 and 5.0 s; the cycle totals are 34, 36 and 38 s, giving a
        // mean of 36.
        return addRecording(QStringLiteral("Montage"),
                            {{10000, 10400, 10800}, {20000, 20600, 21200}, {4000, 5000, 6000}});
    }
};

TEST_F(Links, LinkingImportsIntoCurrentSideOnly) {
    const Id id = threeStepRecording();
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.linkSession(id);
    const CalcState& s = holder.state();
    // Step means are rounded to whole seconds: 10.4 → 10, 20.6 → 21. NWZZ is the best cycle total,
    // 34. The disruption share is (mean − best)/mean = (36 − 34)/36 ≈ 5.6 %.
    EXPECT_EQ(s.ist.montageSchritte, (std::vector<double>{10, 21, 5}));
    EXPECT_EQ(s.ist.nwzzSec, 34);
    EXPECT_DOUBLE_EQ(s.ist.stoerungsanteilPct, 5.6);
    // The demo values stay: importing is not a typed edit.
    EXPECT_EQ(s.ist.bedarfProTag, 100);
    EXPECT_EQ(s.ziel, demoState().ziel);
    EXPECT_FALSE(s.ist.montageSchritteUnits);

    const LinkChip chip = linkChip(s.linkedSessionId, links.linkedSession());
    EXPECT_TRUE(chip.linked);
    EXPECT_EQ(chip.processName, QStringLiteral("Montage"));
    // The menu title joins the recording name and its date.
    EXPECT_EQ(chip.menuTitle, QStringLiteral("Montage · 2026-03-05"));
}

TEST_F(Links, ManualChangeLastsUntilTheNextOpening) {
    const Id id = threeStepRecording();
    {
        CalcStateHolder holder(db(), prefs());
        CalcLinks links(holder);
        holder.linkSession(id);
        holder.editState([](CalcState s) {
            s.ist.nwzzSec = 50;
            return s;
        });
        turnEventLoop();
        EXPECT_EQ(holder.state().ist.nwzzSec, 50);
    }
    CalcStateHolder reopened(db(), prefs());
    EXPECT_EQ(reopened.state().ist.nwzzSec, 50);
    CalcLinks links(reopened);
    // The manual 50 was stored and is read back, but creating CalcLinks imports the linked
    // recording again and restores 34.
    EXPECT_EQ(reopened.state().ist.nwzzSec, 34);
}

TEST_F(Links, SwitchingImportsEachNewRecording) {
    const Id first = threeStepRecording();
    const Id second = addRecording(QStringLiteral("Prüfen"), {{7000, 9000}});
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.linkSession(first);
    holder.linkSession(second);
    // Each new link imports again: the cycles 7000 and 9000 ms give a mean of 8, a best of 7 and
    // (8 − 7)/8 = 12.5 %.
    EXPECT_EQ(holder.state().ist.montageSchritte, (std::vector<double>{8}));
    EXPECT_EQ(holder.state().ist.nwzzSec, 7);
    EXPECT_EQ(holder.state().ist.stoerungsanteilPct, 12.5);
    holder.linkSession(first);
    EXPECT_EQ(holder.state().ist.nwzzSec, 34);
}

TEST_F(Links, RecordingWithoutMeasurementsImportsZeros) {
    const Id id = addRecording(QStringLiteral("Leer"), {{}, {}, {}});
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.linkSession(id);
    // Steps without measurements import one 0 each, and the derived figures are 0 as well.
    EXPECT_EQ(holder.state().ist.montageSchritte, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(holder.state().ist.nwzzSec, 0);
    EXPECT_EQ(holder.state().ist.stoerungsanteilPct, 0);
}

TEST_F(Links, PendingLinkImportsOnOpening) {
    const Id id = threeStepRecording();
    prefs().setValue(PrefKey::CalcLinkedSession, QString::number(id));
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    // The pending link taken by the holder is imported as soon as CalcLinks is created.
    EXPECT_EQ(holder.state().ist.nwzzSec, 34);
}

TEST_F(Links, StepsArrivingLaterAreImported) {
    const Id id = addRecording(QStringLiteral("Neu"), {});
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.linkSession(id);
    // A recording with no steps imports nothing, so the demo steps remain until a step arrives;
    // after the event loop its 12000 ms show as 12 s.
    EXPECT_EQ(holder.state().ist.montageSchritte, demoState().ist.montageSchritte);
    const Id step = addStep(db(), id, 0, QStringLiteral("S1"));
    setMeasurement(db(), step, 0, Measurement{0, 12000, 12000});
    turnEventLoop();
    EXPECT_EQ(holder.state().ist.montageSchritte, (std::vector<double>{12}));
}

TEST_F(Links, DeletedRecordingKeepsLinkButShowsNothing) {
    const Id id = threeStepRecording();
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.linkSession(id);
    EXPECT_GT(links.linkedSaving().bestSec, 0);
    deleteSession(db(), id);
    turnEventLoop();
    // The id stays linked after the deletion, but the session, its steps, the saving and the chip
    // all come back empty.
    EXPECT_EQ(holder.state().linkedSessionId, id);
    EXPECT_FALSE(links.linkedSession());
    EXPECT_TRUE(links.linkedSteps().empty());
    EXPECT_EQ(links.linkedSaving(), LinkedSaving{});
    EXPECT_FALSE(linkChip(holder.state().linkedSessionId, links.linkedSession()).linked);
}

TEST_F(Links, LinkedSavingFollowsStateAndSteps) {
    const Id id = threeStepRecording();
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.linkSession(id);
    // Step means 10.4 + 20.6 + 5 = 36 s, bests 10 + 20 + 4 = 34 s.
    const LinkedSaving r = links.linkedSaving();
    // The gap is mean total − best total = 36 − 34 = 2 s, and the saving is timeSavingsPerYear of
    // that gap on the current state.
    EXPECT_NEAR(r.gapSec, 2, 1e-9);
    EXPECT_NEAR(r.bestSec, 34, 1e-9);
    EXPECT_NEAR(r.savingPerYear, timeSavingsPerYear(r.gapSec, holder.state()), 1e-9);
    holder.unlinkSession();
    EXPECT_EQ(links.linkedSaving(), LinkedSaving{});
}

class TargetLinks : public Links {
protected:
    // The state with entry `index` linked to `session`, typed in as the spreadsheet import would.
    static CalcState linkEntry(CalcState s, std::size_t index, Id session, bool locked = false) {
        s.zielKennzahlen[index].linkedSessionId = session;
        s.zielKennzahlen[index].locked = locked;
        return s;
    }
};

TEST_F(TargetLinks, UnlockedNwzzEntryDrivesTargetNwzz) {
    const Id id = threeStepRecording();
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.setState([id](CalcState s) { return linkEntry(s, 0, id); });
    // There is one live slot per target entry, 8 for the demo list. The unlocked NWZZ entry takes
    // the best cycle, 34, and copies it into the target NWZZ, but never into the entry's own
    // stored value.
    ASSERT_EQ(links.liveValues().size(), 8u);
    EXPECT_EQ(links.liveValues()[0], 34.0);
    EXPECT_EQ(holder.state().ziel.nwzzSec, 34);
    EXPECT_EQ(holder.state().zielKennzahlen[0].value, 0); // shown, never stored
}

TEST_F(TargetLinks, LockedNwzzEntryKeepsItsValue) {
    const Id id = threeStepRecording();
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.setState([id](CalcState s) {
        s = linkEntry(s, 0, id, true);
        s.zielKennzahlen[0].value = 40;
        return s;
    });
    // A locked entry gets no live value, so the target NWZZ keeps 43 instead of 34. Its row shows
    // the stored 40, offers Unlock and names the recording in brackets.
    EXPECT_FALSE(links.liveValues()[0]);
    EXPECT_EQ(holder.state().ziel.nwzzSec, 43);
    const auto rows = targetKpiRows(holder.state(), kpiCatalogue(), links.liveValues(),
                                    [&](Id i) { return links.recordingName(i); });
    EXPECT_EQ(rows[0].valueText, QStringLiteral("40"));
    EXPECT_EQ(rows[0].lockLabel, QStringLiteral("Unlock"));
    EXPECT_EQ(rows[0].linkText, QStringLiteral("(Montage)"));
}

TEST_F(TargetLinks, CalculatedKeysFollowTheTargetSide) {
    const Id id = threeStepRecording();
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.setState([id](CalcState s) {
        s.zielKennzahlen.push_back({QStringLiteral("kundentaktSec"), 0, false, id, Json::object()});
        s.zielKennzahlen.push_back(
            {QStringLiteral("oee"), 0, false, 999, Json::object()}); // no such recording
        return s;
    });
    // A calculated key takes the target side's own figure, a 225 s takt. An entry linked to an
    // unknown recording has no value, and its link text falls back to the session id.
    EXPECT_EQ(links.liveValues()[8], 225.0);
    EXPECT_FALSE(links.liveValues()[9]);
    const auto rows = targetKpiRows(holder.state(), kpiCatalogue(), links.liveValues(),
                                    [&](Id i) { return links.recordingName(i); });
    EXPECT_EQ(rows[8].valueText, QStringLiteral("225"));
    EXPECT_EQ(rows[9].linkText, QStringLiteral("(Session 999)"));
}

TEST_F(TargetLinks, OnlyTheFirstFiveRecordingsAreRead) {
    std::vector<Id> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(addRecording(QStringLiteral("R%1").arg(i), {{1000.0 * (i + 1)}}));
    CalcStateHolder holder(db(), prefs());
    CalcLinks links(holder);
    holder.setState([&](CalcState s) {
        for (std::size_t i = 0; i < 6; ++i)
            s = linkEntry(s, i + 1, ids[i]); // avgCycleTime ... cycleCount
        s = linkEntry(s, 7, ids[0]);         // stepCount, a repeat of the first
        return s;
    });
    const auto& live = links.liveValues();
    // Entries 1 to 6 link R0 to R5 and entry 7 links R0 again. Only the first five distinct
    // recordings are read, so R5 gives no value while the repeated R0 still does.
    EXPECT_EQ(live[1], 1.0); // avgCycleTime of R0
    EXPECT_EQ(live[5], 5.0); // avgStepTime of R4
    EXPECT_FALSE(live[6]);   // cycleCount of R5, the sixth recording
    EXPECT_EQ(live[7], 1.0); // stepCount of R0
}

} // namespace
} // namespace taktora::calc
