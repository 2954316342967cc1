#include "app/dialogs.h"
#include "exchange/backup_format.h"
#include "exchange/read_messages.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "exchange/ui/data_actions.h"
#include "recording/ui/summary_table.h"
#include "session/ui/session_form.h"
#include "session/ui/session_list_page.h"
#include "session_fixture.h"
#include "store/queries.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace taktora {
namespace {

// Backup, restore and import with a shell that counts restarts; questions
// and file choices are answered by the test.
class HomeActions : public test::SessionUiTest {
protected:
    int restarts = 0;
    std::vector<bool> busy;
    ShellServices shell{store.prefs, toaster, router, cursor, {{}, [this] { ++restarts; }}};
    std::function<void(bool)> busyFlag = [this](bool b) { busy.push_back(b); };
    dialogs::TestAnswers answers;

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = store.dir.filePath(name);
        exchange::saveFile(path, bytes);
        return path;
    }
    // The file is read on a worker thread: waits until the action reported.
    void waitForToast(std::size_t count = 1) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return toaster.toasts().size() >= count; }, 20'000));
        settle();
    }
    std::vector<dialogs::TestAnswers::Asked::Kind> askedKinds() const {
        std::vector<dialogs::TestAnswers::Asked::Kind> kinds;
        for (const auto& a : answers.asked())
            kinds.push_back(a.kind);
        return kinds;
    }
};

using Kind = dialogs::TestAnswers::Asked::Kind;

TEST_F(HomeActions, RestoreAsksThenReplacesTheStoreShowsTheCountsAndRestarts) {
    addSession(QStringLiteral("From the backup"));
    const QString path =
        writeFile(QStringLiteral("backup.json"), exchange::BackupFormat().write(*store.db).bytes);
    addSession(QStringLiteral("Made after the backup"));
    answers.answer(true);

    dataActions::restoreFile(shell, *store.db, path, busyFlag);
    waitForToast();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("All existing data will be overwritten. Continue?"));
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("backup.json")) << "the question names the file";
    EXPECT_EQ(toastTexts(),
              std::vector<QString>{QStringLiteral("Backup restored: 1 recording, 0 steps, 0 scenarios")});
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Success);
    EXPECT_EQ(restarts, 1);
    // Busy from the answer to the end: reading and storing overlap on the worker.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].prozess, QStringLiteral("From the backup"));
}

// A file that is refused after the question changes nothing.
TEST_F(HomeActions, ABadFileIsRefusedAndChangesNothing) {
    addSession(QStringLiteral("Stays"));
    const struct {
        const char* bytes;
        const char* toast;
    } cases[] = {
        {"{ not json", "Restore failed: Ungültiges JSON-Format"},
        {R"({"version":0,"sessions":[],"steps":[]})", "Restore failed: Ungültiges Backup-Format"},
        {R"({"version":2,"sessions":[{"id":"1"}],"steps":[]})", "Restore failed: Ungültiges Backup-Format"},
        // Refused only after the first record was stored: the whole transaction goes.
        {R"({"version":2,"sessions":[{"id":1},{"id":1}],"steps":[]})",
         "Restore failed: Ungültiges Backup-Format"},
    };
    std::size_t toasts = 0;
    for (const auto& c : cases) {
        busy.clear();
        answers.answer(true);
        dataActions::restoreFile(shell, *store.db, writeFile(QStringLiteral("bad.json"), c.bytes), busyFlag);
        waitForToast(++toasts);
        EXPECT_EQ(toastTexts().back(), QString::fromUtf8(c.toast));
        EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Error);
        EXPECT_EQ(busy, (std::vector<bool>{true, false})) << "the button is usable again";
    }
    EXPECT_EQ(answers.count(), std::size(cases));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(store.db->count("sessions"), 1);
    EXPECT_EQ(readSessions(*store.db)[0].prozess, QStringLiteral("Stays"));
}

TEST_F(HomeActions, DecliningTheQuestionChangesNothing) {
    addSession(QStringLiteral("In the backup"));
    const QString path =
        writeFile(QStringLiteral("backup.json"), exchange::BackupFormat().write(*store.db).bytes);
    addSession(QStringLiteral("Stays too"));
    answers.answer(false);
    dataActions::restoreFile(shell, *store.db, path, busyFlag);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.count() == 1; }, 20'000));
    settle();
    EXPECT_EQ(store.db->count("sessions"), 2);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(busy.empty()) << "nothing is read";
}

