/*
 * Tests the spreadsheet export: CSV bytes and field quoting, the recording sheet layout, export
 * and sheet file names, rounding of milliseconds to seconds, and the xlsx workbook as an external
 * Python reader sees it. Sessions and steps are built in memory by small helpers. The workbook
 * tests seed the demo data into a temporary store and skip when python3 cannot import openpyxl. A
 * Language guard sets the catalog language for a test and resets it to English on exit.
 */
#include "exchange/csv_export.h"
#include "exchange/demo_data.h"
#include "exchange/export_sheets.h"
#include "exchange/recording_sheet.h"
#include "exchange/xlsx_export.h"
#include "exchange_fixture.h"
#include "i18n/catalog.h"
#include "store/muda_tag_ops.h"
#include "store/queries.h"

#include <QFileInfo>
#include <QProcess>

using namespace taktora;
using namespace taktora::test;
using exchange::ExportCell;

namespace {

struct Language {
    explicit Language(const char* code) { i18n::Catalog::instance().setLanguage(QString::fromLatin1(code)); }
    ~Language() { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
};

// A measurement from start to end in milliseconds, with end minus start as its third value.
Measurement timed(double start, double end) {
    return {start, end, end - start};
}

Session session() {
    Session s;
    s.id = 7;
    s.prozess = QStringLiteral("Montage Ventil");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    s.mitarbeiter = QStringLiteral("Anna");
    s.coach = QStringLiteral("Ben");
    s.targetTaktTimeSec = 60;
    s.multiplier = 1.5;
    return s;
}

// Step ids are 100 plus nr, so they differ per step; the category stays unset unless it is given.
Step step(int nr, QString name, MeasurementList measurements, std::optional<QString> category = {}) {
    Step s;
    s.id = 100 + nr;
    s.nr = nr;
    s.name = std::move(name);
    s.measurements = std::move(measurements);
    s.valueCategory = std::move(category);
    return s;
}

} // namespace

TEST(CsvExport, WritesTheBytesLineByLine) {
    const Language en("en");
    // The steps are given out of order, and the CSV lists them by nr. Step 2 has an empty second
    // slot, which adds a second cycle group of empty cells to every row.
    const std::vector<Step> steps{
        step(2, QStringLiteral("Prüfen; \"dicht\""), {timed(1000, 1234.5678 + 1000), std::nullopt},
             QStringLiteral("waste")),
        step(1, QStringLiteral("Greifen, fügen"), {timed(0, 47000)}, QStringLiteral("value")),
    };
    const QByteArray bytes = exchange::csvBytes(session(), steps, {});
    // Fields are separated by semicolons. A name with a semicolon or quote is quoted with its
    // quotes doubled, while a comma alone stays bare. Times come out in seconds: 2234.5678 ms
    // gives 2.235, and the delta of 1234.5678 ms gives 1.235. The last line has no newline.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Process Step Recording\n"
        "Recording date:;2026-02-25;;Employee:;Anna;;Coach:;Ben;;Process:;Montage Ventil\n"
        "Target Takt Time (s):;60;;Annual Salary:;;;Cycles/Day:;;;Multiplier:;1.5\n"
        "Nr;Process step;C1 Start;C1 End;C1 Delta;C2 Start;C2 End;C2 Delta;Average;Category\n"
        "1;Greifen, fügen;0;47;47;;;;47;Value\n"
        "2;\"Prüfen; \"\"dicht\"\"\";1;2.235;1.235;;;;1.235;Waste";
    EXPECT_EQ(bytes, expected);
}

TEST(CsvExport, GermanLabelsAndFieldQuoting) {
    const Language de("de");
    const QByteArray bytes =
        exchange::csvBytes(session(), {step(1, QStringLiteral("a"), {timed(0, 1000)})}, {});
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFProzessschrittaufnahme\nAufnahmedatum:;2026-02-25;"));
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(
        QStringLiteral("\nNr;Prozessschritt;Z1 Start;Z1 Ende;Z1 Delta;Durchschnitt;Kategorie\n")));

