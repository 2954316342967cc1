// The waste, value and takt panels as self-contained widgets: what a click or
// typing stores, what the panel then shows, and failed writes.
#include "analysis/ui/bar_rows_view.h"
#include "analysis/ui/chart_host.h"
#include "analysis/ui/chip_button.h"
#include "analysis/ui/detail_chart_switch.h"
#include "analysis/ui/takt_panel.h"
#include "analysis/ui/value_bar.h"
#include "analysis/ui/value_panel.h"
#include "analysis/ui/value_step_card.h"
#include "analysis/ui/waste_panel.h"
#include "analysis/ui/waste_step_card.h"
#include "analysis_ui_fixture.h"
#include "store/muda_tag_ops.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using test::rec;
using test::step;

namespace {

class Panels : public test::AnalysisUiTest {
protected:
    void SetUp() override {
        AnalysisUiTest::SetUp();
        session = addSession(QStringLiteral("Assembly"));
        ids = addSteps(session, {step(rec({10000})), step(rec({30000})), step(rec({60000}))});
    }
    SharedSteps shared() { return std::make_shared<const std::vector<Step>>(stepsOf(session)); }

    Id session = 0;
    std::vector<Id> ids;
};

} // namespace

// The fixture's three steps give the summary its base: each Waiting tag counts once per step, and
// the affected ratio divides by the three step cards.
TEST_F(Panels, WasteToggleNoteAndSummary) {
    WastePanel panel(services, db());
    panel.resize(700, 900);
    panel.show();
    // The panel only gets the session id and a copy of its steps, so what it shows about tags must
    // come from its own reads of the store.
    panel.setRecording(session, stepsOf(session));
    settle();
    ASSERT_EQ(panel.stepCards().size(), 3u);
    EXPECT_FALSE(panel.summaryBlock()->isVisible()) << "no tags, no summary";

    // toggle(3) is the Waiting chip. Its accessible name counts steps from one, so the card at
    // index 1 speaks of step 2.
    ChipButton* waiting = panel.stepCards()[1]->toggle(3);
    EXPECT_EQ(waiting->accessibleName(), QStringLiteral("Mark Waiting for step 2"));
    QTest::mouseClick(waiting, Qt::LeftButton);
    settle();
    // The chip is checked only after settle() lets the stored result come back, not straight from
    // the click.
    EXPECT_TRUE(waiting->isChecked());
    EXPECT_EQ(waiting->accessibleName(), QStringLiteral("Remove Waiting for step 2"));
    // A note field exists and shows only for a type that is marked on that card.
    QLineEdit* note = panel.stepCards()[1]->noteField(3);
    ASSERT_TRUE(note && note->isVisible());
    EXPECT_EQ(note->placeholderText(), QStringLiteral("Note about Waiting..."));

    // Typing without the event loop running between keys: one tag, the whole text.
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("forklift late"));
    settle();
    // Read from the store, not from the panel. A second tag here would mean each keystroke stored
    // its own tag.
    const MudaTagList tags = readMudaTags(db(), session);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].note, QStringLiteral("forklift late"));
    EXPECT_EQ(note->text(), QStringLiteral("forklift late"));

    // Waiting on step 1 as well gives two Waiting tags over two of three steps: one bar "2x", and
    // 2 / 3 rounds to 67%. That is above one half, so the label takes the strong warning role.
    QTest::mouseClick(panel.stepCards()[0]->toggle(3), Qt::LeftButton);
    settle();
    EXPECT_TRUE(panel.summaryBlock()->isVisible());
    EXPECT_EQ(panel.summaryBars()->rows().rows.size(), 1u);
    EXPECT_EQ(panel.summaryBars()->rows().rows[0].value, QStringLiteral("2x"));
    EXPECT_EQ(panel.affectedLabel()->text(), QStringLiteral("2 / 3 (67%)"));
    EXPECT_EQ(panel.affectedLabel()->property("role").toString(), QStringLiteral("warningStrong"));
    EXPECT_TRUE(panel.affectedLabel()->accessibleName().endsWith(QStringLiteral(" — high waste ratio")));

    // Unmarking the last tags removes the summary again.
    QTest::mouseClick(panel.stepCards()[0]->toggle(3), Qt::LeftButton);
    // The same button pointer from before the refresh is clicked again, so the test expects the
    // card's chips to survive the panel's reloads.
    QTest::mouseClick(waiting, Qt::LeftButton);
    settle();
    EXPECT_TRUE(readMudaTags(db(), session).empty());
    EXPECT_FALSE(panel.summaryBlock()->isVisible());
    // With its tag gone, the note field hides again.
    EXPECT_FALSE(note->isVisible());
}

