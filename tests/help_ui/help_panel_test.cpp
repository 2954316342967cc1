/*
 * Tests the help panel inside the shell. The guide tab follows the route and resets on every route
 * change and every reopen. Card titles depend on the work domain. The FAQ keeps one answer open at
 * a time, and the other tabs work on a route without a guide. Keyboard focus stays in the panel
 * and returns to the control that opened it. The panel's geometry depends on width, and its legal
 * links navigate. Inner controls are found by object name, so those names are part of what is
 * checked.
 */
#include "../app/shell_fixture.h"
#include "app/header_bar.h"
#include "app/help_panel.h"
#include "guidance/ui/help_faq_tab.h"
#include "guidance/ui/help_guide_tab.h"
#include "guidance/ui/notes_overlay.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace taktora;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

} // namespace

TEST_F(ShellFixture, HelpPanelFollowsTheRouteAndStartsAfreshOnEveryChange) {
    Shell& s = makeShell(QStringLiteral("/"));
    HelpPanel* panel = s.helpPanel();
    s.openHelp();
    HelpGuideTab* guide = panel->guideTab();
    // The home guide has seven cards, and card index 1 is the one with a tip.
    ASSERT_EQ(guide->cardCount(), 7) << "six cards and the challenge";
    guide->findChild<QPushButton*>(QStringLiteral("helpNext"))->click();
    EXPECT_EQ(guide->currentCard(), 1);
    auto* tip = guide->findChild<QPushButton*>(QStringLiteral("helpTipToggle"));
    ASSERT_TRUE(tip->isVisible()) << "the second home card has a tip";
    tip->click();
    EXPECT_TRUE(guide->findChild<QLabel*>(QStringLiteral("helpTip"))->isVisible());
    panel->showTab(HelpPanel::Faq);
    panel->faqTab()->toggle(3);

    // After navigating, the panel stays open but returns to the Guide tab at card 0. The tip is
    // hidden, and the FAQ is closed (-1).
    s.router().navigate(QStringLiteral("/session/7"));
    EXPECT_TRUE(panel->isVisible()) << "the panel stays open";
    EXPECT_EQ(panel->currentTab(), HelpPanel::Guide);
    EXPECT_EQ(guide->page().key, QStringLiteral("session"));
    EXPECT_EQ(guide->currentCard(), 0);
    EXPECT_FALSE(guide->tipShown());
    EXPECT_FALSE(guide->findChild<QLabel*>(QStringLiteral("helpTip"))->isVisible());
    EXPECT_EQ(panel->faqTab()->openIndex(), -1);

    // The last card closes the panel with "Let’s go ✓" instead of "Next →".
    guide->showCard(guide->cardCount() - 1);
    auto* done = guide->findChild<QPushButton*>(QStringLiteral("helpDone"));
    EXPECT_FALSE(guide->findChild<QPushButton*>(QStringLiteral("helpNext"))->isVisible());
    EXPECT_TRUE(guide->findChild<QLabel*>(QStringLiteral("helpTryNow"))->isVisible());
    const auto* card = guide->findChild<QFrame*>(QStringLiteral("helpCard"));
    EXPECT_EQ(card->accessibleDescription(), QStringLiteral("Card 7 of 7"));
    done->click();
    EXPECT_FALSE(panel->isVisible());

    // Opening again starts at the first card too.
    s.openHelp();
    // Reopening starts again at card 0, where Back is hidden.
    EXPECT_EQ(guide->currentCard(), 0);
    EXPECT_FALSE(guide->findChild<QPushButton*>(QStringLiteral("helpBack"))->isVisible());
}

TEST_F(ShellFixture, HelpPanelFollowsTheWorkDomain) {
    Shell& s = makeShell(QStringLiteral("/calculator"));
    s.openHelp();
    HelpGuideTab* guide = s.helpPanel()->guideTab();
    guide->showCard(1);
    auto* title = guide->findChild<QFrame*>(QStringLiteral("helpCard"));
    EXPECT_EQ(title->accessibleName(), QStringLiteral("What is Takt Time?"));
    // The same card frame is retitled when the domain changes, without reopening the panel.
    s.services().setDomain(WorkDomain::Administration);
    EXPECT_EQ(title->accessibleName(), QStringLiteral("What is Throughput Time?"));
}

