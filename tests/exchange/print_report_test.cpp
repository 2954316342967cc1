#include "cli_run.h"
#include "exchange/print_report.h"
#include "exchange/print_report_pdf.h"
#include "exchange_fixture.h"
#include "i18n/catalog.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace taktora;
using namespace taktora::test;

namespace {

const QString kDash = QStringLiteral("\u2014");
const QDate kToday(2026, 3, 14);

struct Language {
    explicit Language(const char* code) { i18n::Catalog::instance().setLanguage(QString::fromLatin1(code)); }
    ~Language() { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
};

Session session() {
    Session s;
    s.id = 4;
    s.prozess = QStringLiteral("Montage Ventil");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    s.mitarbeiter = QStringLiteral("Anna");
    s.coach = QStringLiteral("Ben");
    return s;
}

Step step(int nr, QString name, MeasurementList measurements, std::optional<QString> category = {}) {
    Step s;
    s.id = 100 + nr;
    s.nr = nr;
    s.name = std::move(name);
    s.measurements = std::move(measurements);
    s.valueCategory = std::move(category);
    return s;
}

MeasurementList times(std::initializer_list<double> deltas) {
    MeasurementList list;
    for (double d : deltas)
        list.push_back(d < 0 ? std::nullopt : std::optional<Measurement>(Measurement{0, d, d}));
    return list;
}

// The PDF's text as pdftotext lays it out; `page` 0 means every page.
QString pdfText(const QByteArray& pdf, int page = 0) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("report.pdf"), pdf);
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30'000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QByteArray& pdf) {
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {writeFile(dir, QStringLiteral("report.pdf"), pdf)});
    p.waitForFinished(30'000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QByteArray& pdf) {
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(pdfInfo(pdf)).captured(1).toInt();
}

// The line of `text` that holds `needle`, blanks squeezed: table rows read as one line.
QString lineWith(const QString& text, const QString& needle) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.simplified().contains(needle))
            return line.simplified();
    return {};
}

} // namespace

TEST(PrintReportModel, StepRowsShowTimesDashesStatisticsAndCategory) {
    const Language en("en");
    const std::vector<Step> steps{
        step(2, QStringLiteral("Prüfen"), times({47000, -1, 1234.5}), QStringLiteral("waste")),
        step(1, QStringLiteral("Greifen"), times({12345}), QStringLiteral("value")),
        step(3, QStringLiteral("Warten"), times({-1, -1})),
    };
    const exchange::ReportModel r = exchange::buildReport(session(), steps, kToday);

    EXPECT_EQ(r.columns, (QStringList{"Nr", "Step", "Z1", "Z2", "Z3", "Avg", "Min", "Max", "Category"}));
    ASSERT_EQ(r.rows.size(), 3u);
    const struct {
        QStringList row;
    } expected[] = {
        {{"1", "Greifen", "12.35s", kDash, kDash, "12.35s", "12.35s", "12.35s", "Value"}},
        {{"2", "Prüfen", "47.00s", kDash, "1.23s", "24.12s", "1.23s", "47.00s", "Waste"}},
        {{"3", "Warten", kDash, kDash, kDash, kDash, kDash, kDash, kDash}},
    };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(r.rows[i], expected[i].row) << i;
    EXPECT_EQ(r.totalsLabel, QStringLiteral("Cycle time total"));
    EXPECT_EQ(r.totals, (QStringList{"59.35s", kDash, "1.23s"}));
    EXPECT_EQ(r.footer, QStringLiteral("Created with Taktora \u00b7 14.03.2026"));
}

TEST(PrintReportModel, ExcludedTimesStayPrintedStruckAndOutOfEveryFigure) {
    const Language de("de");
    MeasurementList disturbed = times({10000, 30000, 12000});
    disturbed[1]->excluded = true;
    const std::vector<Step> steps{step(1, QStringLiteral("Greifen"), disturbed),
                                  step(2, QStringLiteral("Prüfen"), times({2000, 2000, 2000}))};
    const exchange::ReportModel r = exchange::buildReport(session(), steps, kToday);

    EXPECT_EQ(r.rows[0].mid(2, 6), (QStringList{"10.00s", "30.00s", "12.00s", "11.00s", "10.00s", "12.00s"}))
        << "the time is printed; Avg, Min and Max leave it out";
    EXPECT_EQ(r.excludedCycles, (std::vector<std::vector<int>>{{1}, {}}));
    EXPECT_EQ(r.totals, (QStringList{"12.00s", "2.00s", "14.00s"}));
    EXPECT_EQ(r.footer, QStringLiteral("Erstellt mit Taktora \u00b7 14.03.2026"));
    EXPECT_EQ(r.footnote,
              QStringLiteral("Durchgestrichene Zeiten sind ausgeschlossen und gehen in keine Kennzahl ein"));

    const QString text = pdfText(exchange::reportPdf(r));
    EXPECT_EQ(lineWith(text, QStringLiteral("1 Greifen")),
              QStringLiteral("1 Greifen 10.00s 30.00s 12.00s 11.00s 10.00s 12.00s ") + kDash)
        << "the columns keep their layout";
    EXPECT_TRUE(text.contains(r.footnote)) << text.toStdString();
}

