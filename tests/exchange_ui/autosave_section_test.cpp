/*
 * Widget tests for the autosave section of the session page, built on the session UI fixture. Each
 * test gets a fixed wall clock, a fresh autosave service that owns a fake timer and a fake writer
 * and is registered as the instance, and a session page 1000 px wide. Folder choices come from
 * queued dialog answers, and advancing the fake timers runs the scheduled saves. The tests follow
 * the setup button and the indicator through the unconfigured, idle, saved and error states and
 * back to setup, in wide and narrow layouts.
 */
#include "../exchange/autosave_fakes.h"
#include "../session_ui/session_fixture.h"
#include "app/dialogs.h"
#include "exchange/autosave_file.h"
#include "exchange/autosave_service.h"
#include "session/ui/session_page.h"
#include "store/clock.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

namespace taktora {
namespace {

// Fixed epoch milliseconds returned by the test wall clock, so the test can format the same
// "Saved" time that the page shows.
constexpr std::int64_t kSavedAt = 1'741'086'000'000;

class AutosaveSectionTest : public test::SessionUiTest {
protected:
    QTemporaryDir folder;
    // Raw views of the fakes after ownership moves into autosave; they are valid only while
    // autosave lives.
    test::FakeTimers* timers = nullptr;
    test::FakeWriter* writer = nullptr;
    std::unique_ptr<exchange::AutosaveService> autosave;
    dialogs::TestAnswers answers;
    Id id = 0;
    std::unique_ptr<SessionPage> page;

    void SetUp() override {
        SessionUiTest::SetUp();
        // The clock is fixed before the service and the page exist, so every save in a test is
        // stamped with kSavedAt.
        setWallClockForTesting([] { return kSavedAt; });
        auto t = std::make_unique<test::FakeTimers>();
        auto w = std::make_unique<test::FakeWriter>(*t);
        timers = t.get();
        writer = w.get();
        autosave = std::make_unique<exchange::AutosaveService>(*store.db, std::move(t), std::move(w));
        autosave->watchStore();
        // Registered before the page is built, because a page built without an instance has no
        // autosave section, as the last test shows.
        exchange::AutosaveService::setInstance(autosave.get());
        id = addSession(QStringLiteral("Montage"));
        page = std::make_unique<SessionPage>(services, *store.db, id);
        page->resize(1000, 700);
        page->show();
        settle();
    }
    void TearDown() override {
        // The page goes first, while the service is still the instance; then the instance and the
        // wall clock are reset.
        page.reset();
        exchange::AutosaveService::setInstance(nullptr);
        setWallClockForTesting({});
    }

    QToolButton* setupButton() const {
        return page->findChild<QToolButton*>(QStringLiteral("autosaveSetup"));
    }
    QToolButton* indicator() const {
        return page->findChild<QToolButton*>(QStringLiteral("autosaveIndicator"));
    }
};

TEST_F(AutosaveSectionTest, ChoosingAFolderShowsTheIndicatorAndWritesTheFileWithoutFurtherChange) {
    ASSERT_TRUE(setupButton() && indicator());
    EXPECT_TRUE(setupButton()->isVisible());
    EXPECT_FALSE(indicator()->isVisible());
    EXPECT_EQ(setupButton()->text(), QStringLiteral("Autosave"));
    EXPECT_EQ(setupButton()->toolTip(), QStringLiteral("Autosave"));
    EXPECT_EQ(setupButton()->accessibleName(), QStringLiteral("Autosave"));

    // Queues the answer that the folder chooser, opened by the click, will take.
    answers.answer(std::optional<QString>(folder.path()));
    setupButton()->click();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].kind, dialogs::TestAnswers::Asked::Kind::Folder);
    EXPECT_FALSE(setupButton()->isVisible());
    EXPECT_TRUE(indicator()->isVisible());
    EXPECT_EQ(indicator()->toolTip(), QStringLiteral("Autosave active"));
    EXPECT_EQ(indicator()->property("role").toString(), QStringLiteral("idle"));