TEST_F(ShellFixture, RouteWithoutGuideKeepsTheOtherTabs) {
    Shell& s = makeShell(QStringLiteral("/terms"));
    HelpPanel* panel = s.helpPanel();
    s.openHelp();
    // "/terms" has no guide, so the card frame is hidden while the other tabs still work.
    EXPECT_FALSE(panel->guideTab()->hasGuide());
    EXPECT_FALSE(panel->guideTab()->findChild<QFrame*>(QStringLiteral("helpCard"))->isVisible());

    panel->showTab(HelpPanel::Faq);
    HelpFaqTab* faq = panel->faqTab();
    ASSERT_EQ(faq->count(), 6);
    const auto questions = faq->findChildren<QPushButton*>(QStringLiteral("helpFaqQuestion"));
    const auto answers = faq->findChildren<QLabel*>(QStringLiteral("helpFaqAnswer"));
    ASSERT_EQ(questions.size(), 6);
    auto openAnswers = [&] {
        int n = 0;
        for (QLabel* a : answers)
            n += a->isVisible() ? 1 : 0;
        return n;
    };
    // Opening question 4 closes question 0. Clicking 4 again leaves no answer visible.
    questions[0]->click();
    questions[4]->click();
    EXPECT_EQ(faq->openIndex(), 4);
    EXPECT_EQ(openAnswers(), 1) << "one answer at a time";
    questions[4]->click();
    EXPECT_EQ(openAnswers(), 0) << "clicking the open question closes it";

    panel->showTab(HelpPanel::Flow);
    // findChildren ignores visibility, so the history entries are counted while the Flow tab is
    // showing.
    EXPECT_EQ(panel->findChildren<QWidget*>(QStringLiteral("helpFlowStation")).size(), 7);
    EXPECT_EQ(panel->findChildren<QWidget*>(QStringLiteral("helpHistoryEntry")).size(), 4);
    bool headline = false;
    // Only a visible title with the text "In Flow" counts, so a hidden title of another tab cannot
    // pass the check.
    for (QLabel* l : panel->findChildren<QLabel*>(QStringLiteral("panelTitle")))
        headline |= l->isVisible() && l->text() == QStringLiteral("In Flow");
    EXPECT_TRUE(headline) << "the title row names the active tab";
}

TEST_F(ShellFixture, HelpPanelKeepsTheKeyboardAndGivesItBack) {
    Shell& s = makeShell(QStringLiteral("/"));
    // The shell must be the active window before setFocus takes effect and qWaitFor can see it.
    QApplication::setActiveWindow(&s);
    QToolButton* opener = s.notesOverlay()->helpButton();
    opener->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == opener; }, 1000));
    QTest::keyClick(opener, Qt::Key_Space);
    HelpPanel* panel = s.helpPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(focused(), panel->closeButton()) << "the first control has the focus";

    QSet<QWidget*> seen;
    // Thirty Tab presses must never leave the panel and must visit at least 8 distinct controls.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_TRUE(panel->isAncestorOf(focused())) << "Tab left the panel after " << i << " presses";
        seen.insert(focused());
    }
    EXPECT_GE(seen.size(), 8) << "close, four tabs, reopen, tip, dots, next";
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(panel->isAncestorOf(focused())) << "Shift+Tab left the panel";
    }

    // Escape closes the panel and returns focus to the button whose Space press opened it.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(focused(), opener) << "focus returns to the control that opened the panel";

    // Escape closes it even when a click took the focus into the page.
    s.openHelp();
    // Focus is moved into the page, yet Escape there still closes the panel.
    s.mainRegion()->setFocus();
    QTest::keyClick(s.mainRegion(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());

    // Opened from the header, it gives the focus back to the header's button.
    s.header()->helpButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.header()->helpButton(), Qt::Key_Space);
    ASSERT_TRUE(panel->isVisible());
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(focused(), s.header()->helpButton());
}

TEST_F(ShellFixture, HelpPanelSitsAtTheRightOrRisesFromTheBottom) {
    // At 1000 px the panel is 420 wide at x = 580 (1000 − 420), with an unfixed height and its top
    // below the header. At 600 px it spans the full width and is 616 high (88 % of 700), so its
    // top is at 84. A height of -1 marks "not checked". The bottom is 699 because QRect's bottom
    // is inclusive.
    const struct {
        int width;
        QRect expected;
    } cases[] = {
        {1000, QRect(580, -1, 420, -1)}, {600, QRect(0, 700 - 616, 600, 616)}, // 88 % of 700
    };
    for (const auto& c : cases) {
        Shell& s = makeShell(QStringLiteral("/"), c.width, 700);
        s.openHelp();
        const QRect g = s.helpPanel()->geometry();
        EXPECT_EQ(g.left(), c.expected.left()) << c.width;
        EXPECT_EQ(g.width(), c.expected.width()) << c.width;
        EXPECT_EQ(g.bottom(), 699) << c.width;
        if (c.expected.height() > 0)
            EXPECT_EQ(g.height(), c.expected.height()) << c.width;
        else
            EXPECT_GT(g.top(), 0) << "below the header";
        // Destroys the shell before the next case builds one at another width.
        shell.reset();
    }
}

TEST_F(ShellFixture, HelpPanelLeadsToTheLegalPages) {
    Shell& s = makeShell(QStringLiteral("/coaching"));
    for (const auto& [label, route] :
         {std::pair{"Privacy Policy", "/privacy"}, std::pair{"Terms of Service", "/terms"}}) {
        // The panel is reopened each pass because following a link closes it. The link is found
        // among the linkButton controls by its accessible name.
        s.openHelp();
        QToolButton* link = nullptr;
        for (auto* button : s.helpPanel()->findChildren<QToolButton*>(QStringLiteral("linkButton")))
            if (button->accessibleName() == QLatin1String(label))
                link = button;
        ASSERT_NE(link, nullptr) << label;
        link->click();
        EXPECT_EQ(s.router().current().path, QLatin1String(route));
        EXPECT_FALSE(s.helpPanel()->isVisible()) << label;
    }
}
