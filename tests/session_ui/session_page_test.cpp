#include "session_fixture.h"

#include "session/ui/session_coaching_section.h"
#include "session/ui/session_form.h"
#include "session/ui/session_page.h"
#include "store/queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace taktora {
namespace {

class SessionPageTest : public test::SessionUiTest {
protected:
    SessionPage& open(Id id) {
        page = std::make_unique<SessionPage>(services, *store.db, id);
        page->resize(1000, 800);
        page->show();
        return *page;
    }
    std::unique_ptr<SessionPage> page;
};

TEST_F(SessionPageTest, UnknownIdShowsRecordingNotFound) {
    for (const char* id : {"999", "abc", "0", "-3"}) {
        open(SessionPage::parseId(QString::fromLatin1(id)));
        EXPECT_TRUE(page->isShowingNotFound()) << id;
        EXPECT_EQ(page->notFoundLabel()->text(), QStringLiteral("Recording not found"));
        EXPECT_EQ(page->notFoundBackButton()->text(), QStringLiteral("Back"));
    }
    router.navigate(QStringLiteral("/calculator"));
    QTest::mouseClick(page->notFoundBackButton(), Qt::LeftButton);
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
}

TEST_F(SessionPageTest, HeaderAndEditForm) {
    const Id id = addSession(QStringLiteral("Assembly"), QStringLiteral("2026-03-04"), QStringLiteral("Anna"),
                             QStringLiteral("Ben"));
    open(id);
    ASSERT_FALSE(page->isShowingNotFound());
    EXPECT_EQ(page->titleButton()->accessibleName(), QStringLiteral("Assembly"));
    EXPECT_EQ(page->titleButton()->toolTip(), QStringLiteral("Edit"));
    EXPECT_EQ(page->subtitleLabel()->text(), QStringLiteral("2026-03-04 · Anna"));
    EXPECT_EQ(page->editButton()->accessibleName(), QStringLiteral("Edit recording"));
    EXPECT_EQ(page->backButton()->text(), QStringLiteral("Back to overview"));

    QTest::mouseClick(page->titleButton(), Qt::LeftButton);
    SessionForm* form = page->editForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->processEdit()->text(), QStringLiteral("Assembly"));
    EXPECT_EQ(form->coachEdit()->text(), QStringLiteral("Ben"));
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Save"));
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    EXPECT_EQ(page->editForm(), nullptr) << "the pencil closes it again";

    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    form = page->editForm();
    ASSERT_NE(form, nullptr);
    form->processEdit()->setText(QStringLiteral("Packing"));
    form->employeeEdit()->clear();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_EQ(page->editForm(), nullptr);
    const auto stored = readSession(*store.db, id);
    EXPECT_EQ(stored->prozess, QStringLiteral("Packing"));
    EXPECT_EQ(stored->mitarbeiter, QString());
    EXPECT_EQ(stored->coach, QStringLiteral("Ben"));
    settle();
    EXPECT_EQ(page->titleButton()->accessibleName(), QStringLiteral("Packing"));
    EXPECT_EQ(page->subtitleLabel()->text(), QStringLiteral("2026-03-04"));
}

TEST_F(SessionPageTest, CoachingNeedsATimeOfTheCurrentRecording) {
    const Id id = addSession(QStringLiteral("Assembly"));
    const Id stepId = addStep(*store.db, id, 0, QStringLiteral("Pick"));
    // Times only in an archived recording.
    store.db->update("steps", stepId, Json{{"previousRecordings", Json::array({Json::array({Json{{"startMs", 0}, {"endMs", 900}, {"deltaMs", 900}}})})}});
    open(id);
    QPushButton* start = page->coachingSection()->startButton();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(start->toolTip(), QStringLiteral("Record at least one cycle first"));
    EXPECT_EQ(page->coachingSection()->noCoachingLabel()->text(), QStringLiteral("No coaching for this recording yet."));
    EXPECT_TRUE(page->coachingSection()->noCoachingLabel()->isVisibleTo(page.get()));

    setMeasurement(*store.db, stepId, 0, Measurement{0, 1200, 1200});
    settle();
    ASSERT_TRUE(start->isEnabled());
    start->click();
    EXPECT_EQ(router.current().toString(), QStringLiteral("/coaching?sessionId=%1").arg(id));
}

TEST_F(SessionPageTest, ReflectionsNewestFirstWithFirstLinesCut) {
    const Id id = addSession(QStringLiteral("Assembly"));
    const QString longTarget = QString(80, QLatin1Char('x')) + QStringLiteral("\nsecond line");
    store.db->insert("reflections", Json{{"date", "2026-03-01"}, {"sessionId", id}, {"targetState", toStd(longTarget)},
                                        {"createdAt", 100}});
    store.db->insert("reflections", Json{{"date", "2026-03-02"}, {"sessionId", id}, {"nextExperiment", "Try a tray\nmore"},
                                        {"createdAt", 200}});
    store.db->insert("reflections", Json{{"date", "2026-03-03"}, {"sessionId", id + 1}, {"createdAt", 300}});
    open(id);
    const auto& entries = page->coachingSection()->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("2026-03-02\nExperiment: Try a tray"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("2026-03-01\nTarget: ") + QString(70, QLatin1Char('x')));
    EXPECT_FALSE(page->coachingSection()->noCoachingLabel()->isVisibleTo(page.get()));
    entries[0]->click(); // below the recording view, out of the visible part
    EXPECT_EQ(router.current().toString(), QStringLiteral("/coaching?sessionId=%1").arg(id));
}

TEST_F(SessionPageTest, DeletedWhileShownBecomesNotFound) {
    const Id id = addSession(QStringLiteral("Assembly"));
    open(id);
    ASSERT_FALSE(page->isShowingNotFound());
    deleteSession(*store.db, id);
    settle();
    EXPECT_TRUE(page->isShowingNotFound());
}

} // namespace
} // namespace taktora
