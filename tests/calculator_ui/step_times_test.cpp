#include "calculator/ui/step_rows.h"
#include "calculator/ui/step_times_block.h"
#include "calculator_ui_fixture.h"
#include "recording/ui/recorder_panel.h"
#include "stopwatch/ui/template_picker.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace taktora::test {
namespace {

using calc::CalcTab;

class StepTimesTest : public CalculatorUiTest {
protected:
    void SetUp() override {
        CalculatorUiTest::SetUp();
        calc::CalcState s = calc::demoState();
        s.ist.mitarbeiterProSchicht = 2; // no longer the demo state
        storeState(s);
        page = makePage();
        page->screen().setTab(CalcTab::Ist);
        settle();
        block = page->stepTimes();
    }

    QLineEdit* edit(const QString& name) { return block->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) { return block->findChild<QPushButton*>(name); }

    std::unique_ptr<calc::CalculatorPage> page;
    calc::StepTimesBlock* block = nullptr;
};

TEST_F(StepTimesTest, TypedTimeFollowsItsUnit) {
    auto* unit = block->findChild<QComboBox*>(QStringLiteral("stepUnit0"));
    unit->setCurrentIndex(1);
    Q_EMIT unit->activated(1);
    settle();
    typeInto(edit(QStringLiteral("stepTime0")), QStringLiteral("1,5"));
    EXPECT_EQ(page->screen().state().ist.montageSchritte[0], 90);
    EXPECT_EQ(edit(QStringLiteral("stepTime0"))->text(), QStringLiteral("1.5"));
    unit->setCurrentIndex(0);
    Q_EMIT unit->activated(0);
    settle();
    EXPECT_EQ(edit(QStringLiteral("stepTime0"))->text(), QStringLiteral("90"));
}

TEST_F(StepTimesTest, RemovingAStepKeepsTheOthersNamesAndTimes) {
    page->screen().setStepCount(3);
    settle();
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        typeInto(edit(QStringLiteral("stepName%1").arg(i)), QString::fromLatin1(names[i]));
        typeInto(edit(QStringLiteral("stepTime%1").arg(i)), QString::number(10 * (i + 1)));
    }
    button(QStringLiteral("stepDelete1"))->click();
    settle();
    EXPECT_EQ(page->screen().state().ist.montageSchritte, (std::vector<double>{10, 30}));
    EXPECT_EQ(edit(QStringLiteral("stepName0"))->text(), QStringLiteral("A"));
    EXPECT_EQ(edit(QStringLiteral("stepName1"))->text(), QStringLiteral("C"));
    EXPECT_EQ(edit(QStringLiteral("stepTime1"))->text(), QStringLiteral("30"));
}

TEST_F(StepTimesTest, StepCountLimits) {
    page->screen().setStepCount(10);
    settle();
    auto* addName = edit(QStringLiteral("addStepName"));
    EXPECT_FALSE(addName->isVisibleTo(block));
    auto* plus =
        block->findChild<QWidget*>(QStringLiteral("recorderSteps"))->findChildren<QPushButton*>().last();
    EXPECT_FALSE(plus->isEnabled());
    page->screen().setStepCount(1);
    settle();
    button(QStringLiteral("stepDelete0"))->click();
    EXPECT_EQ(page->screen().state().ist.montageSchritte.size(), 1u);
    auto* minus =
        block->findChild<QWidget*>(QStringLiteral("recorderSteps"))->findChildren<QPushButton*>().first();
    EXPECT_FALSE(minus->isEnabled());
    // Enter in the add row adds a named step.
    addName->setText(QStringLiteral("Prüfen"));
    Q_EMIT addName->returnPressed();
    settle();
    EXPECT_EQ(page->screen().state().ist.montageSchritte.size(), 2u);
    EXPECT_EQ(block->stopwatch().names().last(), QStringLiteral("Prüfen"));
    EXPECT_EQ(addName->text(), QString());
}

TEST_F(StepTimesTest, MeasuringTwiceReplacesAndTurnsTheTimeGreen) {
    double elapsed = 10000;
    block->rows()->setElapsedForTesting([&elapsed] { return elapsed; });
    button(QStringLiteral("stepMeasure0"))->click();
    button(QStringLiteral("stepStop0"))->click();
    elapsed = 12000;
    button(QStringLiteral("stepMeasure0"))->click();
    button(QStringLiteral("stepStop0"))->click();
    settle();
    EXPECT_EQ(page->screen().state().ist.montageSchritte[0], 12);
    EXPECT_TRUE(edit(QStringLiteral("stepTime0"))->property("measured").toBool());
    // Cancel discards.
    elapsed = 50000;
    button(QStringLiteral("stepMeasure0"))->click();
    button(QStringLiteral("stepCancel0"))->click();
    settle();
    EXPECT_EQ(page->screen().state().ist.montageSchritte[0], 12);
}

TEST_F(StepTimesTest, RecordedCyclesSetTheStepTime) {
    page->screen().setStepCount(1);
    settle();
    double now = 0;
    RecorderPanel* recorder = block->recorder();
    recorder->setClock([&now] { return now; });
    recorder->pressGo();
    settle();
    ASSERT_TRUE(block->stopwatch().recording());
    for (double t : {10000, 11000, 9000, 10000, 10000}) {
        now += t;
        recorder->tap();
        settle();
    }
    EXPECT_EQ(page->screen().state().ist.montageSchritte[0], 10);
    recorder->pressStop();
    settle();
    EXPECT_FALSE(block->stopwatch().recording());
    EXPECT_EQ(page->screen().state().ist.montageSchritte[0], 10);
}

TEST_F(StepTimesTest, CostPerStepOnlyOutsideTheDemo) {
    auto* toggle = block->findChild<QToolButton*>(QStringLiteral("costToggle"));
    EXPECT_TRUE(toggle->isVisibleTo(block));
    toggle->setChecked(true);
    settle();
    EXPECT_TRUE(block->findChild<QLabel*>(QStringLiteral("stepCost0"))->text().startsWith(QLatin1Char('~')));
    page->screen().reset();
    settle();
    EXPECT_FALSE(toggle->isVisibleTo(block));
}

TEST_F(StepTimesTest, TemplateChosenInThePickerSetsTheStepList) {
    auto* toggle = block->findChild<QPushButton*>(QStringLiteral("templatesToggle"));
    ASSERT_TRUE(toggle);
    toggle->setChecked(true);
    settle();
    auto* picker = block->findChild<TemplatePicker*>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisibleTo(block));
    Q_EMIT picker->templateChosen({QStringLiteral("Greifen"), QStringLiteral("Fügen")}, QString());
    settle();
    EXPECT_FALSE(toggle->isChecked()) << "the picker closes after a choice";
    EXPECT_EQ(page->screen().state().ist.montageSchritte.size(), 2u);
    EXPECT_EQ(edit(QStringLiteral("stepName1"))->text(), QStringLiteral("Fügen"));
}

} // namespace
} // namespace taktora::test
