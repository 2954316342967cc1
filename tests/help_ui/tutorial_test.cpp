/*
 * Tests the tutorial dialog through the shell. Only "Let's go" with the box ticked stores the
 * dismissal. The first slide advances only by choosing a domain, and arrow keys and dots move
 * between slides. The help panel's reopen control clears the dismissal. At start-up the tutorial
 * opens once per run, and a request made before the window shows is fulfilled after it shows. The
 * tests read the Onboarded preference directly to see what each path stored.
 */
#include "../app/shell_fixture.h"
#include "app/help_panel.h"
#include "app/startup.h"
#include "guidance/ui/help_guide_tab.h"
#include "guidance/ui/tutorial_dialog.h"
#include "guidance/ui/tutorial_illustration.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace taktora;

namespace {

enum class Close { LetsGo, Escape, CloseButton, Backdrop };

} // namespace

TEST_F(ShellFixture, OnlyLetsGoWithTheBoxTickedRemembersTheTutorial) {
    const struct {
        Close how;
        bool ticked;
        bool stored;
        const char* what;
    } cases[] = {
        {Close::LetsGo, true, true, "Let’s go with the box ticked"},
        {Close::LetsGo, false, false, "Let’s go without the box"},
        {Close::Escape, true, false, "Escape on slide 8 with the box ticked"},
        {Close::CloseButton, true, false, "close button with the box ticked"},
        {Close::Backdrop, true, false, "click beside the dialog with the box ticked"},
    };
    for (const auto& c : cases) {
        // Clears the dismissal so each case starts as a first run.
        prefs->remove(PrefKey::Onboarded);
        Shell& s = makeShell();
        s.services().openOnboarding();
        QPointer<TutorialDialog> t = s.tutorial();
        ASSERT_TRUE(t && t->isVisible()) << c.what;
        EXPECT_EQ(t->currentSlide(), 0) << "it opens at slide 1";
        // Index 7 is slide 8, the last one, where "Let's go" is shown.
        t->showSlide(7);
        t->dontShowAgainBox()->setChecked(c.ticked);
        switch (c.how) {
        case Close::LetsGo:
            t->findChild<QPushButton*>(QStringLiteral("tutorialDone"))->click();
            break;
        case Close::Escape:
            QTest::keyClick(t->dontShowAgainBox(), Qt::Key_Escape);
            break;
        case Close::CloseButton:
            t->closeButton()->click();
            break;
        case Close::Backdrop:
            // Clicks at (3, 3) of the dialog widget, which counts as a click beside the visible
            // dialog.
            QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(3, 3));
            break;
        }
        // t is a QPointer, so the check holds whether the dialog was hidden or deleted.
        EXPECT_FALSE(t && t->isVisible()) << c.what;
        EXPECT_EQ(prefs->contains(PrefKey::Onboarded), c.stored) << c.what;
        EXPECT_EQ(prefs->onboarded(), c.stored) << c.what;
        shell.reset();
    }
}

TEST_F(ShellFixture, FirstSlideAdvancesOnlyByChoosingADomain) {
    Shell& s = makeShell();
    s.openTutorial();
    TutorialDialog* t = s.tutorial();
    ASSERT_TRUE(t);
    QApplication::setActiveWindow(t);
    EXPECT_FALSE(t->findChild<QPushButton*>(QStringLiteral("tutorialNext"))->isVisible());
    // Slide 1 has no Next button, and Right does not move past it.
    QTest::keyClick(t, Qt::Key_Right);
    EXPECT_EQ(t->currentSlide(), 0) << "Right does nothing on slide 1";

    const auto domains = t->findChildren<QPushButton*>(QStringLiteral("tutorialDomain"));
    ASSERT_EQ(domains.size(), 2);
    EXPECT_TRUE(domains[0]->isChecked()) << "production is current";
    // Choosing administration updates both the services and the stored domain, then moves to slide
    // 2.
    domains[1]->click();
    EXPECT_TRUE(s.services().isAdmin());
    EXPECT_EQ(prefs->domain(), WorkDomain::Administration);
    EXPECT_EQ(t->currentSlide(), 1);

    // Also while a button has the focus, which would otherwise move it.
    auto* next = t->findChild<QPushButton*>(QStringLiteral("tutorialNext"));
    next->setFocus();
    // Two Right presses with Next focused move from slide 2 to slide 4 (index 3), not focus
    // between buttons.
    QTest::keyClick(next, Qt::Key_Right);
    QTest::keyClick(next, Qt::Key_Right);
    EXPECT_EQ(t->currentSlide(), 3);
    const auto* drawing = t->findChild<TutorialIllustration*>();
    // Slide 4's illustration has three texts. The second uses the administration wording because
    // that domain was chosen.
    ASSERT_EQ(drawing->texts().size(), 3);
    EXPECT_TRUE(drawing->texts()[1].startsWith(QStringLiteral("★ Pass 2"))) << "administration wording";
    QTest::keyClick(t, Qt::Key_Left);
    EXPECT_EQ(t->currentSlide(), 2);
    t->showSlide(7);
    QTest::keyClick(t, Qt::Key_Right);
    EXPECT_EQ(t->currentSlide(), 7) << "no slide beyond the last";
    // A dot jumps straight back, even to slide 1.
    t->findChildren<QPushButton*>(QStringLiteral("helpDot"))[0]->click();
    EXPECT_EQ(t->currentSlide(), 0);
}

TEST_F(ShellFixture, ViewIntroductionAgainForgetsTheDismissalAndOpensTheTutorial) {
    prefs->setOnboarded();
    Shell& s = makeShell();
    s.openHelp();
    auto* reopen = s.helpPanel()->guideTab()->findChild<QPushButton*>(QStringLiteral("helpReopenTutorial"));
    ASSERT_TRUE(reopen && reopen->isVisible());
    // Reopening clears Onboarded, closes the panel, and shows the tutorial at slide 1.
    reopen->click();
    EXPECT_FALSE(prefs->contains(PrefKey::Onboarded));
    EXPECT_FALSE(s.helpPanel()->isVisible());
    ASSERT_TRUE(s.tutorial());
    EXPECT_TRUE(s.tutorial()->isVisible());
    EXPECT_EQ(s.tutorial()->currentSlide(), 0);
}

TEST_F(ShellFixture, StartUpOpensTheTutorialOnceAndOnlyWhileNotDismissed) {
    Shell& s = makeShell();
    startup::openTutorialIfNeeded(s.services());
    ASSERT_TRUE(s.tutorial()) << "no dismissal stored: it opens";
    s.tutorial()->closeButton()->click();
    // Lets the close be processed. The second call then opens nothing, because the decision is
    // made once per run.
    QTest::qWait(1);
    startup::openTutorialIfNeeded(s.services());
    EXPECT_FALSE(s.tutorial()) << "decided once per run";
}

TEST_F(ShellFixture, TutorialAskedForBeforeTheWindowShowsOpensWithIt) {
    // Built directly instead of through makeShell, so the shell is not shown yet when onboarding
    // is requested. The dialog only appears within a second of show.
    shell = std::make_unique<Shell>(*prefs, registry, toaster, cursor, QStringLiteral("/"));
    shell->services().openOnboarding();
    EXPECT_FALSE(shell->tutorial()) << "nothing to lay over yet";
    shell->resize(900, 700);
    shell->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell->tutorial() != nullptr; }, 1000));
}
