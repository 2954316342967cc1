// The session page's controller, driven without a window.
#include "../store/store_fixture.h"
#include "session/session_page_controller.h"
#include "store/database.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace taktora;

namespace {

class SessionPageControllerTest : public ::testing::Test {
protected:
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    Id addSession() {
        return createSession(
            *store.db,
            NewSession{QStringLiteral("Assembly"), QStringLiteral("2026-03-04"), QStringLiteral("Anna"), {}});
    }
    void addReflection(Id sessionId, const char* date, std::int64_t createdAt, Json more = Json::object()) {
        Json r{{"date", date}, {"sessionId", sessionId}, {"createdAt", createdAt}};
        r.update(more);
        store.db->insert("reflections", r);
    }
    test::TempStore store;
};

TEST_F(SessionPageControllerTest, ExistsOnlyWhileTheSessionDoes) {
    SessionPageController none(*store.db, 0);
    EXPECT_FALSE(none.exists());
    const Id id = addSession();
    SessionPageController page(*store.db, id);
    EXPECT_TRUE(page.exists());
    EXPECT_EQ(page.coachingAddress(), QStringLiteral("/coaching?sessionId=%1").arg(id));
    deleteSession(*store.db, id);
    settle();
    EXPECT_FALSE(page.exists());
}

TEST_F(SessionPageControllerTest, ReflectionsOfTheSessionAreTypedAndNewestFirst) {
    const Id id = addSession();
    addReflection(id, "2026-03-01", 100, {{"targetState", "Under 90 s"}});
    addReflection(id + 1, "2026-03-02", 300);
    addReflection(id, "2026-03-03", 200, {{"nextExperiment", "Tray"}, {"targetState", 5}});
    SessionPageController page(*store.db, id);
    ASSERT_EQ(page.reflections().size(), 2u);
    EXPECT_EQ(page.reflections()[0]->date, QStringLiteral("2026-03-03"));
    EXPECT_EQ(page.reflections()[0]->nextExperiment, QStringLiteral("Tray"));
    EXPECT_TRUE(page.reflections()[0]->targetState.isEmpty()) << "a value of the wrong type reads as absent";
    EXPECT_EQ(page.reflections()[1]->targetState, QStringLiteral("Under 90 s"));
    EXPECT_EQ(page.reflections()[1]->sessionId, id);

    QSignalSpy changed(&page, &SessionPageController::changed);
    addReflection(id, "2026-03-04", 400);
    settle();
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(page.reflections().front()->date, QStringLiteral("2026-03-04"));
}

TEST_F(SessionPageControllerTest, CoachingNeedsATimeOfTheCurrentRecording) {
    const Id id = addSession();
    const Id step = addStep(*store.db, id, 0, QStringLiteral("Pick"));
    setStepTimes(*store.db, step, MeasurementList(3),
                 std::vector<MeasurementList>{{Measurement{0, 900, 900}}});
    SessionPageController page(*store.db, id);
    EXPECT_FALSE(page.hasCurrentTimes()) << "archived times do not count";
    setMeasurement(*store.db, step, 1, Measurement{0, 1200, 1200});
    settle();
    EXPECT_TRUE(page.hasCurrentTimes());
}

TEST_F(SessionPageControllerTest, SavingTheHeaderStoresItOrAnnouncesTheError) {
    const Id id = addSession();
    SessionPageController page(*store.db, id);
    QSignalSpy errors(&page, &SessionPageController::errorOccurred);
    const SessionHeader edited{
        QStringLiteral("Packing"), QStringLiteral("2026-03-05"), {}, QStringLiteral("Ben")};
    ASSERT_TRUE(page.saveHeader(edited));
    settle();
    EXPECT_EQ(page.session()->prozess, QStringLiteral("Packing"));
    EXPECT_EQ(page.session()->coach, QStringLiteral("Ben"));

    store.db->failWriteAfter(1);
    EXPECT_FALSE(page.saveHeader({QStringLiteral("Lost"), {}, {}, {}}));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Packing"));
}

} // namespace
