#include "../session_ui/session_fixture.h"
#include "app/dialogs.h"
#include "exchange/backup_format.h"
#include "exchange/import_support.h"
#include "exchange/save_file.h"
#include "exchange/ui/background_read.h"
#include "exchange/ui/data_actions.h"
#include "store/error.h"

#include <QDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace taktora {
namespace {

using FileAction = void (*)(ShellServices&, Database&, const QString&, const std::function<void(bool)>&,
                            QWidget*, const exchange::Progress&);

struct ReadCase {
    const char* name;
    FileAction run;
    const char* label;        // of the progress window
    const char* successToast; // for the 60 sessions of the file
    const char* failurePrefix;
    // An import stores on this thread and reports every batch; a restore reads
    // and stores on the worker, which reports a few times a second, so this
    // small file may be done before its second report.
    bool storesOnThisThread;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

const ReadCase kCases[] = {
    {"restore", &dataActions::restoreFile, "Restoring...",
     "Backup restored: 60 recordings, 120 steps, 0 scenarios", "Restore failed: ", false},
    {"import", &dataActions::importFile, "Importing...", "60 recordings imported", "Import failed: ", true},
};

// Restore and import of a file with 60 recordings, with a window to show progress over.
class ReadProgressTest : public test::SessionUiTest, public ::testing::WithParamInterface<ReadCase> {
protected:
    int restarts = 0;
    std::vector<bool> busy;
    ShellServices shell{store.prefs, toaster, router, cursor, {{}, [this] { ++restarts; }}};
    QWidget window;
    QPushButton other{QStringLiteral("Other work"), &window};
    int otherClicks = 0;
    std::vector<std::pair<int, int>> steps;
    QString file;
    dialogs::TestAnswers answers;

    void SetUp() override {
        SessionUiTest::SetUp();
        window.resize(800, 600);
        window.show();
        QObject::connect(&other, &QPushButton::clicked, [this] { ++otherClicks; });

        test::TempStore source;
        for (int i = 0; i < 60; ++i) {
            const Id id = createSession(
                *source.db,
                NewSession{QStringLiteral("Process %1").arg(i), QStringLiteral("2026-03-04"), {}, {}});
            addStep(*source.db, id, 1, QStringLiteral("Pick"));
            addStep(*source.db, id, 2, QStringLiteral("Place"));
        }
        file = store.dir.filePath(QStringLiteral("file.json"));
        exchange::saveFile(file, exchange::BackupFormat().write(*source.db).bytes);

        const Id before = addSession(QStringLiteral("Before"));
        addStep(*store.db, before, 1, QStringLiteral("Step before"));
        // Restore asks before it overwrites everything.
        answers.answer(true);
    }

    void run(const exchange::Progress& observer) {
        GetParam().run(
            shell, *store.db, file, [this](bool b) { busy.push_back(b); }, &other,
            [this, observer](int done, int total) {
                steps.emplace_back(done, total);
                if (observer)
                    observer(done, total);
            });
        // The file is read on a worker thread; the window goes on meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toaster.toasts().empty(); }, 20'000));
        settle();
    }

    std::vector<Json> content() {
        std::vector<Json> all;
        for (const char* table : {"sessions", "steps", "auditLog"})
            all.push_back(store.db->all(table));
        return all;
    }
};

TEST_P(ReadProgressTest, ProgressRisesToTheEndAndTheWindowGoesAway) {
    const ReadCase& c = GetParam();
    QString label;
    bool hasButtons = true;
    bool storingInOneTransaction = true;
    run([&](int done, int) {
        if (auto* progress = window.findChild<QDialog*>(QStringLiteral("readProgress"))) {
            label = progress->accessibleName();
            hasButtons = progress->findChild<QPushButton*>() != nullptr;
        }
        // Past the reading share every value comes from inside the one transaction.
        if (c.storesOnThisThread && done > 700 && done < 1000)
            storingInOneTransaction = storingInOneTransaction && store.db->inTransaction();
    });

    ASSERT_GE(steps.size(), c.storesOnThisThread ? 3u : 1u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i].first, steps[i - 1].first) << c.name << " step " << i;
        EXPECT_EQ(steps[i].second, exchange::kProgressScale) << c.name;
    }
    EXPECT_EQ(steps.back().first, exchange::kProgressScale) << c.name;
    EXPECT_TRUE(storingInOneTransaction) << c.name;
    EXPECT_EQ(label, QString::fromUtf8(c.label));
    EXPECT_FALSE(hasButtons) << "one transaction cannot be cancelled part way";
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("readProgress")), nullptr)
        << "the progress window is gone";

    EXPECT_EQ(toastTexts(), std::vector<QString>{QString::fromUtf8(c.successToast)});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(busy.front(), true);
    EXPECT_EQ(busy.back(), false);

    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1) << "input reaches the window";
}

// A write that fails part way leaves every table as it was, and says so.
TEST_P(ReadProgressTest, FailureInsideTheTransactionChangesNothing) {
    const ReadCase& c = GetParam();
    const std::vector<Json> before = content();
    store.db->failWriteAfter(70);
    run({});
    store.db->failWriteAfter(0);

    EXPECT_EQ(content(), before) << c.name;
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_TRUE(toastTexts()[0].startsWith(QString::fromUtf8(c.failurePrefix)))
        << toastTexts()[0].toStdString();
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Error);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(busy.back(), false) << "the button is usable again";
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("readProgress")), nullptr);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1) << "input reaches the window after a failure";
}

INSTANTIATE_TEST_SUITE_P(HomeActions, ReadProgressTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The work runs on another thread: this thread's timers keep firing while it
// runs, and its progress arrives here, only rising.
TEST(BackgroundRead, TheWindowThreadRunsOnWhileTheWorkWaitsForIt) {
    QObject context;
    QSemaphore released;
    QTimer tick;
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The work can only end after this thread ran this timer.
        if (++ticks == 3)
            released.release();
    });
    tick.start(5);
    std::vector<int> seen;
    std::optional<int> result;
    Qt::HANDLE workThread = nullptr;
    backgroundRead::run<int>(
        &context,
        [&](const exchange::Progress& progress) {
            workThread = QThread::currentThreadId();
            progress(250, 1000);
            if (!released.tryAcquire(1, 10'000))
                throw Error(QStringLiteral("the window thread was blocked"));
            progress(600, 1000);
            QThread::msleep(120); // long enough for a progress report to arrive
            progress(900, 1000);
            return 42;
        },
        [&](int perMille) { seen.push_back(perMille); },
        [&](backgroundRead::Outcome<int> outcome) {
            if (outcome.error)
                result = -1;
            else
                result = *outcome.value;
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20'000));
    EXPECT_EQ(result, 42);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_GE(ticks, 3);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "each value once";
    EXPECT_EQ(seen.back(), 900);
}

// A context that is gone by the time the work ends is never called back.
TEST(BackgroundRead, NoCallbackAfterTheContextIsGone) {
    auto context = std::make_unique<QObject>();
    QSemaphore go;
    std::atomic<bool> ended = false;
    bool called = false;
    backgroundRead::run<int>(
        context.get(),
        [&](const exchange::Progress&) {
            go.acquire();
            ended = true;
            return 1;
        },
        [&](int) { called = true; }, [&](backgroundRead::Outcome<int>) { called = true; });
    context.reset();
    go.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.load(); }, 20'000));
    QTest::qWait(100);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace taktora
