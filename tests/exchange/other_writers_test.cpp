#include "exchange/spreadsheet_reader.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

// Workbooks written by other programs' libraries, as colleagues' files are.
using namespace taktora::exchange;

namespace {

using Cell = std::optional<SheetValue>;

Cell num(double value) {
    return SheetValue(value);
}
Cell text(const char* value) {
    return SheetValue(QString::fromUtf8(value));
}
const Cell missing;

// Runs a Python script with Debian's interpreter; false when it or its module is missing.
bool runPython(const QString& script, const QString& outPath, QString& error) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, outPath});
    if (!python.waitForFinished(60'000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return false;
    }
    return true;
}

TEST(OtherWriters, LegacyWorkbookFromXlwt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.xls"));
    const QString script = QStringLiteral(R"(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Prozessaufnahme")
ws.write(0, 0, "Nr"); ws.write(0, 1, "Schritt ä€")
ws.write(1, 0, 1); ws.write(1, 1, "Greifen"); ws.write(1, 2, 12.5); ws.write(1, 3, 7000000)
ws.write(3, 2, datetime.date(2026, 2, 25), xlwt.easyxf(num_format_str="YYYY-MM-DD"))
ws.write(200, 0, "jenseits der Grenze")
wb.add_sheet("Coaching").write(0, 0, "Datum")
wb.save(sys.argv[1])
)");
    QString error;
    if (!runPython(script, path, error))
        GTEST_SKIP() << "python3 with xlwt is needed to write the legacy workbook: " << error.toStdString();

    const SheetBook book = readSpreadsheet(path);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Prozessaufnahme"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("Coaching"));
    const Sheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.cell(0, 1), text("Schritt ä€"));
    EXPECT_EQ(sheet.cell(1, 0), num(1));
    EXPECT_EQ(sheet.cell(1, 1), text("Greifen"));
    EXPECT_EQ(sheet.cell(1, 2), num(12.5));
    EXPECT_EQ(sheet.cell(1, 3), num(7000000));
    EXPECT_EQ(sheet.cell(2, 0), missing);
    EXPECT_EQ(sheet.cell(3, 2), num(46078)); // the day number of 2026-02-25
    EXPECT_EQ(sheet.rows.size(), 4u);        // row 201 lies beyond the first sheet's limit
    EXPECT_EQ(book.sheets[1].cell(0, 0), text("Datum"));

    // The same file from memory, found by its first bytes.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(readSpreadsheet(file.readAll(), QStringLiteral("upload")).sheets[0].cell(1, 1),
              text("Greifen"));
}

TEST(OtherWriters, WorkbookFromOpenpyxl) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kollege.xlsx"));
    const QString script = QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Aufnahme"
ws["A1"] = "Nr"; ws["B1"] = "  Schritt  "; ws["C1"] = True
ws["A2"] = 1; ws["B2"] = "Greifen"; ws["C2"] = 2.25; ws["D2"] = "=C2*2"
ws["F7"] = "weit weg"
other = wb.create_sheet("Muda Analysis")
other["A1"] = 3
wb.save(sys.argv[1])
)");
    QString error;
    if (!runPython(script, path, error))
        GTEST_SKIP() << "python3 with openpyxl is needed to write the workbook: " << error.toStdString();

    const SheetBook book = readSpreadsheet(path);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Aufnahme"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("Muda Analysis"));
    const Sheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.cell(0, 0), text("Nr"));
    EXPECT_EQ(sheet.cell(0, 1), text("  Schritt  "));
    EXPECT_EQ(sheet.cell(0, 2), Cell(SheetValue(true)));
    EXPECT_EQ(sheet.cell(1, 0), num(1));
    EXPECT_EQ(sheet.cell(1, 2), num(2.25));
    EXPECT_EQ(sheet.cell(1, 3), missing); // a formula nobody calculated yet
    EXPECT_EQ(sheet.cell(6, 5), text("weit weg"));
    EXPECT_EQ(sheet.rows.size(), 7u);
    EXPECT_EQ(book.sheets[1].cell(0, 0), num(3));
}

} // namespace
