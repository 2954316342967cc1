/*
 * Widget tests for the export dialog and for the export button on the session page. A fixture
 * session with numbered, measured steps is opened in an ExportDialog whose parent is a shown host
 * widget. Save-dialog answers are queued on dialogs::TestAnswers, which records each question
 * asked, so proposed() lists the offered paths. The tests check labels in English and German, the
 * proposed file name and folder, the saved file importing into a separate store, toasts and the
 * busy state. They also check the ways to close the dialog and the audit entries that mark a
 * finished export.
 */
#include "../session_ui/session_fixture.h"
#include "app/dialogs.h"
#include "app/spinner.h"
#include "exchange/session_file.h"
#include "exchange/ui/export_choice_button.h"
#include "exchange/ui/export_dialog.h"
#include "session/ui/session_page.h"
#include "store/queries.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace taktora {
namespace {

class ExportDialogTest : public test::SessionUiTest {
protected:
    // The shown parent for every dialog opened by open().
    QWidget host;
    dialogs::TestAnswers answers;

    // The paths the save dialog proposed.
    std::vector<QString> proposed() const {
        std::vector<QString> paths;
        for (const auto& a : answers.asked())
            paths.push_back(a.text);
        return paths;
    }

    void SetUp() override {
        SessionUiTest::SetUp();
        host.resize(900, 700);
        host.show();
    }

    // Creates a session with one step per name, numbered from 1, each with a first measurement of
    // 2500 ms.
    Id sessionWithSteps(const QString& prozess, const std::vector<QString>& names) {
        const Id id = addSession(prozess, QStringLiteral("2026-02-25"), QStringLiteral("Anna"));
        int nr = 1;
        for (const QString& name : names) {
            const Id step = addStep(*store.db, id, nr++, name);
            setMeasurement(*store.db, step, 0, Measurement{1000, 3500, 2500});
        }
        return id;
    }

    // Builds and shows the dialog for the session and its steps as read from the store, with host
    // as parent.
    std::unique_ptr<ExportDialog> open(Id id) {
        auto dialog = std::make_unique<ExportDialog>(services, *store.db, *readSession(*store.db, id),
                                                     readSteps(*store.db, id), &host);
        dialog->show();
        return dialog;
    }

    // Audit log entries whose after object names the operation export-json; one is expected for
    // each export that was really saved.
    std::vector<Json> exportMarkers() {
        std::vector<Json> out;
        for (const Json& entry : store.db->all("auditLog"))
            if (entry.contains("after") && entry["after"].value("operation", "") == "export-json")
                out.push_back(entry);
        return out;
    }
};

TEST_F(ExportDialogTest, ShowsTheRecordingAndItsOneChoice) {
    const Id one = sessionWithSteps(QStringLiteral("Pipe & \"Valve\""), {QStringLiteral("Pick")});
    auto dialog = open(one);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Export"));
    // The ampersand and quotes of the process name appear literally inside the added quotes, which
    // the plain-text format ensures.
    EXPECT_EQ(dialog->stepsLabel()->text(), QStringLiteral("1 step from \"Pipe & \"Valve\"\""));
    EXPECT_EQ(dialog->stepsLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->jsonButton()->accessibleName(), QStringLiteral("JSON (.json)"));
    EXPECT_EQ(dialog->jsonButton()->accessibleDescription(),
              QStringLiteral("All data — reimportable via \"Import\""));
    EXPECT_EQ(dialog->cancelButton()->accessibleName(), QStringLiteral("Cancel"));

    // Switching the catalog language changes the texts of the open dialog; English is then
    // restored.
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Exportieren"));
    EXPECT_EQ(dialog->stepsLabel()->text(), QStringLiteral("1 Schritt aus „Pipe & \"Valve\"“"));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Abbrechen"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
}

// The file written through the dialog imports back to the same recording,
// and only a file that was really saved leaves the audit marker.
TEST_F(ExportDialogTest, SavedFileImportsBackAndIsNoted) {
    const Id id = sessionWithSteps(QStringLiteral("Montage Ventil B4"),
                                   {QStringLiteral("Pick"), QStringLiteral("Place")});
    const QString answer = store.dir.filePath(QStringLiteral("chosen.json"));
    answers.answer(std::optional<QString>(answer));
    auto dialog = open(id);
    // Return on the JSON choice starts the export, which asks for a save path exactly once.
    QTest::keyClick(dialog->jsonButton(), Qt::Key_Return);

    ASSERT_EQ(proposed().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, dialogs::TestAnswers::Asked::Kind::SaveFile);
    EXPECT_EQ(answers.asked()[0].filter, QStringLiteral("JSON (*.json)"));
    const QFileInfo proposal(proposed()[0]);
    // The proposal joins a fixed prefix, the process name with spaces turned into underscores and
    // the session's date.
    EXPECT_EQ(proposal.fileName(), QStringLiteral("Taktora_Montage_Ventil_B4_2026-02-25.json"));
    EXPECT_EQ(proposal.absolutePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
    EXPECT_FALSE(dialog->isVisible()) << "the dialog closes once the file is saved";
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The saved file is named, without its folder.
    EXPECT_EQ(toastTexts(), std::vector<QString>{QStringLiteral("Recording exported as chosen.json")});
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Success);
    EXPECT_FALSE(dialog->isBusy());

    const std::vector<Json> markers = exportMarkers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]["entityId"], id);
    // The marker points at the exported session and counts both steps.
    EXPECT_EQ(markers[0]["after"]["stepsExported"], 2);

    // The saved file is imported into a second, empty store, so its single session can only come
    // from the file.
    test::TempStore other;
    ASSERT_EQ(exchange::importSessionFile(*other.db, answer).sessions, 1);
    const Session copy = readSessions(*other.db).at(0);
    EXPECT_EQ(copy.prozess, QStringLiteral("Montage Ventil B4"));
    EXPECT_EQ(copy.mitarbeiter, QStringLiteral("Anna"));
    const StepList original = readSteps(*store.db, id);
    const StepList imported = readSteps(*other.db, copy.id);
    ASSERT_EQ(imported.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(imported[i]->name, original[i]->name);
        EXPECT_EQ(imported[i]->nr, original[i]->nr);
        EXPECT_EQ(imported[i]->measurements, original[i]->measurements);
    }
}

