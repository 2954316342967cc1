#include "session_fixture.h"

#include "exchange/backup_format.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "session/ui/session_form.h"
#include "exchange/ui/data_actions.h"
#include "session/ui/session_list_page.h"
#include "recording/ui/summary_table.h"
#include "store/queries.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace taktora {
namespace {

// Restore and import after the file was chosen, with a shell that counts restarts.
class HomeActions : public test::SessionUiTest {
protected:
    int restarts = 0;
    std::vector<bool> busy;
    ShellServices shell{store.prefs, toaster, router, cursor, {{}, [this] { ++restarts; }}};
    std::function<void(bool)> busyFlag = [this](bool b) { busy.push_back(b); };

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = store.dir.filePath(name);
        exchange::saveFile(path, bytes);
        return path;
    }
};

TEST_F(HomeActions, RestoreShowsTheCountsThenRestarts) {
    addSession(QStringLiteral("From the backup"));
    const QString path = writeFile(QStringLiteral("backup.json"), exchange::BackupFormat().write(*store.db).bytes);
    addSession(QStringLiteral("Made after the backup"));

    dataActions::restoreFile(shell, *store.db, path, busyFlag);
    EXPECT_EQ(toastTexts(), std::vector<QString>{QStringLiteral("Backup restored: 1 recordings, 0 steps, 0 scenarios")});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].prozess, QStringLiteral("From the backup"));
}

TEST_F(HomeActions, FailedRestoreOnlyShowsItsToast) {
    addSession(QStringLiteral("Stays"));
    const QString path = writeFile(QStringLiteral("broken.json"), "{ not json");
    dataActions::restoreFile(shell, *store.db, path, busyFlag);
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_TRUE(toastTexts()[0].startsWith(QStringLiteral("Restore failed: "))) << toastTexts()[0].toStdString();
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(busy, (std::vector<bool>{true, false})) << "the button is usable again";
    EXPECT_EQ(store.db->count("sessions"), 1);
}

TEST_F(HomeActions, ImportBySuffix) {
    const Id id = addSession(QStringLiteral("Exported"));
    const QString json =
        writeFile(QStringLiteral("session.json"), exchange::SessionFileFormat().write(*store.db, id).bytes);

    dataActions::importFile(shell, *store.db, json, busyFlag);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("1 recording imported"));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(store.db->count("sessions"), 2);

    // Only a lower-case ".json" is a session file.
    const QString upper = writeFile(QStringLiteral("session.JSON"), QByteArray("{}"));
    dataActions::importFile(shell, *store.db, upper, busyFlag);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("This function comes with the next version."));
    const QString csv = writeFile(QStringLiteral("times.csv"), QByteArray("a;b\n"));
    dataActions::importFile(shell, *store.db, csv, busyFlag);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("This function comes with the next version."));
    EXPECT_EQ(store.db->count("sessions"), 2);

    const QString bad = writeFile(QStringLiteral("bad.json"), QByteArray("[1, 2]"));
    dataActions::importFile(shell, *store.db, bad, busyFlag);
    EXPECT_TRUE(toastTexts().back().startsWith(QStringLiteral("Import failed: "))) << toastTexts().back().toStdString();
    EXPECT_EQ(restarts, 1);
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
