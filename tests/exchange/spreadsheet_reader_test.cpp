/*
 * Tests the xlsx reader by feeding readXlsx three kinds of input and checking the SheetBook it
 * returns sheet by sheet and cell by cell. The inputs are workbooks made by the program's own xlsx
 * writer, sheets assembled by hand through the hand_made_workbook helpers, and archives patched
 * byte by byte. Each cell is compared as an optional SheetValue: an empty optional is a cell the
 * reader did not produce, otherwise the variant holds a number, a text or a flag. Broken or
 * oversized inputs must throw SpreadsheetReadError with the reason in its message. SheetLimits
 * passed to readXlsx lower the caps so small inputs can reach each limit check.
 */
#include "exchange/spreadsheet_reader.h"
#include "exchange/xlsx_export.h"
#include "exchange/xlsx_reader.h"
#include "hand_made_workbook.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::exchange;
using taktora::test::workbookOf;
using taktora::test::workbookParts;
using taktora::test::zipOf;

namespace {

using Cell = std::optional<SheetValue>;

Cell num(double value) {
    return SheetValue(value);
}
Cell text(const char* value) {
    return SheetValue(QString::fromUtf8(value));
}
Cell flag(bool value) {
    return SheetValue(value);
}
// The expected value for any cell the reader leaves absent; it equals only an empty optional.
const Cell missing;

// Renders the cell that was read for failure messages, giving its kind as well as its value; a
// variant that is neither number nor text must hold the bool.
std::string show(const Cell& cell) {
    if (!cell)
        return "missing";
    if (const auto* n = std::get_if<double>(&*cell))
        return "number " + std::to_string(*n);
    if (const auto* t = std::get_if<QString>(&*cell))
        return "text \"" + t->toStdString() + "\"";
    return std::get<bool>(*cell) ? "true" : "false";
}

// Rewrites the uncompressed size that both zip headers state for `name`.
QByteArray withStatedSize(QByteArray zip, const QByteArray& name, quint32 size) {
    // Writes the 4-byte size at sizeAt bytes past the signature, but only in headers whose file
    // name, starting nameAt bytes past the signature, equals name; other entries keep their sizes.
    const auto patch = [&](const char* signature, qsizetype sizeAt, qsizetype nameAt) {
        // Each new search starts 4 bytes past the last hit, just after its signature, so every
        // header is visited once; the loop ends when indexOf returns -1.
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            if (zip.mid(at + nameAt, name.size()) == name)
                std::memcpy(zip.data() + at + sizeAt, &size, 4); // little-endian machine
        }
    };
    // Zip local file header: the uncompressed size is at byte 22 and the file name at byte 30.
    patch("PK\x03\x04", 22, 30);
    // Zip central directory header: the uncompressed size is at byte 24 and the file name at byte
    // 46, so both copies of the entry state the same size.
    patch("PK\x01\x02", 24, 46);
    return zip;
}