// Each count of the restore message takes its own plural form.
TEST_F(HomeActions, RestoreCountsTakeTheirPluralForms) {
    const struct {
        const char* language;
        exchange::ReadSummary counts;
        const char* text;
    } cases[] = {
        {"en", {1, 1, 1, 0}, "Backup restored: 1 recording, 1 step, 1 scenario"},
        {"en", {2, 0, 3, 0}, "Backup restored: 2 recordings, 0 steps, 3 scenarios"},
        {"de", {1, 2, 0, 0}, "Backup wiederhergestellt: 1 Aufnahme, 2 Schritte, 0 Szenarien"},
        {"de", {3, 1, 1, 0}, "Backup wiederhergestellt: 3 Aufnahmen, 1 Schritt, 1 Szenario"},
    };
    for (const auto& c : cases) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(exchange::restoreSuccessText(c.counts), QString::fromUtf8(c.text));
    }
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(exchange::importSuccessText({1, 0, 0, 0}), QStringLiteral("1 Aufnahme importiert"));
    EXPECT_EQ(exchange::importSuccessText({4, 0, 0, 0}), QStringLiteral("4 Aufnahmen importiert"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
}

TEST_F(HomeActions, ImportBySuffix) {
    const Id id = addSession(QStringLiteral("Exported"));
    const QString json =
        writeFile(QStringLiteral("session.json"), exchange::SessionFileFormat().write(*store.db, id).bytes);

    dataActions::importFile(shell, *store.db, json, busyFlag);
    waitForToast(1);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("1 recording imported"));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(store.db->count("sessions"), 2);
    EXPECT_EQ(answers.count(), 0) << "an import replaces nothing: no question";

    // Only a lower-case ".json" is a session file; every other file goes to the spreadsheet
    // import, which reads this one as a text file of one line.
    const QString upper = writeFile(QStringLiteral("session.JSON"), QByteArray("{}"));
    dataActions::importFile(shell, *store.db, upper, busyFlag);
    waitForToast(2);
    EXPECT_EQ(toastTexts().back(),
              QStringLiteral("Import failed: Excel file has too few rows (min. 5 expected)"));
    EXPECT_EQ(store.db->count("sessions"), 2);

    const QString bad = writeFile(QStringLiteral("bad.json"), QByteArray("[1, 2]"));
    dataActions::importFile(shell, *store.db, bad, busyFlag);
    waitForToast(3);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("Import failed: Ungültiges Taktora-JSON-Format"));
    EXPECT_EQ(restarts, 1);
}

// Import offers session files, workbooks and CSV files, restore backups only; restore asks only after
// its file was chosen and checked.
TEST_F(HomeActions, FileChoosersOfferWhatEachReads) {
    QWidget page;
    const Id id = addSession(QStringLiteral("Exported"));
    const QString json =
        writeFile(QStringLiteral("session.json"), exchange::SessionFileFormat().write(*store.db, id).bytes);

    answers.answer(std::optional<QString>(json));
    dataActions::import(shell, *store.db, &page, busyFlag);
    waitForToast(1);
    answers.answer(std::optional<QString>(json)).answer(false);
    dataActions::restore(shell, *store.db, &page, busyFlag);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.count() == 3; }, 20'000));
    answers.answer(std::optional<QString>());
    dataActions::restore(shell, *store.db, &page, busyFlag);

    EXPECT_EQ(askedKinds(),
              (std::vector<Kind>{Kind::OpenFile, Kind::OpenFile, Kind::Confirm, Kind::OpenFile}));
    EXPECT_EQ(answers.asked()[0].filter,
              QStringLiteral("JSON, Excel, CSV (*.json *.xlsx *.xlsm *.xls *.csv)"));
    for (int i : {1, 3})
        EXPECT_EQ(answers.asked()[i].filter, QStringLiteral("JSON (*.json)")) << i;
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("Import"));
    EXPECT_EQ(answers.asked()[1].title, QStringLiteral("Restore"));
    EXPECT_EQ(toastTexts(), std::vector<QString>{QStringLiteral("1 recording imported")});
    EXPECT_EQ(store.db->count("sessions"), 2);
}

TEST_F(HomeActions, BackupNamesTheSavedFileInAToast) {
    QWidget page;
    addSession(QStringLiteral("Kept"));
    const QString path = store.dir.filePath(QStringLiteral("my-backup.json"));
    answers.answer(std::optional<QString>(path));
    dataActions::backup(shell, *store.db, &page);

    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].kind, Kind::SaveFile);
    EXPECT_TRUE(QFileInfo(answers.asked()[0].text).fileName().startsWith(QStringLiteral("taktora-backup-")));
    EXPECT_EQ(answers.asked()[0].filter, QStringLiteral("JSON (*.json)"));
    EXPECT_EQ(toastTexts(), std::vector<QString>{QStringLiteral("Backup saved as my-backup.json")});
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Success);
    test::TempStore other;
    EXPECT_EQ(exchange::restoreBackupFile(*other.db, path).sessions, 1);

    // A save that fails names the file and is no success.
    answers.answer(std::optional<QString>(store.dir.filePath(QStringLiteral("missing/b.json"))));
    dataActions::backup(shell, *store.db, &page);
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Error);
    EXPECT_TRUE(toastTexts().back().contains(QStringLiteral("b.json"))) << toastTexts().back().toStdString();
    // A cancelled chooser does nothing.
    dataActions::backup(shell, *store.db, &page);
    EXPECT_EQ(toastTexts().size(), 2u);
}

TEST_F(HomeActions, LanguageAndDomainChangeTheTextsAtOnce) {
    SessionListPage page(services, *store.db);
    SummaryTable table(services);
    page.openForm();
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(page.backupButton()->text(), QStringLiteral("Sichern"));
    EXPECT_EQ(page.newButton()->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(page.form()->processEdit()->placeholderText(), QStringLiteral("z. B. Montage Teil A"));
    EXPECT_EQ(table.guideToggle()->text(), QStringLiteral("Berechnungshilfe"));
    EXPECT_EQ(table.table()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Schritt"));

    services.setDomain(WorkDomain::Administration);
    EXPECT_EQ(page.form()->processEdit()->placeholderText(), QStringLiteral("z. B. Bearbeitung Antrag A"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(page.form()->processEdit()->placeholderText(), QStringLiteral("e.g. Processing Application A"));
    services.setDomain(WorkDomain::Production);
}

} // namespace
} // namespace taktora
