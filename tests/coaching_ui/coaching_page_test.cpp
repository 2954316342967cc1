#include "coaching/ui/coaching_header.h"
#include "coaching/ui/guiding_questions.h"
#include "coaching/ui/history_model.h"
#include "coaching/ui/history_view.h"
#include "coaching/ui/intro_view.h"
#include "coaching/ui/measurability_check.h"
#include "coaching/ui/metric_block.h"
#include "coaching/ui/previous_answers.h"
#include "coaching/ui/question_card.h"
#include "coaching/ui/question_progress.h"
#include "coaching/ui/wrap_button.h"
#include "coaching_ui_fixture.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace taktora;
using namespace taktora::test;
using coaching::CoachingMode;
using coaching::GuideState;
using coaching::MeasurabilityField;

TEST_F(CoachingUiTest, SingleModeGoesFromTheIntroductionToTheSavedReflection) {
    const Id session =
        addSession(QStringLiteral("Montage"), QStringLiteral("2026-02-25"), QStringLiteral("Jana"));
    auto page = makePage(session);
    EXPECT_TRUE(page->header()->banner()->isVisible());
    EXPECT_EQ(page->header()->bannerDetails()->text(), "2026-02-25 · Jana");
    ASSERT_TRUE(page->introView()->isVisible());
    EXPECT_EQ(page->property("coachingCard").toInt(), 0) << "no card while the introduction shows";

    click(page->introView()->startButton());
    QuestionCard* card = page->questionCard();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(page->property("coachingCard").toInt(), 1);
    EXPECT_EQ(card->progress()->lineLabel()->text(), "New Coaching — Question 1 of 5");
    EXPECT_FALSE(card->saveButton()->isVisible());
    card->answerEdit()->setFocus();
    QTest::keyClicks(card->answerEdit(), QStringLiteral("Setup <b>under</b> 12 min"));
    EXPECT_EQ(card->answerEdit()->toPlainText(), "Setup under 12 min") << "tags go while typing";
    EXPECT_EQ(card->counterLabel()->text(), "18/2000");
    EXPECT_EQ(card->progress()->answeredLabel()->text(), "1/5 answered");
    click(card->guidingQuestions()->rows()[0].tick);
    EXPECT_EQ(page->controller().form().guide(Question::TargetState, 0), GuideState::Checked);

    click(card->nextButton());
    EXPECT_EQ(card->questionLabel()->text(), "What is the current condition?");
    EXPECT_TRUE(card->measurabilityCheck()->isVisible());
    EXPECT_FALSE(card->measurabilityCheck()->badge()->isVisible());
    click(card->measurabilityCheck()->choice(MeasurabilityField::IsNumerical, QStringLiteral("yes")));
    click(card->measurabilityCheck()->choice(MeasurabilityField::DataSource, QStringLiteral("system")));
    EXPECT_EQ(card->measurabilityCheck()->badge()->text(), "✓ Well captured numerically");
    EXPECT_EQ(page->previousAnswers()->badge()->text(), "Current state: ✓ measurable");

    // A previous answer leads back to its question; a segment jumps ahead.
    click(page->previousAnswers()->entries()[0]);
    EXPECT_EQ(page->property("coachingCard").toInt(), 1);
    click(card->progress()->segments()[4]);
    EXPECT_EQ(page->property("coachingCard").toInt(), 5);
    EXPECT_TRUE(card->metricBlock()->isVisible());
    QTest::keyClicks(card->metricBlock()->field(CoachingKpi::Oee), QStringLiteral("71,5"));
    EXPECT_EQ(card->saveButton()->text(), "Complete");

    click(card->saveButton());
    EXPECT_FALSE(card->isVisible()) << "the form is hidden after saving";
    EXPECT_TRUE(page->header()->newButton()->isVisible());
    EXPECT_TRUE(toastTexts().empty());
    const ReflectionList stored = readReflections(*store.db, session);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->date, "2026-03-04");
    EXPECT_EQ(stored[0]->targetState, "Setup under 12 min");
    EXPECT_EQ(stored[0]->measurability,
              (Measurability{QStringLiteral("yes"), QStringLiteral("system"), {}, {}}));
    ASSERT_TRUE(stored[0]->kpis);
    EXPECT_EQ((*stored[0]->kpis)[size_t(CoachingKpi::Oee)], 71.5);
    EXPECT_EQ(page->historyModel()->rowCount(), 1);
}