TEST(XlsxReader, ReadsBackTheProgramsOwnWorkbookCellForCell) {
    ExportSheet first{QStringLiteral("Prozessaufnahme"), {}, {}};
    // The rows mix an empty row, XML markup characters, leading and trailing spaces, a fraction, a
    // large negative number and an empty text, so each special case has to survive the writer and
    // the reader.
    first.rows = {
        {ExportCell::of(QStringLiteral("Nr")), ExportCell::of(QStringLiteral("Schritt")), ExportCell::empty(),
         ExportCell::of(QStringLiteral("Z1 Start"))},
        {},
        {ExportCell::of(1), ExportCell::of(QStringLiteral("Greifen <Teil> & prüfen")), ExportCell::of(0.125),
         ExportCell::of(-3e9)},
        {ExportCell::of(QString()), ExportCell::of(QStringLiteral(" Leer ")), ExportCell::empty(),
         ExportCell::of(47.5)},
    };
    // A one-cell second sheet checks that sheet order and non-Latin text survive.
    ExportSheet second{QStringLiteral("Coaching"), {{ExportCell::of(QStringLiteral("日付"))}}, {}};
    const SheetBook book = readXlsx(xlsxBytes({first, second}));

    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Prozessaufnahme"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("Coaching"));
    for (std::size_t r = 0; r < first.rows.size(); ++r) {
        // Column 4 lies past the widest written row, which has 4 cells, so it checks that no
        // trailing cells appear; every column of row index 1, the empty row, must read as missing.
        for (std::size_t c = 0; c < 5; ++c) {
            const ExportCell written = c < first.rows[r].size() ? first.rows[r][c] : ExportCell::empty();
            // The writer leaves empty texts out of the file.
            const Cell expected = written.number           ? num(*written.number)
                                  : written.text.isEmpty() ? missing
                                                           : Cell(SheetValue(written.text));
            EXPECT_EQ(book.sheets[0].cell(r, c), expected)
                << "row " << r + 1 << " column " << c << ": " << show(book.sheets[0].cell(r, c));
        }
    }
    // The empty second row is kept in place, so all four written rows come back and the later ones
    // are not shifted up.
    EXPECT_EQ(book.sheets[0].rows.size(), 4u);
    EXPECT_EQ(book.sheets[1].cell(0, 0), Cell(SheetValue(QStringLiteral("日付"))));
}

TEST(XlsxReader, KeepsToTheRowAndColumnLimitsOfEachSheet) {
    ExportSheet first{QStringLiteral("Eins"), {}, {}};
    // 170 rows of 320 numeric cells each are more than the reader keeps with default limits.
    first.rows.resize(170);
    for (auto& row : first.rows)
        row.assign(320, ExportCell::of(1));
    ExportSheet other{QStringLiteral("Zwei"), {first.rows.begin(), first.rows.begin() + 3}, {}};
    const SheetBook book = readXlsx(xlsxBytes({first, other}));

    ASSERT_EQ(book.sheets.size(), 2u);
    // The first sheet is cut to 154 rows and its last kept row to 305 cells; the second sheet
    // keeps its 3 rows, but only 64 cells remain in its first row.
    EXPECT_EQ(book.sheets[0].rows.size(), 154u);
    EXPECT_EQ(book.sheets[0].rows.back().size(), 305u);
    EXPECT_EQ(book.sheets[1].rows.size(), 3u);
    EXPECT_EQ(book.sheets[1].rows[0].size(), 64u);
}

// One hand-made sheet: its row XML, the shared-string items, the cells to check and the expected
// row count.
struct CellCase {
    const char* what;
    QByteArray sheetData;
    QByteArray sharedItems;
    std::vector<std::tuple<std::size_t, std::size_t, Cell>> expected; // 0-based row, column
    // The expected row count includes rows left out of the XML, up to the highest row present.
    std::size_t rows;
};

// Builds one shared-string item of count bold runs, each holding "a", so the joined text is count
// letters long; 150 runs are accepted and 151 are refused.
QByteArray runs(int count) {
    QByteArray out = "<si>";
    for (int i = 0; i < count; ++i)
        out += "<r><rPr><b/></rPr><t>a</t></r>";
    return out + "</si>";
}