TEST_F(Panels, AFailedWasteWriteShowsAnErrorAndTheStoredState) {
    WastePanel panel(services, db());
    panel.show();
    panel.setRecording(session, stepsOf(session));
    settle();
    ChipButton* motion = panel.stepCards()[0]->toggle(2);
    // failWriteAfter(n) makes the n-th store write fail, and 0 switches this off. Here the click's
    // first write fails.
    db().failWriteAfter(1);
    QTest::mouseClick(motion, Qt::LeftButton);
    db().failWriteAfter(0);
    settle();
    // The chip returns to the stored state, unmarked, and the failure surfaces as exactly one
    // error toast.
    EXPECT_FALSE(motion->isChecked()) << "never shows a tag that was not stored";
    ASSERT_EQ(errorToasts().size(), 1u);
    EXPECT_TRUE(errorToasts()[0].message.startsWith(QStringLiteral("The change could not be saved")));
}

TEST_F(Panels, ValueCategoriesAndTheirSplit) {
    ValuePanel panel(services, db());
    panel.resize(700, 900);
    panel.show();
    panel.setSteps(shared());
    settle();
    // With no step classified, the chart switch and the hint stay hidden.
    EXPECT_FALSE(panel.viewSwitch()->isVisible()) << "nothing classified: only the step cards";
    EXPECT_FALSE(panel.hint()->isVisible());

    // button(0) is Value-adding and button(2) is the waste category; the undo tests store "waste"
    // for index 2.
    ChipButton* value = panel.stepCards()[0]->button(0);
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::mouseClick(panel.stepCards()[1]->button(2), Qt::LeftButton);
    // The clicks write the store, but the cards change only when setSteps hands the panel a fresh
    // read of the stored steps.
    EXPECT_FALSE(value->isChecked()) << "shows what is stored, once the store says so";
    panel.setSteps(shared());
    settle();
    EXPECT_TRUE(value->isChecked());
    EXPECT_EQ(value->accessibleName(), QStringLiteral("Remove Value-adding for step 1"));
    EXPECT_TRUE(panel.viewSwitch()->isVisible());
    EXPECT_TRUE(panel.hint()->isVisible());
    // With 10 s of value, 30 s of waste and 60 s unclassified out of 100 s, the waste segment
    // covers 10% to 40% of the bar. A point a quarter of the way along therefore shows "Waste:
    // 30%".
    EXPECT_EQ(panel.bar()->tipAt(QPoint(panel.bar()->width() * 25 / 100, 5)), QStringLiteral("Waste: 30%"));
    // The ratio is the value share of the total, 10 of 100 s. Not being above one half, it gets
    // the strong warning role.
    EXPECT_EQ(panel.ratioLabel()->text(), QStringLiteral("10%"));
    EXPECT_EQ(panel.ratioLabel()->property("role").toString(), QStringLiteral("warningStrong"));

    QToolButton* toggle = panel.viewSwitch()->switchButton();
    EXPECT_EQ(toggle->text(), QStringLiteral("Chart"));
    // After the switch the button offers the way back, and a chart host exists and is visible.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), QStringLiteral("Detail View"));
    ASSERT_TRUE(panel.viewSwitch()->chartHost());
    EXPECT_TRUE(panel.viewSwitch()->chartHost()->isVisible());

    QTest::mouseClick(panel.stepCards()[0]->button(0), Qt::LeftButton); // the chosen one clears
    // Without this fresh read the card would still show the old, checked state.
    panel.setSteps(shared());
    EXPECT_FALSE(panel.stepCards()[0]->button(0)->isChecked());
}

