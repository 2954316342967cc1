/*
 * Checks readCsv's choice of delimiter and decimal mark, its quoting, number recognition and
 * encoding fallback. Each case in a table pairs input bytes with the cells they must yield.
 * Further checks cover the row and cell limits of the first sheet and the reader that
 * spreadsheetKind picks from a file name and first bytes. Finally readSpreadsheet names a CSV
 * sheet after its file and throws SpreadsheetReadError for oversized, missing or broken input.
 */
#include "exchange/csv_reader.h"
#include "exchange/spreadsheet_reader.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace taktora::exchange;

namespace {

using Cell = std::optional<SheetValue>;
using Rows = std::vector<std::vector<Cell>>;

Cell num(double value) {
    return SheetValue(value);
}
Cell text(const char* value) {
    return SheetValue(QString::fromUtf8(value));
}
// The expected value of a field with nothing between its delimiters.
const Cell missing;

TEST(CsvReader, ReadsFieldsAsTheirWritersMeantThem) {
    struct Case {
        const char* what;
        QByteArray bytes;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"the program's own export: BOM, semicolons, LF, German decimal commas",
         "\xEF\xBB\xBFNr;Schritt;Z1 Start\n1;Greifen;47,5\n2;\"Prüfen; messen\";-0,25",
         {{text("Nr"), text("Schritt"), text("Z1 Start")},
          {num(1), text("Greifen"), num(47.5)},
          {num(2), text("Prüfen; messen"), num(-0.25)}}},
        {"commas: the comma cannot be a decimal point",
         "a,b,c\r\n1.5,\"4,5\",x\r\n",
         {{text("a"), text("b"), text("c")}, {num(1.5), text("4,5"), text("x")}}},
        {"tabs, quotes with doubled quotes and line breaks inside",
         "Name\tNotiz\n\"Sie sagt \"\"ja\"\"\"\t\"Zeile 1\r\nZeile 2\"\n",
         {{text("Name"), text("Notiz")}, {text("Sie sagt \"ja\""), text("Zeile 1\nZeile 2")}}},
        {"empty fields are missing, \"\" is an empty text, blank lines keep their place",
         "Datum;;2026-02-25;\n\n;\"\";  ;TRUE\n\n\n",
         {{text("Datum"), missing, text("2026-02-25")}, {}, {missing, text(""), text("  "), text("TRUE")}}},
        {"only whole numbers are numbers",
         "12;1e3;.5;12 kg;1.2.3;47,5,1;+4;0x10;inf; 7 ",
         {{num(12), num(1000), num(0.5), text("12 kg"), text("1.2.3"), text("47,5,1"), num(4), text("0x10"),
           text("inf"), num(7)}}},
        {"a title line decides nothing; decimal commas do not outvote semicolons",
         "Aufnahme, Linie 2\nx;y;z\n1,5;2,5;3,5\n4,5;5,5;6,5",
         {{text("Aufnahme, Linie 2")},
          {text("x"), text("y"), text("z")},
          {num(1.5), num(2.5), num(3.5)},
          {num(4.5), num(5.5), num(6.5)}}},
        {"a first line without delimiters leaves the choice to the next lines",
         "Titel\nx,y\n1,2",
         {{text("Titel")}, {text("x"), text("y")}, {num(1), num(2)}}},
        {"bytes that are no UTF-8 are read as Windows-1252",
         "Gr\xF6\xDF"
         "e;\x80\n",
         {{text("Größe"), text("€")}}},
    };
    // Every case is read as one sheet named "Blatt", and SCOPED_TRACE adds the case's description
    // to any failure. The row count is compared first, then each row's width, then every cell
    // through cell(r, col).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetBook book = readCsv(c.bytes, QStringLiteral("Blatt"));
        ASSERT_EQ(book.sheets.size(), 1u);
        EXPECT_EQ(book.sheets[0].name, QStringLiteral("Blatt"));
        ASSERT_EQ(book.sheets[0].rows.size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(book.sheets[0].rows[r].size(), c.rows[r].size()) << "row " << r + 1;
            for (std::size_t col = 0; col < c.rows[r].size(); ++col)
                EXPECT_EQ(book.sheets[0].cell(r, col), c.rows[r][col])
                    << "row " << r + 1 << " column " << col;
        }
    }
}

TEST(CsvReader, ReadsNoFurtherThanTheFirstSheetsLimits) {
    // Each line holds 400 "1;" fields and a trailing delimiter, so 401 fields over 500 lines. Only
    // 154 rows are kept, and the last of them only 305 cells. These numbers pin the default
    // limits, so changing those limits changes them.
    QByteArray bytes;
    for (int r = 0; r < 500; ++r)
        bytes += QByteArray("1;").repeated(400) + "\n";
    const SheetBook book = readCsv(bytes, QStringLiteral("x"));
    ASSERT_EQ(book.sheets[0].rows.size(), 154u);
    EXPECT_EQ(book.sheets[0].rows[153].size(), 305u);
}

TEST(SpreadsheetReader, ChoosesTheReaderByExtensionThenByFirstBytes) {
    struct Case {
        const char* fileName;
        QByteArray head;
        SpreadsheetKind kind;
    };
    // The extension decides when it is known, in any letter case, whatever the first bytes say:
    // a.xls with workbook bytes stays legacy and a.csv stays CSV. Only names without a workbook or
    // CSV extension, such as "export" or "alt.dat", are judged by their first bytes.
    const std::vector<Case> cases = {
        {"a.XLSX", "", SpreadsheetKind::Workbook},
        {"a.xlsm", "", SpreadsheetKind::Workbook},
        {"a.xls", "PK\x03\x04", SpreadsheetKind::LegacyWorkbook},
        {"a.csv", "PK\x03\x04", SpreadsheetKind::Csv},
        {"export", "PK\x03\x04", SpreadsheetKind::Workbook},
        {"alt.dat", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", SpreadsheetKind::LegacyWorkbook},
        {"liste.txt", "Nr;Name", SpreadsheetKind::Csv},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheetKind(QString::fromUtf8(c.fileName), c.head), c.kind) << c.fileName;
}

TEST(SpreadsheetReader, NamesACsvSheetAfterItsFileAndRefusesLargeFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Montage Linie 2.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Nr;Schritt\n1;Greifen\n");
    file.close();

    // The sheet is named after the file's base name without its extension, spaces kept.
    const SheetBook book = readSpreadsheet(path);
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Montage Linie 2"));
    EXPECT_EQ(book.sheets[0].cell(1, 1), text("Greifen"));

    // The file holds 21 bytes and the in-memory input 11, so a 10-byte maxFileBytes rejects both,
    // whether given a path or bytes.
    SheetLimits small;
    small.maxFileBytes = 10;
    EXPECT_THROW(readSpreadsheet(path, small), SpreadsheetReadError);
    EXPECT_THROW(readSpreadsheet(QByteArray(11, 'x'), QStringLiteral("a.csv"), small), SpreadsheetReadError);
    // A missing file, and bytes that start like a workbook but hold nothing readable, also throw
    // instead of returning an empty book.
    EXPECT_THROW(readSpreadsheet(dir.filePath(QStringLiteral("fehlt.csv"))), SpreadsheetReadError);
    EXPECT_THROW(readSpreadsheet(QByteArray("PK\x03\x04kaputt"), QStringLiteral("a.xlsx")),
                 SpreadsheetReadError);
}

} // namespace