TEST(XlsxReader, ReadsTheCellKindsOfOtherWriters) {
    // Case 1: the runs "Gre" and "ifen " join to "Greifen " and the phonetic run holding X is
    // dropped. Case 2: _x000D_ becomes a carriage return, and t="b" values 1 and 0 become true and
    // false. Case 3: the cell without a reference after D2 lands in column E (index 4) and the row
    // without a reference after row 7 becomes row 8 (index 7). So 8 rows are counted, and rows 1
    // and 4 read as missing.
    const std::vector<CellCase> cases = {
        {"rich-text runs are joined, phonetic guides left out",
         R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)",
         R"(<si><r><rPr><b/></rPr><t>Gre</t></r><r><t xml:space="preserve">ifen </t></r><rPh sb="0" eb="1"><t>X</t></rPh></si>)"
         R"(<si><t xml:space="preserve">  zwei Leer  </t></si>)",
         {{0, 0, text("Greifen ")}, {0, 1, text("  zwei Leer  ")}},
         1},
        {"inline strings, formula results, booleans and escapes",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Hallo</t></is></c><c r="B1" t="str"><f>A1&amp;"!"</f><v>Hallo!</v></c>)"
         R"(<c r="C1" t="b"><v>1</v></c><c r="D1" t="b"><v>0</v></c><c r="E1" t="inlineStr"><is><t>a_x000D_b &amp; c</t></is></c></row>)",
         {},
         {{0, 0, text("Hallo")},
          {0, 1, text("Hallo!")},
          {0, 2, flag(true)},
          {0, 3, flag(false)},
          {0, 4, text("a\rb & c")}},
         1},
        {"sparse rows and cells; cells without a reference follow the one before",
         R"(<row r="2"><c r="A2"><v>1.5</v></c><c r="D2"><v>4</v></c><c><v>5</v></c></row>)"
         R"(<row r="7"><c r="B7"><v>-2E3</v></c></row><row><c><v>9</v></c></row>)",
         {},
         {{0, 0, missing},
          {1, 0, num(1.5)},
          {1, 1, missing},
          {1, 3, num(4)},
          {1, 4, num(5)},
          {3, 0, missing},
          {6, 1, num(-2000)},
          {7, 0, num(9)}},
         8},
        {"an empty text differs from a missing cell; errors and styled blanks are missing",
         R"(<row r="3"><c r="B3" t="s"><v>0</v></c><c r="D3" s="2"/><c r="E3" t="e"><v>#DIV/0!</v></c>)"
         R"(<c r="F3"><f>1/0</f><v></v></c><c r="G3" t="inlineStr"><is><t/></is></c></row>)",
         "<si><t/></si>",
         {{2, 1, text("")},
          {2, 2, missing},
          {2, 3, missing},
          {2, 4, missing},
          {2, 5, missing},
          {2, 6, text("")}},
         3},
        {"a text of 150 pieces is still read",
         R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
         runs(150),
         {{0, 0, Cell(SheetValue(QString(150, u'a')))}},
         1},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.what);
        // workbookOf wraps the row XML into one sheet named S1 with the case's shared items. In
        // case 4, B3 (shared item 0, an empty <t/>) and the empty inline G3 read as empty text,
        // while the styled D3, the error E3 and F3, a formula with an empty <v>, read as missing.
        const SheetBook book = readXlsx(workbookOf({c.sheetData}, c.sharedItems));
        ASSERT_EQ(book.sheets.size(), 1u);
        EXPECT_EQ(book.sheets[0].name, QStringLiteral("S1"));
        EXPECT_EQ(book.sheets[0].rows.size(), c.rows);
        for (const auto& [row, column, cell] : c.expected)
            EXPECT_EQ(book.sheets[0].cell(row, column), cell)
                << "row " << row + 1 << " column " << column << ": "
                << show(book.sheets[0].cell(row, column));
    }
}

