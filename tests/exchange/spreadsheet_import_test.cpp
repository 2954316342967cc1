/*
 * Checks how spreadsheets are read for import. A recorded session is exported in four UI languages
 * and imported back, and its settings, steps, times, categories and tags are compared. Hand-built
 * sheets passed to prepareSpreadsheet then pin down rules: which step rows count, which row-3
 * settings are kept, where cycle columns end, the name and date fallbacks, refused files, and how
 * single cells become numbers.
 */
#include "exchange/export_sheets.h"
#include "exchange/spreadsheet_import.h"
#include "exchange/spreadsheet_import_cells.h"
#include "exchange_fixture.h"
#include "sheet_book_fixture.h"
#include "store/muda_tag_ops.h"
#include "store/new_records.h"
#include "store/record_codec.h"

using namespace taktora;
using namespace taktora::test;

namespace {

// The third field is the duration, always end minus start here.
Measurement timed(double start, double end) {
    return {start, end, end - start};
}

// Keeps the stored ids with the steps so the round trip can match tags back to step numbers.
struct Recorded {
    Id sessionId = 0;
    std::vector<Step> steps;
};

// A recording-view session: steps from 0, cycle 2 timed nowhere, cycle 3 only
// in part, a category on two steps, an unset salary and a whole-number setting.
Recorded recordInto(Database& db) {
    Session s;
    s.prozess = QStringLiteral("Montage Ventil");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    s.mitarbeiter = QStringLiteral("Anna");
    s.coach = QStringLiteral("Ben");
    s.targetTaktTimeSec = 60;
    s.cyclesPerDay = 400;
    s.multiplier = 1.5;
    Recorded r;
    r.sessionId = db.insert("sessions", newSessionRecord(s));
    // Each added step gets its store id back before it is kept, so the tags below can point at it.
    const auto add = [&](int nr, const char* name, MeasurementList times, std::optional<QString> category) {
        Step step;
        step.sessionId = r.sessionId;
        step.nr = nr;
        step.name = QString::fromUtf8(name);
        step.measurements = std::move(times);
        step.valueCategory = std::move(category);
        step.id = db.insert("steps", newStepRecord(step));
        r.steps.push_back(step);
    };
    // Cycle 2 is empty for every step, and cycle 3 is set only for steps 0 and 2.
    add(0, "Greifen", {timed(0, 1234), std::nullopt, timed(5000, 6001)}, QStringLiteral("value"));
    // The name holds a semicolon and an umlaut that must survive export and import unchanged.
    add(1, "Fügen; prüfen", {timed(1234, 47234), std::nullopt, std::nullopt}, QStringLiteral("waste"));
    add(2, "Ablegen", {timed(47234, 48000), std::nullopt, timed(6001, 6500)}, std::nullopt);
    // Tags are added with step 1 first, and the round-trip test expects that order back.
    addMudaTag(db, r.sessionId, r.steps[1].id, QStringLiteral("waiting"), QStringLiteral("Teil fehlt"));
    addMudaTag(db, r.sessionId, r.steps[0].id, QStringLiteral("motion"), {});
    return r;
}

// The default name is used only when a test does not check the name fallback.
exchange::PreparedSpreadsheet prepare(const SheetBook& book, const char* fileName = "Aufnahme.xlsx") {
    return exchange::prepareSpreadsheet(book, QString::fromUtf8(fileName), kNow);
}

// The sheet rows 1 to 4 of a recording with the given header and step rows.
Sheet recording(SheetRow row3, SheetRow header, std::vector<SheetRow> steps) {
    // The fixed rows 1 and 2 hold the title and the row-2 values, so each test varies only row 3,
    // the header and the step rows.
    std::vector<SheetRow> rows{{txt("Prozessschrittaufnahme")},
                               {txt("Aufnahmedatum:"), txt("2026-02-18"), none, none, txt("Kim"), none, none,
                                txt("Lu"), none, none, txt("Prüfung")},
                               std::move(row3),
                               std::move(header)};
    rows.insert(rows.end(), steps.begin(), steps.end());
    return sheetOf(QStringLiteral("Prozessschrittaufnahme"), std::move(rows));
}

// Returns the message of an Error, or "no error" when the call succeeds. Exceptions of other types
// pass through.
QString failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

} // namespace