TEST(PrintReportModel, HeaderHoldsTaktAndCyclesOnlyWhenSet) {
    const Language en("en");
    Session s = session();
    exchange::ReportModel r = exchange::buildReport(s, {}, kToday);
    ASSERT_EQ(r.header.size(), 4u);
    EXPECT_EQ(r.header[0], std::make_pair(QStringLiteral("Process"), QStringLiteral("Montage Ventil")));
    EXPECT_EQ(r.header[3], std::make_pair(QStringLiteral("Coach"), QStringLiteral("Ben")));

    s.targetTaktTimeSec = 37.5;
    s.cyclesPerDay = 420;
    r = exchange::buildReport(s, {}, kToday);
    ASSERT_EQ(r.header.size(), 6u);
    EXPECT_EQ(r.header[4], std::make_pair(QStringLiteral("Target Takt Time (s)"), QStringLiteral("37.5 s")));
    EXPECT_EQ(r.header[5], std::make_pair(QStringLiteral("Cycles/Day"), QStringLiteral("420")));
}

TEST(PrintReportModel, CycleColumnsFollowTheLongestSlotListInEveryLanguage) {
    const Language de("de");
    // Five slots each, only the first cycle measured.
    const std::vector<Step> steps{
        step(1, QStringLiteral("A"), times({1000, -1, -1, -1, -1})),
        step(2, QStringLiteral("B"), times({2000, -1, -1, -1, -1}), QStringLiteral("necessary"))};
    const exchange::ReportModel r = exchange::buildReport(session(), steps, kToday);
    EXPECT_EQ(r.cycleCount, 5);
    EXPECT_EQ(r.columns.mid(2, 5), (QStringList{"Z1", "Z2", "Z3", "Z4", "Z5"}));
    for (const QStringList& row : r.rows)
        EXPECT_EQ(row.mid(3, 4), QStringList(4, kDash)) << row.join(' ').toStdString();
    EXPECT_EQ(r.rows[1].last(), QStringLiteral("Notwendig"));
    EXPECT_EQ(r.totals, (QStringList{"3.00s", kDash, kDash, kDash, kDash}));
    EXPECT_EQ(r.footer, QStringLiteral("Erstellt mit Taktora \u00b7 14.03.2026"));

    const QString text = pdfText(exchange::reportPdf(r));
    const QString fourDashes = QStringList(4, kDash).join(' ');
    EXPECT_EQ(lineWith(text, QStringLiteral("Z1")),
              QStringLiteral("Nr. Prozessschritt Z1 Z2 Z3 Z4 Z5 \u00d8 Min Max Kategorie"));
    EXPECT_EQ(lineWith(text, QStringLiteral("1 A ")),
              QStringLiteral("1 A 1.00s ") + fourDashes + QStringLiteral(" 1.00s 1.00s 1.00s ") + kDash);
    EXPECT_EQ(lineWith(text, QStringLiteral("Zykluszeit gesamt")),
              QStringLiteral("Zykluszeit gesamt 3.00s ") + fourDashes);
}

TEST(PrintReportPdf, PrintsHeaderTableStepsAndFooterAsPlainText) {
    const Language en("en");
    Session s = session();
    s.prozess = QStringLiteral("<b>X</b>");
    s.targetTaktTimeSec = 45;
    s.cyclesPerDay = 300;
    const std::vector<Step> steps{
        step(1, QStringLiteral("<i>Greifen</i>"), times({12345, -1}), QStringLiteral("value")),
        step(2, QStringLiteral("Fügen"), times({47000, 1234.5}), QStringLiteral("waste")),
    };
    const QString text = pdfText(exchange::reportPdf(exchange::buildReport(s, steps, kToday)));

    EXPECT_TRUE(text.contains(QStringLiteral("Taktora: Process Analysis Report"))) << text.toStdString();
    EXPECT_EQ(lineWith(text, QStringLiteral("<b>X</b>")), QStringLiteral("Process <b>X</b>"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Date")), QStringLiteral("Date 2026-02-25"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Employee")), QStringLiteral("Employee Anna"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Target Takt")), QStringLiteral("Target Takt Time (s) 45 s"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Cycles/Day")), QStringLiteral("Cycles/Day 300"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Nr")), QStringLiteral("Nr Step Z1 Z2 Avg Min Max Category"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Greifen")), QStringLiteral("1 <i>Greifen</i> 12.35s ") + kDash +
                                                             QStringLiteral(" 12.35s 12.35s 12.35s Value"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Fügen")),
              QStringLiteral("2 Fügen 47.00s 1.23s 24.12s 1.23s 47.00s Waste"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Cycle time total")),
              QStringLiteral("Cycle time total 59.35s 1.23s"));
    EXPECT_TRUE(text.contains(QStringLiteral("Created with Taktora \u00b7 14.03.2026")))
        << text.toStdString();
    EXPECT_EQ(pageCount(exchange::reportPdf(exchange::buildReport(s, steps, kToday))), 1);
}