// A name that looks like a path is still one file in the proposed folder.
TEST_F(ExportDialogTest, ProposedNameNeverNamesAnotherFolder) {
    // The process name holds parent-directory parts, slashes and a backslash.
    const Id id = sessionWithSteps(QStringLiteral("../../etc/passwd \\ x"), {QStringLiteral("Pick")});
    auto dialog = open(id);
    // exportJson is called directly; only the proposed path is checked here.
    dialog->exportJson();
    ASSERT_EQ(proposed().size(), 1u);
    const QString path = proposed()[0];
    const QString docs =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
    EXPECT_EQ(QFileInfo(path).absolutePath(), docs) << path.toStdString();
    EXPECT_FALSE(QFileInfo(path).fileName().contains(QLatin1Char('/')));
    EXPECT_FALSE(QFileInfo(path).fileName().contains(QLatin1Char('\\')));
}

TEST_F(ExportDialogTest, CancelledOrFailedSaveKeepsTheDialogOpenWithoutMarker) {
    const Id id = sessionWithSteps(QStringLiteral("Assembly"), {QStringLiteral("Pick")});
    auto dialog = open(id);

    // An empty answer stands for a cancelled save dialog.
    answers.answer(std::optional<QString>());
    dialog->exportJson();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(toastTexts().empty()) << "cancelling the save dialog is no failure";

    // A path inside a folder that does not exist makes the write fail and raises an error toast.
    answers.answer(std::optional<QString>(store.dir.filePath(QStringLiteral("missing-folder/out.json"))));
    dialog->exportJson();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_TRUE(toastTexts()[0].contains(QStringLiteral("out.json"))) << toastTexts()[0].toStdString();
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Error);

    // After the failure the dialog leaves its busy state, so the choice can be used again.
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_TRUE(dialog->jsonButton()->isEnabled()) << "the choice is usable again";
    EXPECT_FALSE(dialog->jsonButton()->spinner()->isVisible());
    EXPECT_TRUE(exportMarkers().empty());
}

TEST_F(ExportDialogTest, CancelEscapeAndAClickBesideTheBoxClose) {
    const Id id = sessionWithSteps(QStringLiteral("Assembly"), {QStringLiteral("Pick")});
    // Each entry closes a freshly opened dialog in its own way; all three must reject it.
    const std::vector<std::pair<const char*, std::function<void(ExportDialog&)>>> ways = {
        {"cancel", [](ExportDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }},
        {"escape", [](ExportDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"outside", [](ExportDialog& d) { QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& [name, close] : ways) {
        auto dialog = open(id);
        // (5, 5) must lie outside the panel, so that the third way clicks beside the box.
        ASSERT_FALSE(dialog->panel()->geometry().contains(QPoint(5, 5)));
        // A click on the box itself, beside its buttons, keeps it open.
        QTest::mouseClick(&*dialog, Qt::LeftButton, {}, dialog->panel()->geometry().topLeft() + QPoint(8, 8));
        ASSERT_TRUE(dialog->isVisible()) << name;
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << name;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << name;
    }
    // None of the ways asked for a save path or left a marker.
    EXPECT_TRUE(proposed().empty());
    EXPECT_TRUE(exportMarkers().empty());
}

// The session page offers the export only for a recording with steps.
TEST_F(ExportDialogTest, SessionPageExportButtonFollowsTheSteps) {
    // A session without steps, so the export button starts hidden.
    const Id id = addSession(QStringLiteral("Assembly"));
    SessionPage page(services, *store.db, id);
    page.resize(1000, 800);
    page.show();
    settle();
    ASSERT_NE(page.exportButton(), nullptr);
    EXPECT_FALSE(page.exportButton()->isVisibleTo(&page));

    // Adding a step shows the button once events settle, without rebuilding the page.
    addStep(*store.db, id, 1, QStringLiteral("Pick"));
    settle();
    ASSERT_TRUE(page.exportButton()->isVisibleTo(&page));
    EXPECT_EQ(page.exportButton()->accessibleName(), QStringLiteral("Export recording"));
    EXPECT_EQ(page.exportButton()->toolTip(), QStringLiteral("Export recording"));

    QTest::mouseClick(page.exportButton(), Qt::LeftButton);
    // The dialog is looked up among the children of the page's window.
    auto* dialog = page.window()->findChild<ExportDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->stepsLabel()->text(), QStringLiteral("1 step from \"Assembly\""));
    dialog->reject();
    settle();
    EXPECT_EQ(page.window()->findChild<ExportDialog*>(), nullptr) << "the closed dialog is gone";
}

} // namespace
} // namespace taktora