// Exports in German, English and two languages whose cycle headers the fixed
// rule does not know read back to the same steps, times, categories and tags.
TEST(SpreadsheetImport, ReadsBackTheRecordingExportedInAnyLanguage) {
    // The French cycle header puts the number after the word and the Hungarian one before it.
    // Neither matches a fixed pattern, so the import must find cycles without relying on fixed
    // header names.
    const std::map<QString, std::map<QString, QString>> translated{
        {QStringLiteral("fr"),
         {{QStringLiteral("sheetTitle"), QStringLiteral("Relevé des étapes du processus de production")},
          {QStringLiteral("sheetMuda"), QStringLiteral("Analyse des Muda")},
          {QStringLiteral("cycleStart"), QStringLiteral("Début C{{nr}}")},
          {QStringLiteral("category_value"), QStringLiteral("Valeur ajoutée")},
          {QStringLiteral("category_waste"), QStringLiteral("Gaspillage")},
          {QStringLiteral("mudaType_waiting"), QStringLiteral("Attente")},
          {QStringLiteral("mudaType_motion"), QStringLiteral("Mouvement")}}},
        {QStringLiteral("hu"),
         {{QStringLiteral("sheetMuda"), QStringLiteral("Muda: elemzés")},
          {QStringLiteral("cycleStart"), QStringLiteral("{{nr}}. ciklus kezdete")},
          {QStringLiteral("category_value"), QStringLiteral("Értékteremtő")},
          {QStringLiteral("category_waste"), QStringLiteral("Veszteség")},
          {QStringLiteral("mudaType_waiting"), QStringLiteral("Várakozás")},
          {QStringLiteral("mudaType_motion"), QStringLiteral("Mozgás")}}},
    };
    for (const char* language : {"de", "en", "fr", "hu"}) {
        SCOPED_TRACE(language);
        // The catalogs set the export language for this round, so the headers and labels the
        // export writes change with it.
        const TranslatedCatalogs catalogs(translated, QString::fromLatin1(language));
        TempStore ts;
        const Recorded original = recordInto(*ts.db);
        const Session session = sessionFromJson(*ts.db->get("sessions", original.sessionId));
        const SheetBook book = bookOf(exchange::workbookSheets(
            *ts.db, session, exchange::exportSteps(*ts.db, original.sessionId), exchange::ExportLabels{}));
        // The export yields the recording sheet and the tag sheet.
        ASSERT_EQ(book.sheets.size(), 2u);

        const Id id = exchange::applySpreadsheetImport(*ts.db, prepare(book));

        const Session copy = sessionFromJson(*ts.db->get("sessions", id));
        EXPECT_EQ(copy.prozess, session.prozess);
        EXPECT_EQ(copy.aufnahmedatum, session.aufnahmedatum);
        EXPECT_EQ(copy.mitarbeiter, session.mitarbeiter);
        EXPECT_EQ(copy.coach, session.coach);
        EXPECT_EQ(copy.targetTaktTimeSec, session.targetTaktTimeSec);
        // The original session never set the salary, so the copy must keep it unset instead of
        // reading 0.
        EXPECT_EQ(copy.annualSalary, std::nullopt);
        EXPECT_EQ(copy.cyclesPerDay, session.cyclesPerDay);
        EXPECT_EQ(copy.multiplier, session.multiplier);
        const std::vector<Step> steps = exchange::exportSteps(*ts.db, id);
        ASSERT_EQ(steps.size(), original.steps.size());
        std::map<Id, int> nrOfStep;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].nr, original.steps[i].nr);
            EXPECT_EQ(steps[i].name, original.steps[i].name);
            // The comparison includes the empty cycle 2 and the partly timed cycle 3.
            EXPECT_EQ(steps[i].measurements, original.steps[i].measurements);
            EXPECT_EQ(steps[i].valueCategory, original.steps[i].valueCategory);
            nrOfStep[steps[i].id] = steps[i].nr;
        }
        const MudaTagList tags = readMudaTags(*ts.db, id);
        ASSERT_EQ(tags.size(), 2u);
        // The new steps have new ids, so tags are matched through the step number.
        EXPECT_EQ(nrOfStep[tags[0].stepId], 1);
        EXPECT_EQ(tags[0].type, QStringLiteral("waiting"));
        EXPECT_EQ(tags[0].note, QStringLiteral("Teil fehlt"));
        EXPECT_EQ(nrOfStep[tags[1].stepId], 0);
        EXPECT_EQ(tags[1].type, QStringLiteral("motion"));
        EXPECT_EQ(tags[1].note, QString());
    }
}