TEST_F(Panels, TaktInputStoresAndFollowsTheStoredValue) {
    TaktPanel panel(services, db());
    panel.resize(700, 900);
    panel.show();
    // Each reload reads the session and its steps from the store again and hands them to the
    // panel, so every check below sees stored values.
    auto reload = [&] {
        panel.setRecording(session, shared(), readSession(db(), session));
        settle();
    };
    reload();
    EXPECT_TRUE(panel.input()->text().isEmpty());
    EXPECT_FALSE(panel.differenceLabel()->isVisible()) << "without a takt no takt figures";

    // Zero, a negative value and empty text never store a takt. The field keeps what was typed
    // even after a reload.
    for (const char* ignored : {"0", "-5", ""}) {
        panel.input()->setText(QString::fromLatin1(ignored));
        panel.commitInput();
        reload();
        EXPECT_FALSE(readSession(db(), session)->targetTaktTimeSec.has_value()) << ignored;
        EXPECT_EQ(panel.input()->text(), QString::fromLatin1(ignored)) << "the field keeps the typed text";
    }
    panel.input()->setFocus();
    panel.input()->clear();
    // A decimal comma is accepted, and Return commits just as commitInput() does.
    QTest::keyClicks(panel.input(), QStringLiteral("27,5"));
    QTest::keyClick(panel.input(), Qt::Key_Return);
    reload();
    EXPECT_EQ(readSession(db(), session)->targetTaktTimeSec, 27.5);
    EXPECT_EQ(panel.rowsView()->rows().lineLabel, QStringLiteral("Takt 27.5s"));
    // Of 10 s, 30 s and 60 s, two steps exceed a takt of 27.5 s.
    EXPECT_EQ(panel.overTaktLabel()->text(), QStringLiteral("2 / 3"));
    // +72.50s equals the 100 s sum of the three steps less the 27.5 s takt.
    EXPECT_EQ(panel.differenceLabel()->text(), QStringLiteral("+72.50s"));

    // The takt is written straight to the store, bypassing the panel. The field still follows it,
    // with no trailing decimals for a whole number.
    setTargetTakt(db(), session, 100.0);
    reload();
    EXPECT_EQ(panel.input()->text(), QStringLiteral("100")) << "follows a stored change";
    EXPECT_EQ(panel.differenceLabel()->text(), QStringLiteral("-0.00s"));

    // A failed write: an error, and the field shows the stored takt again.
    panel.input()->setText(QStringLiteral("45"));
    // The commit's first write fails, so the store keeps 100 and the reload puts 100 back into the
    // field.
    db().failWriteAfter(1);
    panel.commitInput();
    db().failWriteAfter(0);
    reload();
    EXPECT_EQ(readSession(db(), session)->targetTaktTimeSec, 100.0);
    EXPECT_EQ(panel.input()->text(), QStringLiteral("100"));
    EXPECT_EQ(errorToasts().size(), 1u);
}

TEST_F(Panels, TaktWithoutMeasurementsShowsOnlyTheInputAndTheText) {
    const Id untimed = addSession(QStringLiteral("Untimed"));
    // A step whose two measurements are -1 has no timing at all.
    addSteps(untimed, {step(rec({-1, -1}))});
    TaktPanel panel(services, db());
    panel.show();
    panel.setRecording(untimed, std::make_shared<const std::vector<Step>>(stepsOf(untimed)),
                       readSession(db(), untimed));
    settle();
    EXPECT_TRUE(panel.input()->isVisible());
    // With no measured time the panel shows only the takt input, and its body stays hidden.
    EXPECT_FALSE(panel.body()->isVisible());
}