    // A semicolon, a quote or a line break forces quotes, while an empty text stays empty.
    const struct {
        QString text;
        QString field;
    } cases[] = {
        {QStringLiteral("plain, with comma"), QStringLiteral("plain, with comma")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("two\nlines"), QStringLiteral("\"two\nlines\"")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::csvField(ExportCell::of(c.text)), c.field) << c.text.toStdString();
    EXPECT_EQ(exchange::csvField(ExportCell::of(47.0)), QStringLiteral("47"));
    // exportSeconds rounds to three decimals, and whole seconds print without a fraction.
    EXPECT_EQ(exchange::csvField(ExportCell::of(exchange::exportSeconds(1234.5678))),
              QStringLiteral("1.235"));
    EXPECT_EQ(exchange::csvField(ExportCell::of(exchange::exportSeconds(1740481200000))),
              QStringLiteral("1740481200"));
}

TEST(RecordingSheet, EmptySlotsCountAsCyclesAndTotalsSkipThem) {
    const Language en("en");
    // No measured time at all: five slots still make five cycle groups.
    const std::vector<Step> untimed{step(1, QStringLiteral("a"), MeasurementList(5))};
    const auto empty = exchange::recordingSheet(session(), untimed, {});
    // Row 3 is the header: Nr, name, three columns for each of the five slots, then average and
    // category, giving 19. The step sits at row 4 and the totals at row 6, both blank after the
    // first two cells.
    ASSERT_EQ(empty.rows.size(), 7u);
    EXPECT_EQ(empty.rows[3].size(), 2u + 15 + 2);
    const exchange::ExportRow blank(17, ExportCell::empty());
    EXPECT_EQ(exchange::ExportRow(empty.rows[4].begin() + 2, empty.rows[4].end()), blank);
    EXPECT_EQ(exchange::ExportRow(empty.rows[6].begin() + 2, empty.rows[6].end()), blank);
    EXPECT_EQ(empty.columnWidths.size(), 19u);

    // Slot 3 empty: three empty cells, the average over the three filled slots.
    const std::vector<Step> gap{
        step(1, QStringLiteral("a"), {timed(0, 10000), timed(0, 20000), std::nullopt, timed(0, 40000)}),
        step(2, QStringLiteral("b"), {timed(0, 5000)}),
    };
    const auto sheet = exchange::recordingSheet(session(), gap, {});
    // Slot k starts at column 2 + 3(k−1), so slot 3 spans 8 to 10 and the average sits at 2 + 4·3
    // = 14. The step's average of 10, 20 and 40 s is 23.333.
    const auto& row = sheet.rows[4];
    EXPECT_EQ(row[8], ExportCell::empty());
    EXPECT_EQ(row[10], ExportCell::empty());
    EXPECT_EQ(row[14], ExportCell::of(23.333));
    const auto& totals = sheet.rows.back();
    EXPECT_EQ(totals[1], ExportCell::of(QStringLiteral("TOTAL")));
    EXPECT_EQ(totals[4], ExportCell::of(15.0));   // cycle 1: 10 s + 5 s
    EXPECT_EQ(totals[10], ExportCell::empty());   // cycle 3: nothing measured
    EXPECT_EQ(totals[14], ExportCell::of(18.75)); // mean over the four filled slots, not of the averages
    // An empty row separates the steps from the totals row.
    EXPECT_TRUE(sheet.rows[sheet.rows.size() - 2].empty());
}

TEST(ExportFileName, WhiteSpaceRunsBecomeOneUnderscore) {
    Session s = session();
    // Each space and the slash count separately, so " / " gives three underscores, while the
    // double space and the tab each collapse to one.
    s.prozess = QStringLiteral("Montage  Ventil\tB4 / Linie");
    EXPECT_EQ(exchange::exportFileName(s, QStringLiteral(".xlsx")),
              QStringLiteral("Taktora_Montage_Ventil_B4___Linie_2026-02-25.xlsx"));
}

TEST(WorkbookSheetNames, AreCutCleanedAndMadeUnique) {
    // Names are cut to 31 characters, and the characters : / [ ] become underscores. An empty name
    // becomes Sheet. A name matching an earlier one apart from case is shortened to make room for
    // " (2)": 27 characters plus 4 makes 31.
    const QStringList names = exchange::workbookSheetNames(
        {QStringLiteral("Registro de pasos del proceso de producción"), QStringLiteral("Muda: A/B [x]"),
         QStringLiteral("registro de pasos del proceso de producción"), QString()});
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names[0], QStringLiteral("Registro de pasos del proceso d"));
    EXPECT_EQ(names[1], QStringLiteral("Muda_ A_B _x_"));
    EXPECT_EQ(names[2], QStringLiteral("registro de pasos del proce (2)"));
    EXPECT_EQ(names[3], QStringLiteral("Sheet"));
    for (const QString& name : names)
        EXPECT_LE(name.size(), 31);
}

namespace {

// The workbook as openpyxl reads it: per sheet its name, rows and column widths.
Json readWorkbook(const QString& path) {
    // The script prints one JSON array holding each sheet's title, its rows as value lists, and
    // the widths of the columns that have one, keyed by column letter.
    const QString script = QStringLiteral(R"(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
    out.append({"name": ws.title, "rows": [list(r) for r in ws.iter_rows(values_only=True)], "widths": widths})
print(json.dumps(out))
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // A reader that does not finish within 60 s, or that exits non-zero, is recorded as a failure
    // and yields null, so the callers' is_array checks fail.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return nullptr;
    }
    return Json::parse(python.readAllStandardOutput().toStdString());
}

// True when python3 can import openpyxl; SetUp uses it to skip rather than fail where openpyxl is
// absent.
bool haveOpenpyxl() {
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) == 0;
}

struct WorkbookExport : ::testing::Test {
    TempStore store;
    Database& db = *store.db;
    QTemporaryDir dir;
    void SetUp() override {
        if (!haveOpenpyxl())
            GTEST_SKIP() << "python3-openpyxl is not installed";
        // The wall clock is pinned to kNow before the demo data is seeded, and TearDown restores
        // it.
        setWallClockForTesting([] { return kNow; });
        exchange::seedDemoData(db);
    }
    void TearDown() override { setWallClockForTesting({}); }

