#include "../session_ui/session_fixture.h"
#include "app/dialogs.h"
#include "exchange/ui/export_choice_button.h"
#include "exchange/ui/export_dialog.h"
#include "store/queries.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace taktora {
namespace {

class SpreadsheetExportDialogTest : public test::SessionUiTest {
protected:
    QWidget host;
    dialogs::TestAnswers answers;

    void SetUp() override {
        SessionUiTest::SetUp();
        host.resize(900, 700);
        host.show();
    }

    std::unique_ptr<ExportDialog> openRecording(Id& id) {
        id = addSession(QStringLiteral("Montage  Ventil\tB4"), QStringLiteral("2026-02-25"),
                        QStringLiteral("Anna"));
        const Id step = addStep(*store.db, id, 1, QStringLiteral("Greifen; prüfen"));
        setMeasurement(*store.db, step, 0, Measurement{1000, 3500, 2500});
        auto dialog = std::make_unique<ExportDialog>(services, *store.db, *readSession(*store.db, id),
                                                     readSteps(*store.db, id), &host);
        dialog->show();
        return dialog;
    }

    std::vector<std::string> exportOperations() {
        std::vector<std::string> out;
        for (const Json& entry : store.db->all("auditLog"))
            if (entry.contains("after") && entry["after"].value("operation", "").rfind("export-", 0) == 0)
                out.push_back(entry["after"]["operation"].get<std::string>());
        return out;
    }
};

TEST_F(SpreadsheetExportDialogTest, ChoicesCarryTheirLabelsInBothLanguages) {
    Id id = 0;
    auto dialog = openRecording(id);
    EXPECT_EQ(dialog->excelButton()->accessibleName(), QStringLiteral("Excel (.xlsx)"));
    EXPECT_EQ(dialog->csvButton()->accessibleDescription(),
              QStringLiteral("Measurements only — reimportable as CSV/Excel"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(dialog->excelButton()->accessibleDescription(),
              QStringLiteral("Alle Daten – Messungen, Muda, Coaching, Rechner, Wertstrom"));
    EXPECT_EQ(dialog->csvButton()->accessibleDescription(),
              QStringLiteral("Nur Messungen – als CSV/Excel wieder importierbar"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
}

TEST_F(SpreadsheetExportDialogTest, EachChoiceSavesItsFileAndNotesIt) {
    const struct {
        const char* name;
        ExportChoiceButton* (ExportDialog::*button)() const;
        QString proposedName;
        QString filter;
        QByteArray starts;
        std::string operation;
    } cases[] = {
        {"csv", &ExportDialog::csvButton, QStringLiteral("Taktora_Montage_Ventil_B4_2026-02-25.csv"),
         QStringLiteral("CSV (*.csv)"), QByteArray("\xEF\xBB\xBFProcess Step Recording\n"), "export-csv"},
        {"xlsx", &ExportDialog::excelButton, QStringLiteral("Taktora_Montage_Ventil_B4_2026-02-25.xlsx"),
         QStringLiteral("XLSX (*.xlsx)"), QByteArray("PK\x03\x04"), "export-xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Id id = 0;
        auto dialog = openRecording(id);
        const QString answer = store.dir.filePath(QStringLiteral("chosen.") + QString::fromLatin1(c.name));
        answers.answer(std::optional<QString>(answer));
        QTest::keyClick((dialog.get()->*c.button)(), Qt::Key_Return);
        ASSERT_FALSE(answers.asked().empty());
        EXPECT_EQ(QFileInfo(answers.asked().back().text).fileName(), c.proposedName);
        EXPECT_EQ(answers.asked().back().filter, c.filter);
        QFile saved(answer);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().startsWith(c.starts));
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_FALSE(exportOperations().empty());
        EXPECT_EQ(exportOperations().back(), c.operation);
    }
}

TEST_F(SpreadsheetExportDialogTest, CancelledSaveWritesNoAuditEntry) {
    Id id = 0;
    auto dialog = openRecording(id);
    answers.answer(std::optional<QString>());
    dialog->exportCsv();
    EXPECT_TRUE(exportOperations().empty());
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_TRUE(dialog->csvButton()->isEnabled());
}

} // namespace
} // namespace taktora
