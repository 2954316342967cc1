// Every visible control of the coaching page carries a name in German and
// English, no text is a catalog key the language lacks, and a round can be
// answered by keyboard alone.
#include "coaching/question_guide.h"
#include "coaching/ui/coaching_header.h"
#include "coaching/ui/coaching_table.h"
#include "coaching/ui/column_chooser.h"
#include "coaching/ui/intro_view.h"
#include "coaching/ui/question_card.h"
#include "coaching_ui_fixture.h"

using namespace taktora;
using namespace taktora::test;
using coaching::CoachingMode;

class CoachingAccess : public CoachingUiTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        CoachingUiTest::SetUp();
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(GetParam()));
    }
    void TearDown() override {
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
        CoachingUiTest::TearDown();
    }
    void expectClean(QWidget& page, const char* what) {
        settle();
        EXPECT_EQ(namingProblems(page).join(QStringLiteral("; ")).toStdString(), "") << what;
    }
};

TEST_P(CoachingAccess, EveryModeNamesItsControls) {
    const Id session = addSession(QStringLiteral("Montage"));
    addReflection(QStringLiteral("2026-03-01"), QStringLiteral("Ziel"), session);
    coaching::writeCustomKpiDefs(store.prefs, {{QStringLiteral("Menge"), QStringLiteral("Stk")}});
    auto page = makePage(session);
    expectClean(*page, "introduction");
    auto& c = page->controller();
    for (int q = 1; q <= 5; ++q) {
        c.goTo(q);
        c.setAnswer(coaching::questionAt(q), QStringLiteral("Antwort"));
        expectClean(*page, "single mode question");
    }
    c.setMode(CoachingMode::Live);
    for (int q = 1; q <= 5; ++q) {
        c.goTo(q);
        c.toggleTip(0);
        expectClean(*page, "live mode question");
    }
    c.setMode(CoachingMode::Table);
    expectClean(*page, "table mode");
    page->coachingTable()->openColumnChooser();
    expectClean(*page->coachingTable()->columnChooser(), "column chooser");
}

INSTANTIATE_TEST_SUITE_P(Languages, CoachingAccess, ::testing::Values("de", "en"));

TEST_F(CoachingUiTest, ARoundCanBeAnsweredByKeyboardAlone) {
    auto page = makePage();
    QApplication::setActiveWindow(page.get());
    QWidget* start = page->introView()->startButton();
    start->setFocus(Qt::TabFocusReason);
    // Enter presses the focused button.
    QTest::keyClick(start, Qt::Key_Return);
    settle();
    QuestionCard* card = page->questionCard();
    ASSERT_TRUE(card->isVisible());
    card->answerEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(card->answerEdit(), QStringLiteral("Ziel"));
    // Tab leaves the answer field instead of typing a tab.
    QTest::keyClick(card->answerEdit(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), card->answerEdit());
    EXPECT_EQ(card->answerEdit()->toPlainText(), "Ziel");
    for (int q = 1; q < 5; ++q) {
        card->nextButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->nextButton(), Qt::Key_Return);
        settle();
    }
    ASSERT_TRUE(card->saveButton()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), card->saveButton()) << "the hidden Next hands the focus on";
    QTest::keyClick(card->saveButton(), Qt::Key_Return);
    settle();
    ASSERT_EQ(readAllReflections(*store.db).size(), 1u);
    EXPECT_EQ(readAllReflections(*store.db)[0]->targetState, "Ziel");
}