    // 1500 ms of fake time run the save scheduled by choosing the folder, with no further change
    // to the session.
    timers->advance(1500);
    EXPECT_TRUE(QFile::exists(folder.filePath(exchange::autosaveFileName(id))));
    // kSavedAt in local time as hours and minutes, formatted the way the indicator shows it.
    const QString time =
        QDateTime::fromMSecsSinceEpoch(kSavedAt).toLocalTime().toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(indicator()->toolTip(), QStringLiteral("Saved: ") + time);
    EXPECT_EQ(indicator()->accessibleDescription(), indicator()->toolTip());
    EXPECT_EQ(indicator()->accessibleName(), QStringLiteral("Autosave"));
    EXPECT_EQ(indicator()->text(), time); // wide layout: the time beside the mark
    EXPECT_EQ(indicator()->property("role").toString(), QStringLiteral("saved"));

    // Narrow: the mark alone, the time still in the tooltip.
    page->resize(500, 700);
    settle();
    EXPECT_TRUE(indicator()->text().isEmpty());
    EXPECT_EQ(indicator()->toolTip(), QStringLiteral("Saved: ") + time);
}

TEST_F(AutosaveSectionTest, NarrowLayoutsShowTheButtonAsItsSymbol) {
    page->resize(500, 700);
    settle();
    EXPECT_EQ(setupButton()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(setupButton()->accessibleName(), QStringLiteral("Autosave"));
    EXPECT_EQ(setupButton()->toolTip(), QStringLiteral("Autosave"));
    page->resize(1000, 700);
    settle();
    EXPECT_EQ(setupButton()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(AutosaveSectionTest, CancellingTheChooserChangesNothing) {
    answers.answer(std::optional<QString>());
    setupButton()->click();
    EXPECT_FALSE(autosave->isConfigured(id));
    EXPECT_TRUE(setupButton()->isVisible());
    // Even 5000 ms of fake time start no write while no target is set.
    timers->advance(5000);
    EXPECT_TRUE(writer->started.empty());
}

TEST_F(AutosaveSectionTest, ARefusedFolderShowsTheErrorThenTheButtonAgain) {
    autosave->setTarget(id, folder.path());
    // A page built after setTarget starts with the indicator shown instead of the setup button.
    page = std::make_unique<SessionPage>(services, *store.db, id);
    page->show();
    settle();
    ASSERT_TRUE(indicator()->isVisible());

    // A failure that keeps the target: red mark, the message as tooltip.
    writer->answer = exchange::AutosaveWriteResult{exchange::AutosaveWriteResult::Outcome::Failed,
                                                   QStringLiteral("No space left on device")};
    autosave->schedule(id);
    timers->advance(1500);
    EXPECT_TRUE(indicator()->isVisible());
    EXPECT_EQ(indicator()->property("role").toString(), QStringLiteral("error"));
    EXPECT_EQ(indicator()->toolTip(), QStringLiteral("No space left on device"));

    // After PermissionDenied the indicator hides and the setup button returns, unlike after
    // Failed, which keeps the indicator.
    writer->answer =
        exchange::AutosaveWriteResult{exchange::AutosaveWriteResult::Outcome::PermissionDenied, {}};
    autosave->schedule(id);
    timers->advance(1500);
    EXPECT_FALSE(indicator()->isVisible());
    EXPECT_TRUE(setupButton()->isVisible());
}

TEST_F(AutosaveSectionTest, AbsentWhereTheProgramDoesNotSaveAutomatically) {
    // With no registered instance, the page builds no autosave section at all.
    exchange::AutosaveService::setInstance(nullptr);
    SessionPage other(services, *store.db, id);
    other.show();
    settle();
    EXPECT_EQ(other.findChild<QWidget*>(QStringLiteral("autosaveSection")), nullptr);
}

} // namespace
} // namespace taktora
