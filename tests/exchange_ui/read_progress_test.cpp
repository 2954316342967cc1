#include "../session_ui/session_fixture.h"

#include "exchange/backup_format.h"
#include "exchange/import_support.h"
#include "exchange/save_file.h"
#include "exchange/ui/data_actions.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace taktora {
namespace {

using FileAction = void (*)(ShellServices&, Database&, const QString&, const std::function<void(bool)>&, QWidget*,
                            const exchange::Progress&);

struct ReadCase {
    const char* name;
    FileAction run;
    const char* label;         // of the progress window
    const char* successToast;  // for the 60 sessions of the file
    const char* failurePrefix;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase kCases[] = {
    {"restore", &dataActions::restoreFile, "Restoring...", "Backup restored: 60 recordings, 120 steps, 0 scenarios",
     "Restore failed: "},
    {"import", &dataActions::importFile, "Importing...", "60 recordings imported", "Import failed: "},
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

    void SetUp() override {
        SessionUiTest::SetUp();
        window.resize(800, 600);
        window.show();
        QObject::connect(&other, &QPushButton::clicked, [this] { ++otherClicks; });

        test::TempStore source;
        for (int i = 0; i < 60; ++i) {
            const Id id = createSession(*source.db, NewSession{QStringLiteral("Process %1").arg(i),
                                                               QStringLiteral("2026-03-04"), {}, {}});
            addStep(*source.db, id, 1, QStringLiteral("Pick"));
            addStep(*source.db, id, 2, QStringLiteral("Place"));
        }
        file = store.dir.filePath(QStringLiteral("file.json"));
        exchange::saveFile(file, exchange::BackupFormat().write(*source.db).bytes);

        const Id before = addSession(QStringLiteral("Before"));
        addStep(*store.db, before, 1, QStringLiteral("Step before"));
    }

    void run(const exchange::Progress& observer) {
        GetParam().run(shell, *store.db, file, [this](bool b) { busy.push_back(b); }, &window,
                       [this, observer](int done, int total) {
                           steps.emplace_back(done, total);
                           if (observer)
                               observer(done, total);
                       });
    }

    std::vector<Json> content() {
        std::vector<Json> all;
        for (const char* table : {"sessions", "steps", "auditLog"})
            all.push_back(store.db->all(table));
        return all;
    }
};

TEST_P(ReadProgressTest, ProgressRisesToTheEndWhileTheWindowKeepsPainting) {
    const ReadCase& c = GetParam();
    bool timerRanDuringWrite = false;
    QString label;
    bool cancellable = true;
    run([&](int, int) {
        if (!store.db->inTransaction() || !label.isEmpty())
            return;
        if (auto* progress = window.findChild<QProgressDialog*>()) {
            label = progress->labelText();
            cancellable = progress->findChild<QPushButton*>() != nullptr;
        }
        // A click while the file is being written must not start other work.
        QTest::mouseClick(&other, Qt::LeftButton);
        QTimer::singleShot(0, [&] { timerRanDuringWrite = store.db->inTransaction(); });
        // Long enough a step that events are let through before it returns.
        QThread::msleep(40);
    });

    ASSERT_GE(steps.size(), 3u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i].first, steps[i - 1].first) << c.name << " step " << i;
        EXPECT_EQ(steps[i].second, steps[0].second) << c.name;
    }
    EXPECT_EQ(steps.back().first, steps.back().second) << c.name;
    EXPECT_EQ(steps.back().second, exchange::kProgressScale) << c.name;

    EXPECT_TRUE(timerRanDuringWrite) << c.name << ": events run while the transaction is open";
    EXPECT_EQ(otherClicks, 0) << c.name;
    EXPECT_EQ(label, QString::fromUtf8(c.label));
    EXPECT_FALSE(cancellable) << "one transaction cannot be cancelled part way";
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr) << "the progress window is gone afterwards";

    EXPECT_EQ(toastTexts(), std::vector<QString>{QString::fromUtf8(c.successToast)});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1) << "input reaches the window again";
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
    EXPECT_TRUE(toastTexts()[0].startsWith(QString::fromUtf8(c.failurePrefix))) << toastTexts()[0].toStdString();
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Error);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1) << "input reaches the window again after a failure";
}

INSTANTIATE_TEST_SUITE_P(HomeActions, ReadProgressTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace taktora