TEST(PrintReportPdf, SessionWithoutStepsPrintsTheBareTable) {
    const Language de("de");
    const QString text = pdfText(exchange::reportPdf(exchange::buildReport(session(), {}, kToday)));
    EXPECT_EQ(lineWith(text, QStringLiteral("Nr.")),
              QStringLiteral("Nr. Prozessschritt \u00d8 Min Max Kategorie"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Zykluszeit gesamt")), QStringLiteral("Zykluszeit gesamt"));
    EXPECT_FALSE(text.contains(QStringLiteral("Z1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Soll-Taktzeit")));
    EXPECT_TRUE(text.contains(QStringLiteral("Erstellt mit Taktora \u00b7 14.03.2026")));
}

TEST(PrintReportPdf, LongTableContinuesOnTheNextPageWithItsHeader) {
    const Language en("en");
    std::vector<Step> steps;
    for (int i = 1; i <= 90; ++i)
        steps.push_back(step(i, QStringLiteral("Schritt %1").arg(i), times({1000.0 * i, 500})));
    const QByteArray pdf = exchange::reportPdf(exchange::buildReport(session(), steps, kToday));
    const int pages = pageCount(pdf);
    ASSERT_GE(pages, 2);

    const QString first = pdfText(pdf, 1);
    EXPECT_FALSE(lineWith(first, QStringLiteral("Schritt 1 ")).isEmpty());
    EXPECT_FALSE(first.contains(QStringLiteral("Schritt 90 ")));
    const QString last = pdfText(pdf, pages);
    EXPECT_EQ(lineWith(last, QStringLiteral("Nr")), QStringLiteral("Nr Step Z1 Z2 Avg Min Max Category"));
    EXPECT_FALSE(lineWith(last, QStringLiteral("Schritt 90 ")).isEmpty());
    EXPECT_FALSE(lineWith(last, QStringLiteral("Cycle time total")).isEmpty());
    // Every row is printed once, none lost at the break.
    const QString all = pdfText(pdf);
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(all.count(QStringLiteral("Schritt %1 ").arg(i)), 1) << i;
}

TEST(PrintReportPdf, FiftyCyclesTurnTheReportToLandscapeAndKeepEveryColumn) {
    const Language en("en");
    MeasurementList fifty;
    for (int c = 0; c < 50; ++c)
        fifty.push_back(Measurement{0, 47000, 47000});
    const std::vector<Step> steps{step(1, QStringLiteral("Greifen"), fifty)};
    const QByteArray pdf = exchange::reportPdf(exchange::buildReport(session(), steps, kToday));

    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    const QRegularExpressionMatch m = size.match(pdfInfo(pdf));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());

    const QString text = pdfText(pdf);
    for (int c = 1; c <= 50; ++c)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bZ%1\\b").arg(c)))) << c;
    // Fifty cycles, the three figures and fifty cycle totals.
    EXPECT_EQ(text.count(QStringLiteral("47.00s")), 50 + 3 + 50);
    EXPECT_EQ(text.count(QStringLiteral("Category")), 1);
}

TEST(ReportCli, WritesTheReportInTheChosenLanguage) {
    QTemporaryDir home;
    ASSERT_EQ(cli(home, {QStringLiteral("import"), fixture("foreign_session.json")}).status, 0);

    const QString pdf = home.filePath(QStringLiteral("report.pdf"));
    CliRun r = cli(home, {QStringLiteral("report"), QStringLiteral("1"), pdf, QStringLiteral("--lang"),
                          QStringLiteral("de")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = pdfText(readFile(pdf));
    EXPECT_TRUE(text.contains(QStringLiteral("Taktora: Bericht zur Prozessanalyse"))) << text.toStdString();
    EXPECT_EQ(lineWith(text, QStringLiteral("Zyklen/Tag")), QStringLiteral("Zyklen/Tag 240"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Greifen")),
              QStringLiteral("0 Greifen 0.95s 1.01s 0.98s 0.95s 1.01s Notwendig"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Falten")),
              QStringLiteral("1 Falten 2.10s ") + kDash + QStringLiteral(" 2.10s 2.10s 2.10s ") + kDash);
    EXPECT_EQ(lineWith(text, QStringLiteral("Zykluszeit gesamt")),
              QStringLiteral("Zykluszeit gesamt 3.05s 1.01s"));

    // Without --lang the stored language applies; a folder gets the proposed name.
    QDir(home.path()).mkdir(QStringLiteral("out"));
    r = cli(home, {QStringLiteral("report"), QStringLiteral("1"), home.filePath("out")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList written = QDir(home.filePath("out")).entryList(QDir::Files);
    ASSERT_EQ(written, QStringList{QStringLiteral("Taktora_Verpacken_2026-02-10.pdf")});
    EXPECT_TRUE(readFile(QDir(home.filePath("out")).filePath(written[0])).startsWith("%PDF-"));

    EXPECT_EQ(
        cli(home, {QStringLiteral("report"), QStringLiteral("1"), pdf, QStringLiteral("--lang")}).status, 2);
    r = cli(home, {QStringLiteral("report"), QStringLiteral("99"), pdf});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("99"))) << r.err.toStdString();
}
