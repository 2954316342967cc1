#include "../store/store_fixture.h"
#include "guidance/note_context.h"
#include "i18n/catalog.h"
#include "store/clock.h"
#include "store/session_notes.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using namespace taktora;
using namespace taktora::test;

TEST(NoteContext, SessionComesFromThePathOrTheParameter) {
    const QMap<QString, QString> none;
    const QMap<QString, QString> withId{{QStringLiteral("sessionId"), QStringLiteral("12")}};
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/session/7"), none), 7);
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/session/7"), withId), 7);
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/coaching"), withId), 12);
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/coaching"), none), 0);
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/session/abc"), none), 0);
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/calculator"),
                                          {{QStringLiteral("sessionId"), QStringLiteral("-3")}}),
              0);
    EXPECT_EQ(guidance::sessionOfLocation(QStringLiteral("/"), withId), 12);
}

TEST(NoteContext, PageLabelsFollowTheLanguageOfTheMoment) {
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(guidance::pageLabel(QStringLiteral("/session/3")), "Aufnahme");
    EXPECT_EQ(guidance::pageLabel(QStringLiteral("/times")), "Stoppuhr");
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(guidance::pageLabel(QStringLiteral("/calculator")), "Calculator");
    EXPECT_EQ(guidance::pageLabel(QStringLiteral("/coaching")), "Coaching");
    EXPECT_EQ(guidance::pageLabel(QStringLiteral("/analysis")), "/analysis");
    EXPECT_EQ(guidance::coachingCard(0), std::nullopt);
    EXPECT_EQ(guidance::coachingCard(5), 5);
    EXPECT_EQ(guidance::coachingCard(6), std::nullopt);
}

TEST(SessionNotes, TextIsCutAtTheLimitThenTrimmedAndKeepsItsTags) {
    EXPECT_EQ(cleanNoteText(QString(1500, QLatin1Char('a'))).size(), 1000);
    EXPECT_EQ(cleanNoteText(QStringLiteral("  <b>x</b>\n ")), "<b>x</b>");
    EXPECT_EQ(cleanNoteText(QStringLiteral("   ")), QString());
    EXPECT_EQ(cleanNoteText(QString(999, QLatin1Char(' ')) + QStringLiteral("ab")), QStringLiteral("a"));
}

TEST(SessionNotes, StoredNewestFirstAndDeletedOneByOne) {
    TempStore s;
    std::int64_t now = 1000;
    setWallClockForTesting([&now] { return now; });
    const Id a = addSessionNote(*s.db, 3, QStringLiteral("Coaching"), 2, QStringLiteral(" erste "));
    now += 10;
    const Id b = addSessionNote(*s.db, 3, QStringLiteral("Aufnahme"), 7, QStringLiteral("zweite"));
    addSessionNote(*s.db, 4, QStringLiteral("Rechner"), std::nullopt, QStringLiteral("andere"));
    setWallClockForTesting(nullptr);

    auto notes = watchSessionNotes(*s.db, 3);
    ASSERT_EQ(notes->result().size(), 2u);
    EXPECT_EQ(notes->result()[0].id, b);
    EXPECT_EQ(notes->result()[0].coachingCard, std::nullopt) << "a card outside 1 to 5 is not stored";
    EXPECT_EQ(notes->result()[1],
              (SessionNote{a, 3, QStringLiteral("Coaching"), 2, QStringLiteral("erste"), 1000}));
    const Json doc = *s.db->get("sessionNotes", b);
    EXPECT_FALSE(doc.contains("coachingCard"));

    deleteSessionNote(*s.db, a);
    QCoreApplication::processEvents();
    ASSERT_EQ(notes->result().size(), 1u);
    EXPECT_EQ(notes->result()[0].id, b);
}
