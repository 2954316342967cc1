/*
 * Checks, inside a full shell, that the notes overlay follows router navigation. Help is shown at
 * home and opens the help panel. Notes are shown with the session id taken from a coaching query
 * and hidden on analysis. The overlay sits at the bottom left, and on a 600 px window it stays
 * above the bottom navigation inset.
 */
#include "../app/shell_fixture.h"
#include "app/help_panel.h"
#include "guidance/ui/notes_overlay.h"

#include <QTest>
#include <QToolButton>

using namespace taktora;

TEST_F(ShellFixture, TheShellHostsHelpAtHomeAndNotesBesideASessionsPages) {
    Shell& s = makeShell(QStringLiteral("/"));
    NotesOverlay* notes = s.notesOverlay();
    ASSERT_TRUE(notes);
    ASSERT_TRUE(notes->helpButton()->isVisible());
    QTest::mouseClick(notes->helpButton(), Qt::LeftButton);
    EXPECT_TRUE(s.helpPanel()->isVisible()) << "the round help button opens the help panel";

    s.router().navigate(QStringLiteral("/coaching?sessionId=5"));
    EXPECT_TRUE(notes->notesButton()->isVisible());
    EXPECT_EQ(notes->sessionId(), 5);
    EXPECT_LE(notes->geometry().bottom(), s.height() - 1);
    EXPECT_LT(notes->geometry().left(), s.width() / 2) << "at the bottom left";

    s.router().navigate(QStringLiteral("/analysis"));
    EXPECT_FALSE(notes->isVisible());

    // On a narrow window it stays above the bottom navigation.
    s.router().navigate(QStringLiteral("/session/3"));
    s.resize(600, 700);
    // The short wait lets the resize reach the overlay's placement before its geometry is read.
    QTest::qWait(10);
    EXPECT_TRUE(notes->notesButton()->isVisible());
    EXPECT_LE(notes->geometry().bottom(), s.height() - s.bottomInset());
}