TEST_F(CoachingUiTest, AFailedSaveShowsAnErrorAndKeepsTheRound) {
    auto page = makePage();
    auto& c = page->controller();
    c.start();
    c.setAnswer(Question::Obstacles, QStringLiteral("Warten auf Material"));
    c.goTo(5);
    settle();
    store.db->failWriteAfter(1);
    click(page->questionCard()->saveButton());
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.toasts()[0].kind, ToastKind::Error);
    EXPECT_TRUE(toaster.toasts()[0].message.startsWith("The coaching round could not be saved"));
    EXPECT_TRUE(page->questionCard()->isVisible());
    EXPECT_TRUE(page->questionCard()->saveButton()->isEnabled());
    EXPECT_EQ(page->questionCard()->saveButton()->text(), "Complete");
    EXPECT_EQ(c.form().answer(Question::Obstacles), "Warten auf Material");
    EXPECT_TRUE(readAllReflections(*store.db).empty());
}

TEST_F(CoachingUiTest, SaveIsDisabledWhileEveryAnswerIsBlankAndCancelHidesTheForm) {
    auto page = makePage();
    page->controller().goTo(5);
    settle();
    EXPECT_FALSE(page->questionCard()->saveButton()->isEnabled());
    page->controller().setAnswer(Question::Learnings, QStringLiteral("   "));
    settle();
    EXPECT_FALSE(page->questionCard()->saveButton()->isEnabled());
    click(page->questionCard()->cancelButton());
    EXPECT_FALSE(page->questionCard()->isVisible());
    EXPECT_TRUE(page->emptyState()->isVisible()) << "no entries and no form";
    click(page->startFirstButton());
    EXPECT_TRUE(page->introView()->isVisible());
}

TEST_F(CoachingUiTest, HistoryShowsThirtyEntriesEditsAndDeletesAfterConfirmation) {
    std::vector<Id> ids;
    for (int i = 0; i < 35; ++i)
        ids.push_back(addReflection(QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate),
                                    QStringLiteral("Ziel %1").arg(i)));
    auto page = makePage();
    QAbstractItemModelTester tester(page->historyModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    HistoryModel* model = page->historyModel();
    ASSERT_EQ(model->rowCount(), 30);
    EXPECT_EQ(model->index(0).data().toString(), "2026-02-04") << "newest first";
    EXPECT_EQ(model->index(0).data(HistoryModel::LinesRole).toStringList(),
              QStringList{"Target condition: Ziel 34"});

    HistoryView* view = page->historyView();
    const QModelIndex second = model->index(1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(second).topLeft() + QPoint(20, 20));
    settle();
    EXPECT_EQ(page->questionCard()->progress()->lineLabel()->text(), "Editing: 2026-02-03 — Question 1 of 5");
    EXPECT_TRUE(model->index(1).data(HistoryModel::EditedRole).toBool());
    page->controller().goTo(5);
    settle();
    EXPECT_EQ(page->questionCard()->saveButton()->text(), "Update");

    dialogs::TestAnswers answers;
    answers.answer(false).answer(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->deleteRect(model->index(0)).center());
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, "Really delete this coaching entry?");
    EXPECT_TRUE(answers.asked()[0].title.contains("2026-02-04")) << "the question names the entry";
    EXPECT_EQ(readAllReflections(*store.db).size(), 35u) << "refused";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->deleteRect(model->index(0)).center());
    settle();
    EXPECT_EQ(readAllReflections(*store.db).size(), 34u);
    EXPECT_EQ(model->index(0).data().toString(), "2026-02-03");
}

