#include "../session_ui/session_fixture.h"
#include "exchange/ui/export_choice_button.h"
#include "exchange/ui/export_dialog.h"
#include "exchange/ui/print_report_dialog.h"
#include "store/queries.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTest>

namespace taktora {
namespace {

class PrintReportDialogTest : public test::SessionUiTest {
protected:
    QWidget host;
    Id id = 0;

    void SetUp() override {
        SessionUiTest::SetUp();
        host.resize(900, 700);
        host.show();
        id = addSession(QStringLiteral("Montage Ventil B4"), QStringLiteral("2026-02-25"),
                        QStringLiteral("Anna"));
        const Id pick = addStep(*store.db, id, 1, QStringLiteral("Pick"));
        setMeasurement(*store.db, pick, 0, Measurement{1000, 13345, 12345});
        addStep(*store.db, id, 2, QStringLiteral("Place"));
    }

    std::unique_ptr<PrintReportDialog> open() {
        auto dialog = std::make_unique<PrintReportDialog>(services, *readSession(*store.db, id),
                                                          readSteps(*store.db, id), &host);
        dialog->show();
        return dialog;
    }

    static ExportChoiceButton* printButton(QWidget& dialog) {
        return dialog.findChild<ExportChoiceButton*>();
    }
    static QPushButton* closeButton(QWidget& dialog) {
        return dialog.findChild<QPushButton*>(QStringLiteral("exportCancel"));
    }
};

TEST_F(PrintReportDialogTest, NamesTheRecordingAndItsOneButton) {
    auto dialog = open();
    auto* title = dialog->findChild<QLabel*>(QStringLiteral("exportTitle"));
    auto* steps = dialog->findChild<QLabel*>(QStringLiteral("exportSteps"));
    ASSERT_TRUE(title && steps && printButton(*dialog) && closeButton(*dialog));
    EXPECT_EQ(title->text(), QStringLiteral("PDF Report"));
    EXPECT_EQ(steps->text(), QStringLiteral("2 steps from \"Montage Ventil B4\""));
    EXPECT_EQ(steps->textFormat(), Qt::PlainText);
    EXPECT_EQ(printButton(*dialog)->accessibleName(), QStringLiteral("Print / Save as PDF"));
    EXPECT_EQ(printButton(*dialog)->accessibleDescription(),
              QStringLiteral("In the print dialog select \"Save as PDF\""));
    EXPECT_EQ(closeButton(*dialog)->accessibleName(), QStringLiteral("Close"));
    EXPECT_EQ(dialog->focusWidget(), printButton(*dialog));

    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(title->text(), QStringLiteral("PDF-Bericht"));
    EXPECT_EQ(printButton(*dialog)->accessibleName(), QStringLiteral("Drucken / Als PDF speichern"));
    EXPECT_EQ(closeButton(*dialog)->text(), QStringLiteral("Schließen"));
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
}

// The print button hands the printer to the print dialog (answered here) and
// prints the report on what the user chose; a cancelled dialog prints nothing.
TEST_F(PrintReportDialogTest, PrintButtonPrintsTheReportWhereTheUserChose) {
    const QString path = store.dir.filePath(QStringLiteral("printed.pdf"));
    QString docName;
    bool confirm = false;
    PrintReportDialog::TestAnswer answer([&](QPrinter& printer) {
        docName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return confirm;
    });
    auto dialog = open();

    QTest::keyClick(printButton(*dialog), Qt::Key_Return);
    EXPECT_EQ(answer.count(), 1);
    EXPECT_EQ(docName, QStringLiteral("Taktora_Montage_Ventil_B4_2026-02-25"));
    EXPECT_FALSE(QFile::exists(path)) << "cancelled";

    confirm = true;
    QTest::mouseClick(printButton(*dialog), Qt::LeftButton);
    EXPECT_EQ(answer.count(), 2);
    ASSERT_TRUE(QFile::exists(path));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished(30'000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Taktora: Process Analysis Report")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Montage Ventil B4")));
    EXPECT_TRUE(printed.contains(QStringLiteral("12.35s")));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another copy";
}

TEST_F(PrintReportDialogTest, CloseEscapeAndAClickBesideTheBoxClose) {
    const std::vector<std::pair<const char*, std::function<void(PrintReportDialog&)>>> ways = {
        {"close", [](PrintReportDialog& d) { QTest::mouseClick(closeButton(d), Qt::LeftButton); }},
        {"escape", [](PrintReportDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"outside", [](PrintReportDialog& d) { QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& [name, close] : ways) {
        auto dialog = open();
        ASSERT_FALSE(dialog->panel()->geometry().contains(QPoint(5, 5)));
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << name;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << name;
    }
}

// The fourth choice opens the report dialog on top; closing it leaves the export dialog open.
TEST_F(PrintReportDialogTest, ExportDialogOpensItOnTopAndStaysOpen) {
    ExportDialog exportDialog(services, *store.db, *readSession(*store.db, id), readSteps(*store.db, id),
                              &host);
    exportDialog.show();
    ExportChoiceButton* pdf = exportDialog.pdfButton();
    EXPECT_EQ(pdf->accessibleName(), QStringLiteral("PDF / Print"));
    EXPECT_EQ(pdf->accessibleDescription(), QStringLiteral("Print report or save as PDF"));

    QTest::mouseClick(pdf, Qt::LeftButton);
    auto* report = exportDialog.findChild<PrintReportDialog*>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isModal());
    EXPECT_EQ(report->findChild<QLabel*>(QStringLiteral("exportSteps"))->text(),
              QStringLiteral("2 steps from \"Montage Ventil B4\""));

    QTest::keyClick(report, Qt::Key_Escape);
    settle();
    EXPECT_EQ(exportDialog.findChild<PrintReportDialog*>(), nullptr) << "closed and gone";
    EXPECT_TRUE(exportDialog.isVisible());
    EXPECT_EQ(exportDialog.result(), 0);
    EXPECT_TRUE(pdf->isEnabled());
}

} // namespace
} // namespace taktora