TEST(SpreadsheetImport, StepRowsFromZeroAndNotTheTotals) {
    // Only nr 0 and nr 3 are kept. Nr -1 and the blank nr are refused, nr 2 has a blank name, and
    // the totals row has no number at all.
    const Sheet sheet = recording({}, {txt("Nr"), txt("Prozessschritt"), txt("Z1 Start")},
                                  {{num(0), txt("Null")},
                                   {num(-1), txt("Negativ")},
                                   {txt(" "), txt("Leer")},
                                   {num(2), txt("  ")},
                                   {num(3), txt("  Drei  ")},
                                   {},
                                   {none, txt("GESAMT"), none, none, num(9)}});
    const auto p = prepare({{sheet}});
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].nr, 0);
    EXPECT_EQ(p.steps[1].nr, 3);
    EXPECT_EQ(p.steps[1].name, QStringLiteral("Drei"));
}

TEST(SpreadsheetImport, RowThreeKeepsOnlySetNumbers) {
    struct Case {
        const char* what;
        SheetRow row3;
        std::optional<double> takt, salary, cycles, multiplier;
    };
    // The row-3 layout puts each label at columns 0, 3, 6 and 9 with its value right after it.
    const std::vector<Case> cases{
        // The export writes an unset value as an empty text: takt 0, the cost settings stay unset.
        {"empty texts",
         {txt("T"), txt(""), none, txt("S"), txt(""), none, txt("C"), txt(""), none, txt("M"), txt("")},
         0,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"missing cells", {txt("T")}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"set",
         {txt("T"), num(45), none, txt("S"), num(52000), none, txt("C"), txt("400"), none, txt("M"),
          num(1.5)},
         45,
         52000,
         400,
         1.5},
        {"out of range",
         {txt("T"), num(36001), none, txt("S"), num(1000001), none, txt("C"), num(100001), none, txt("M"),
          num(1001)},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty header and one step row are enough for the import to read row 3.
        const auto p = prepare({{recording(c.row3, {}, {{num(1), txt("A")}})}});
        EXPECT_EQ(p.session.targetTaktTimeSec, c.takt);
        EXPECT_EQ(p.session.annualSalary, c.salary);
        EXPECT_EQ(p.session.cyclesPerDay, c.cycles);
        EXPECT_EQ(p.session.multiplier, c.multiplier);
    }
}

TEST(SpreadsheetImport, CyclesEndAtTheFirstCycleNeitherNamedNorTimed) {
    // Cycle 1 is empty and cycle 2 holds 0, 2 and 2 seconds.
    const SheetRow untimedFirst{num(1), txt("A"), none,   none,   none,
                                num(0), num(2),   num(2), num(2), txt("Value")};
    // Headers that name no cycle, and no step timed in cycle 1: one cycle, the later ones unread.
    const SheetRow unnamed{txt("Nr"),    txt("Step"), txt("Start"), txt("End"),     txt("Delta"),
                           txt("Start"), txt("End"),  txt("Delta"), txt("Average"), txt("Category")};
    auto p = prepare({{recording({}, unnamed, {untimedFirst})}});
    ASSERT_EQ(p.steps.size(), 1u);
    EXPECT_EQ(p.steps[0].measurements, MeasurementList(1));
    EXPECT_EQ(p.steps[0].valueCategory, std::nullopt);

    // The export's English headers name their cycles, so the untimed first cycle does not end the count.
    const SheetRow english{txt("Nr"),       txt("Process step"), txt("C1 Start"), txt("C1 End"),
                           txt("C1 Delta"), txt("C2 Start"),     txt("C2 End"),   txt("C2 Delta"),
                           txt("Average"),  txt("Category")};
    p = prepare({{recording({}, english, {untimedFirst})}});
    ASSERT_EQ(p.steps.size(), 1u);
    // Cycle 2 is read in milliseconds, so 0 to 2 s becomes 0, 2000 and 2000.
    EXPECT_EQ(p.steps[0].measurements, (MeasurementList{std::nullopt, Measurement{0, 2000, 2000}}));
    EXPECT_EQ(p.steps[0].valueCategory, QStringLiteral("value"));

    // A delta over 36000 s is an empty slot; a start of 1739876400 s is no start.
    const SheetRow german{txt("Nr"),           txt("Prozessschritt"), txt("Z1 Start"), txt("Z1 Ende"),
                          txt("Z1 Delta"),     txt("Z2 Start"),       txt("Z2 Ende"),  txt("Z2 Delta"),
                          txt("Durchschnitt"), txt("Kategorie")};
    p = prepare({{recording({}, german,
                            {{num(1), txt("A"), num(1739876400), num(1739876412.5), num(12.5), num(0),
                              num(40000), num(40000), num(12.5), txt(" Wertschoepfend ")}})}});
    ASSERT_EQ(p.steps.size(), 1u);
    // The delta of 12.5 s becomes 12500 ms with start and end 0, and cycle 2's delta of 40000
    // exceeds the limit. " Wertschoepfend ", with surrounding spaces and spelled with oe, still
    // maps to value.
    EXPECT_EQ(p.steps[0].measurements, (MeasurementList{Measurement{0, 0, 12500}, std::nullopt}));
    EXPECT_EQ(p.steps[0].valueCategory, QStringLiteral("value"));
}

TEST(SpreadsheetImport, FallsBackToTheFileNameAndToday) {
    // Row 2 has a blank date and no process name, so both fall back.
    std::vector<SheetRow> rows{{}, {txt("Datum"), txt(" ")}, {}, {}, {num(1), txt("A")}};
    // Only the final .xlsx is cut, so "Linie 3.v2.xlsx" keeps its inner dot.
    const auto p = prepare({{sheetOf(QStringLiteral("Blatt"), rows)}}, "Linie 3.v2.xlsx");
    EXPECT_EQ(p.session.prozess, QStringLiteral("Linie 3.v2"));
    EXPECT_EQ(p.session.aufnahmedatum, QStringLiteral("2023-11-14"));
}

TEST(SpreadsheetImport, RefusesFilesItCannotTake) {
    QTemporaryDir dir;
    bool readerCalled = false;
    // The reader only records that it was called and returns a sheet with four rows, one fewer
    // than the import needs.
    const exchange::SheetReader fourRows = [&readerCalled](const QString&) {
        readerCalled = true;
        return SheetBook{{sheetOf(QStringLiteral("A"), {{}, {}, {}, {num(1), txt("A")}})}};
    };
    const QString big = writeFile(dir, QStringLiteral("big.xlsx"), QByteArray(5 * 1024 * 1024 + 1, 'x'));
    // Exactly 5 MB passes the size check, and the .csv name is not refused either, since the
    // reader is still called.
    const QString small = writeFile(dir, QStringLiteral("small.csv"), QByteArray(5 * 1024 * 1024, 'x'));
    const SpokenLanguage en("en");
    EXPECT_EQ(failure([&] { exchange::readSpreadsheetImport(big, fourRows); }),
              QStringLiteral("File too large (max 5 MB)"));
    // The size is checked before the reader runs.
    EXPECT_FALSE(readerCalled);
    EXPECT_EQ(failure([&] { exchange::readSpreadsheetImport(small, fourRows); }),
              QStringLiteral("Excel file has too few rows (min. 5 expected)"));
    EXPECT_EQ(
        failure([&] { exchange::readSpreadsheetImport(small, [](const QString&) { return SheetBook{}; }); }),
        QStringLiteral("Excel file contains no sheets"));
    // Any exception from the reader, here a std::runtime_error, turns into the same read message.
    EXPECT_EQ(failure([&] {
                  exchange::readSpreadsheetImport(
                      small, [](const QString&) -> SheetBook { throw std::runtime_error("zip"); });
              }),
              QStringLiteral("File could not be read as Excel"));
}

TEST(SpreadsheetImport, CellsAsNumbers) {
    const struct {
        Cell cell;
        std::optional<double> number;
    } cases[] = {
        {none, std::nullopt},
        {txt(""), 0},
        {txt("  "), 0},
        {txt(" 12.5 "), 12.5},
        {txt("1e3"), 1000},
        {txt("1,5"), std::nullopt},
        {txt("1,000"), std::nullopt},
        {txt("inf"), std::nullopt},
        {txt("12 s"), std::nullopt},
        {num(36000), 36000},
        {num(36000.5), std::nullopt},
        {num(-0.5), std::nullopt},
        {SheetValue(true), 1},
    };
    // These are the rules for single cells. A missing cell gives no value, and blank text gives 0.
    // Text is trimmed and may use an exponent. A comma, inf, or a unit makes the text no number,
    // unlike the custom KPI cells of the coaching sheet. 36000 is still accepted but 36000.5 and
    // negatives are not, and true counts as 1.
    for (const auto& c : cases)
        EXPECT_EQ(exchange::cells::number(c.cell), c.number)
            << (c.cell ? exchange::cells::text(c.cell).toStdString() : "missing");
}