TEST_F(CoachingUiTest, LiveModeShowsTipsSavesNothingAndRestarts) {
    auto page = makePage();
    auto& c = page->controller();
    c.start();
    c.setAnswer(Question::TargetState, QStringLiteral("Ziel"));
    click(page->header()->modeButton(CoachingMode::Live));
    QuestionCard* card = page->questionCard();
    EXPECT_TRUE(page->header()->rhetoricBox()->isVisible());
    EXPECT_FALSE(card->answerEdit()->isVisible());
    EXPECT_FALSE(card->cancelButton()->isVisible());
    EXPECT_EQ(card->progress()->lineLabel()->text(), "Live Coaching — Question 1 of 5");
    const auto& row = card->guidingQuestions()->rows()[0];
    EXPECT_FALSE(row.hint->isVisible());
    ASSERT_TRUE(row.tip->isVisible());
    EXPECT_FALSE(row.rhetoric[0]->isVisible());
    click(row.tip);
    EXPECT_EQ(row.rhetoric[0]->text(), "“What would be a realistic timeframe for you?”");
    EXPECT_TRUE(row.rhetoric[3]->isVisible());
    click(card->guidingQuestions()->rows()[1].tip);
    EXPECT_FALSE(row.rhetoric[0]->isVisible()) << "one tip unfolds at a time";

    click(page->header()->rhetoricBox());
    EXPECT_FALSE(row.tip->isVisible()) << "without rhetoric help no tips";
    click(row.notApplicable);
    EXPECT_TRUE(page->controller().form().guide(Question::TargetState, 0) == GuideState::NotApplicable);

    c.goTo(5);
    settle();
    EXPECT_FALSE(card->saveButton()->isVisible());
    click(card->restartButton());
    EXPECT_EQ(page->property("coachingCard").toInt(), 1);
    EXPECT_EQ(c.form().guide(Question::TargetState, 0), GuideState::Open);
    click(page->header()->modeButton(CoachingMode::Single));
    EXPECT_EQ(card->answerEdit()->toPlainText(), "Ziel") << "the answers stay";
    click(page->header()->modeButton(CoachingMode::Single));
    EXPECT_TRUE(page->header()->modeButton(CoachingMode::Single)->isChecked())
        << "pressed again, it stays chosen";
    EXPECT_FALSE(page->header()->modeButton(CoachingMode::Live)->isChecked());
    EXPECT_TRUE(readAllReflections(*store.db).empty());
}

TEST_F(CoachingUiTest, CustomMetricsAreAddedOnceAndRemovedWithTheirValue) {
    auto page = makePage();
    page->controller().goTo(5);
    settle();
    MetricBlock* block = page->questionCard()->metricBlock();
    click(block->addButton());
    EXPECT_FALSE(block->okButton()->isEnabled());
    QTest::keyClicks(block->nameEdit(), QStringLiteral("Quantity"));
    click(block->okButton());
    EXPECT_FALSE(block->addRow()->isVisible()) << "added: the row closes";
    ASSERT_TRUE(block->customField(QStringLiteral("Quantity")));
    click(block->addButton());
    QTest::keyClicks(block->nameEdit(), QStringLiteral("Quantity"));
    QTest::keyClick(block->nameEdit(), Qt::Key_Return);
    EXPECT_TRUE(block->addRow()->isVisible()) << "already defined: nothing happens";
    EXPECT_EQ(coaching::readCustomKpiDefs(store.prefs),
              (std::vector<coaching::CustomKpiDef>{{QStringLiteral("Quantity"), QStringLiteral("-")}}));

    QTest::keyClicks(block->customField(QStringLiteral("Quantity")), QStringLiteral("12"));
    ASSERT_EQ(page->controller().form().customValues().size(), 1u);
    click(block->removeButton(QStringLiteral("Quantity")));
    EXPECT_TRUE(page->controller().form().customValues().empty());
    EXPECT_TRUE(coaching::readCustomKpiDefs(store.prefs).empty());

    click(block->domainButton());
    EXPECT_EQ(block->domainButton()->text(), "Administration");
    EXPECT_EQ(store.prefs.value(PrefKey::CoachingDomain), QStringLiteral("administration"));
}