// Each case must throw SpreadsheetReadError with the given reason in its message; a read that
// returns normally is itself a failure.
TEST(XlsxReader, RefusesBrokenAndHostileWorkbooks) {
    const QByteArray oneCell = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
    taktora::test::ZipParts noWorkbook = workbookParts({oneCell});
    std::erase_if(noWorkbook, [](const auto& part) { return part.first == u"xl/workbook.xml"; });
    taktora::test::ZipParts withDtd = workbookParts({oneCell});
    // Replaces the sheet part with XML whose document type declares an entity, so refusal must
    // come from the declaration rather than from an unknown entity.
    withDtd[0].second =
        taktora::test::sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&boom;</t></is></c></row>)",
                                R"(<!DOCTYPE worksheet [<!ENTITY boom "BOOM">]>)");
    // 2 MiB of spaces push the sheet part past the 1 MiB cap set in smallCap.
    const QByteArray spaces(2 * 1024 * 1024, ' ');
    SheetLimits smallCap;
    smallCap.maxInflatedBytes = 1024 * 1024;
    // Z3 lies in column 26 of row 3, so it falls beyond 20 cell slots although only one cell is
    // written.
    SheetLimits fewSlots;
    fewSlots.maxCellSlots = 20;
    const QByteArray padded = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + spaces;
    // The padded sheet really inflates to over 2 MiB, but both of its headers are made to state
    // 4096 bytes.
    const QByteArray lying = withStatedSize(workbookOf({padded}), "xl/worksheets/sheet1.xml", 4096);

    struct Case {
        const char* what;
        QByteArray bytes;
        SheetLimits limits;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a zip", "PK\x03\x04 this is no archive", {}, "not a zip"},
        {"a truncated zip", workbookOf({oneCell}).left(200), {}, "not a zip"},
        {"no workbook part", zipOf(noWorkbook), {}, "xl/workbook.xml is missing"},
        {"malformed sheet XML",
         workbookOf({R"(<row r="1"><c r="A1"><v>1</v></row>)"}),
         {},
         "not well-formed"},
        {"a document type with an entity", zipOf(withDtd), {}, "document type"},
        {"an undeclared entity",
         workbookOf({R"(<row><c t="inlineStr"><is><t>&boom;</t></is></c></row>)"}),
         {},
         "not well-formed"},
        {"a text of 151 pieces",
         workbookOf({R"(<row><c t="s"><v>0</v></c></row>)"}, runs(151)),
         {},
         "more than 150 pieces"},
        {"a shared text that is not there",
         workbookOf({R"(<row><c t="s"><v>1</v></c></row>)"}, "<si><t/></si>"),
         {},
         "shared text 1"},
        {"a number cell holding a word", workbookOf({R"(<row><c><v>viel</v></c></row>)"}), {}, "viel"},
        {"a sparse cell beyond the book's cell slots",
         workbookOf({R"(<row r="3"><c r="Z3"><v>1</v></c></row>)"}), fewSlots, "more cells"},
        {"a part larger than the cap", workbookOf({padded}), smallCap, "too large"},
        {"a part inflating beyond its stated size", lying, {}, "inflates beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readXlsx(c.bytes, c.limits);
            ADD_FAILURE() << "read without complaint";
        } catch (const SpreadsheetReadError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1StringView(c.reason))) << error.what();
        }
    }
    // With default limits the same padded part reads without error, so the "too large" case fails
    // only because of smallCap, not because of the padding.
    EXPECT_NO_THROW(readXlsx(workbookOf({padded}), {}));
}

TEST(XlsxReader, StopsReadingASheetAtItsRowLimit) {
    QByteArray huge;
    // Each row string is 26 bytes, so a million rows take 26 million bytes; reserving 30 million
    // avoids repeated growth while building.
    huge.reserve(30'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        huge += "<row><c><v>7</v></c></row>";
    // Malformed at its end: a reader that went on to the end would fail there.
    huge += "<row><c></row>";
    // The huge sheet comes second, so the row limit is checked on a sheet that follows another.
    const QByteArray workbook = workbookOf({R"(<row><c><v>1</v></c></row>)", huge});
    const SheetBook book = readXlsx(workbook);

    ASSERT_EQ(book.sheets.size(), 2u);
    // Exactly 10,000 rows are kept and the last kept row still holds 7, so reading stops before
    // the malformed tail, which would throw.
    ASSERT_EQ(book.sheets[1].rows.size(), 10'000u);
    EXPECT_EQ(book.sheets[1].cell(9'999, 0), num(7));
}

} // namespace