    Json exportDemo(Id id) {
        // Writes the recording's workbook into the temporary directory under its own file name and
        // reads it back.
        const exchange::WrittenFile file = exchange::writeXlsxFile(db, id);
        return readWorkbook(writeFile(dir, file.fileName, file.bytes));
    }
};

} // namespace

TEST_F(WorkbookExport, DemoRecordingInGerman) {
    const Language de("de");
    // The demo recording 2 has eight steps. Its sheet holds the title and two info rows, the
    // header, eight step rows, an empty row and the totals: 14 rows, with the totals at 13.
    const exchange::WrittenFile file = exchange::writeXlsxFile(db, 2);
    EXPECT_EQ(file.fileName, QStringLiteral("Taktora_Montage_Magnetventil_Typ_B4_2026-02-25.xlsx"));
    EXPECT_EQ(file.stepCount, 8);
    const Json book = readWorkbook(writeFile(dir, file.fileName, file.bytes));
    ASSERT_TRUE(book.is_array());
    ASSERT_GE(book.size(), 1u);
    const Json& sheet = book[0];
    EXPECT_EQ(sheet["name"], "Prozessschrittaufnahme");
    const Json& rows = sheet["rows"];
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[1][10], "Montage Magnetventil Typ B4");
    const Json header = rows[3];
    EXPECT_EQ(header[0], "Nr");
    EXPECT_EQ(header[1], "Prozessschritt");
    EXPECT_EQ(header[2], "Z1 Start");
    EXPECT_EQ(header[16], "Z5 Delta");
    EXPECT_EQ(header[17], "Durchschnitt");
    EXPECT_EQ(header[18], "Kategorie");
    const Json first = rows[4];
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[1], "Teile bereitstellen");
    // Start and end timestamps are stored in milliseconds and come out as whole seconds through
    // exportSeconds.
    EXPECT_EQ(first[2], 1740481200);
    EXPECT_EQ(first[3], 1740481308);
    EXPECT_EQ(first[4], 108);
    EXPECT_EQ(first[5], 1740567600);
    EXPECT_DOUBLE_EQ(first[17].get<double>(), 95.8);
    const Json totals = rows[13];
    EXPECT_EQ(totals[1], "GESAMT");
    EXPECT_EQ(totals[4], 464);
    EXPECT_EQ(totals[16], 250);
    EXPECT_DOUBLE_EQ(totals[17].get<double>(), 54.139);
    // The file stores each width with the padding spreadsheet programs add (0.7109375).
    const Json& widths = sheet["widths"];
    const auto width = [&](const char* column) { return widths[column].get<double>() - 0.7109375; };
    EXPECT_DOUBLE_EQ(width("A"), 5);
    EXPECT_DOUBLE_EQ(width("B"), 30);
    EXPECT_DOUBLE_EQ(width("C"), 10);
    EXPECT_DOUBLE_EQ(width("R"), 12);
    EXPECT_DOUBLE_EQ(width("S"), 16);
}

TEST_F(WorkbookExport, WasteTagsGetTheirSheetInEnglish) {
    const Language en("en");
    const auto steps = readSteps(db, 2);
    // Two tags on the third step give two rows on the second sheet in insertion order. The muda
    // type is translated and the note is kept as written.
    addMudaTag(db, 2, steps[2]->id, QStringLiteral("waiting"), QStringLiteral("Teile fehlen"));
    addMudaTag(db, 2, steps[2]->id, QStringLiteral("motion"), QStringLiteral("langer Weg"));
    const Json book = exportDemo(2);
    ASSERT_TRUE(book.is_array());
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book[0]["name"], "Process Step Recording");
    const Json& muda = book[1];
    EXPECT_EQ(muda["name"], "Muda Analysis");
    EXPECT_EQ(muda["rows"], Json::parse(R"([["Nr","Process step","Muda type","Description"],
        [3,"O-Ringe einlegen","Waiting","Teile fehlen"],[3,"O-Ringe einlegen","Motion","langer Weg"]])"));
    EXPECT_DOUBLE_EQ(muda["widths"]["D"].get<double>(), 60.7109375);
}

// Rounding is half up toward positive infinity, so −12.5 ms gives −0.012. The last case is the
// largest double below 0.5, and adding 0.5 to it gives 1.0 in floating point. It must still round
// to 0.
TEST(ExportSeconds, RoundsMillisecondsHalfUp) {
    const struct {
        double ms;
        double seconds;
    } cases[] = {
        {47000, 47},
        {1234.5678, 1.235},
        {1234.5, 1.235},
        {1234.4999, 1.234},
        {0.5, 0.001},
        {-12.5, -0.012},
        {0, 0},
        {1740481308000, 1740481308},
        {0.49999999999999994, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::exportSeconds(c.ms), c.seconds) << c.ms;
}
