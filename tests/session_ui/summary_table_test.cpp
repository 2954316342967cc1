/*
 * Tests SummaryTable, which shows one row per step plus a TOTAL row. Its columns are the step
 * name, at most three cycle columns and Avg, Min and Max, and a paging line appears once there are
 * more cycles than fit. Each test passes displayed steps, stored steps, a cycle count and cost
 * settings to setData. It then reads the model through the fixture helpers or checks the paging
 * controls and the SummaryBoxes texts. The displayed steps fill the table, while in the cases
 * shown the box figures follow the stored steps, so the two lists can differ. The width cases
 * switch the shared catalog language and set it back to English at the end.
 */
#include "recording/ui/summary_boxes.h"
#include "recording/ui/summary_settings_line.h"
#include "recording/ui/summary_table.h"
#include "session_fixture.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

namespace taktora {
namespace {

using test::kEmpty;
using test::rec;
using test::step;

class SummaryTableTest : public test::SessionUiTest {
protected:
    // Showing the widget at a fixed 900×900 size gives the view real column widths, which the
    // width checks and the paging visibility depend on.
    void SetUp() override {
        SessionUiTest::SetUp();
        table = std::make_unique<SummaryTable>(services);
        table->resize(900, 900);
        table->show();
    }
    // Reads the display text of a model cell. Column 0 is the step name and the last row is TOTAL.
    QString cell(int row, int column) const {
        return table->table()->model()->index(row, column).data().toString();
    }
    // A marked minimum is a bold font in Qt::FontRole. A cell with no font role yields a default
    // QFont, which reads as not bold.
    bool marked(int row, int column) const {
        return table->table()->model()->index(row, column).data(Qt::FontRole).value<QFont>().bold();
    }
    QString header(int column) const {
        return table->table()->model()->headerData(column, Qt::Horizontal).toString();
    }
    // The column count is one name column, plus min(3, cycles) cycle columns, plus three statistic
    // columns, e.g. 7 for three cycles.
    int columns() const { return table->table()->model()->columnCount(); }
    int rows() const { return table->table()->model()->rowCount(); }

    // SetUp recreates the table for each test, so paging state never carries over from one test to
    // the next.
    std::unique_ptr<SummaryTable> table;
};

// Steps timed in cycles 0..timedCycles-1 of `cycles` columns.
std::vector<Step> timedSteps(int timedCycles) {
    // Builds a single step whose list holds exactly timedCycles entries, so the last timed cycle
    // is index timedCycles-1. With 0 the list is empty and no cycle has a time. Each entry's
    // values differ by cycle.
    MeasurementList list;
    for (int c = 0; c < timedCycles; ++c)
        list.push_back(Measurement{0, 1000.0 + c, 1000.0 + c});
    return {step(list)};
}

// One paging case: the total cycle count, how many leading cycles carry a time, and the paging
// state expected for them.
struct PagingCase {
    int cycles;
    int timedCycles;
    bool pagingShown;
    QString firstHeader; // first cycle column
    QString label;
    bool previousEnabled;
    bool nextEnabled;
};

class SummaryPaging : public SummaryTableTest, public ::testing::WithParamInterface<PagingCase> {};

// The page shows three cycle columns around the last timed cycle, clamped to the available cycles.
// Tracing cycles=10, timed=7: the last time is in Z7, so the window is Z6–Z8, and both buttons are
// enabled because Z1 and Z10 lie outside it.
TEST_P(SummaryPaging, ShowsThreeCyclesAroundTheLastTime) {
    const PagingCase& c = GetParam();
    const auto steps = timedSteps(c.timedCycles);
    table->setData(steps, steps, c.cycles, {});
    EXPECT_EQ(table->pagingLine()->isVisibleTo(table.get()), c.pagingShown);
    EXPECT_EQ(header(1), c.firstHeader);
    EXPECT_EQ(columns(), 1 + std::min(3, c.cycles) + 3);
    // Label and buttons are only checked when the paging line is shown. With three or fewer cycles
    // every column fits and there is nothing to page.
    if (c.pagingShown) {
        EXPECT_EQ(table->pagingLabel()->text(), c.label);
        EXPECT_EQ(table->previousButton()->isEnabled(), c.previousEnabled);
        EXPECT_EQ(table->nextButton()->isEnabled(), c.nextEnabled);
    }
}

// With 5 cycles all timed, the window clamps to Z3–Z5, so Next is off. With one of 5 timed, it
// clamps to Z1–Z3, so Previous is off. With no time at all it starts at Z1. Two cycles give only
// two cycle columns and no paging.
INSTANTIATE_TEST_SUITE_P(Table, SummaryPaging,
                         ::testing::Values(PagingCase{3, 3, false, "Z1", {}, false, false},
                                           PagingCase{2, 1, false, "Z1", {}, false, false},
                                           PagingCase{10, 7, true, "Z6", "Z6–Z8 / 10", true, true},
                                           PagingCase{10, 0, true, "Z1", "Z1–Z3 / 10", false, true},
                                           PagingCase{5, 5, true, "Z3", "Z3–Z5 / 5", true, false},
                                           PagingCase{5, 1, true, "Z1", "Z1–Z3 / 5", false, true}));

TEST_F(SummaryTableTest, PagingButtonsMoveByOneAndARefreshKeepsThePage) {
    auto steps = timedSteps(7);
    table->setData(steps, steps, 10, {});
    // Seven timed cycles put the first visible cycle at index 5 (Z6). Previous moves it by one, to
    // index 4.
    QTest::mouseClick(table->previousButton(), Qt::LeftButton);
    EXPECT_EQ(table->firstVisibleCycle(), 4);
    EXPECT_EQ(header(1), QStringLiteral("Z5"));
    // The same recording again (a settings change) leaves the user's page alone.
    table->setData(steps, steps, 10, {});
    EXPECT_EQ(table->firstVisibleCycle(), 4);
    // A new time moves the page to the last timed cycle again.
    steps = timedSteps(8);
    table->setData(steps, steps, 10, {});
    // Eight timed cycles put the last time in Z8 (index 7), so the window Z7–Z9 starts at index 6.
    EXPECT_EQ(table->firstVisibleCycle(), 6);
    QTest::mouseClick(table->nextButton(), Qt::LeftButton);
    // Next moves the window to Z8–Z10, the last page for 10 cycles, which disables Next.
    EXPECT_EQ(table->firstVisibleCycle(), 7);
    EXPECT_FALSE(table->nextButton()->isEnabled()) << "Z10 is the last column";
}

TEST_F(SummaryTableTest, RowsMarksAndTotals) {
    // Step A: two equal minima; step B: one time; step C: no time.
    const std::vector<Step> steps = {step(rec({500, 700, 500}), {}, "A"), step(rec({kEmpty, 900}), {}, "B"),
                                     step(rec({}), {}, "C")};
    // Three cycles fit without paging. The columns are Step, Z1–Z3, Avg, Min and Max, and the rows
    // are A, B, C and TOTAL.
    table->setData(steps, steps, 3, {});
    ASSERT_EQ(rows(), 4);
    ASSERT_EQ(columns(), 7);
    EXPECT_EQ(header(0), QStringLiteral("Step"));
    EXPECT_EQ(header(4), QStringLiteral("Avg"));
    EXPECT_EQ(header(5), QStringLiteral("Min"));
    EXPECT_EQ(header(6), QStringLiteral("Max"));

    // Times are in milliseconds and shown as seconds with two decimals, so 500 reads 0.50s.
    EXPECT_EQ(cell(0, 1), QStringLiteral("0.50s"));
    EXPECT_TRUE(marked(0, 1));
    EXPECT_FALSE(marked(0, 2));
    EXPECT_TRUE(marked(0, 3)) << "every equal minimum is marked";
    // The average counts only the timed cycles: (500 + 700 + 500) / 3 = 566.67 ms, shown as 0.57s.
    EXPECT_EQ(cell(0, 4), QStringLiteral("0.57s"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("0.50s"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("0.70s"));

    // An empty slot shows --, and the step's later time in Z2 still appears.
    EXPECT_EQ(cell(1, 1), QStringLiteral("--"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("0.90s"));
    EXPECT_FALSE(marked(1, 2)) << "a step timed once has no marked minimum";

    // A step without any time shows -- in every cycle and statistic column.
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(cell(2, c), QStringLiteral("--")) << c;

    EXPECT_EQ(cell(3, 0), QStringLiteral("TOTAL"));
    // Each totals cell sums the times of its cycle over the steps that have one. Z1 is A's 500
    // alone, Z2 is 700 + 900 = 1.60s, and Z3 is A's 500.
    EXPECT_EQ(cell(3, 1), QStringLiteral("0.50s"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("1.60s"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("0.50s"));
    EXPECT_EQ(cell(3, 4), QString());
    // The totals Min is the sum of each step's minimum, 500 + 900 = 1400 ms, starred as the
    // fastest possible cycle. The Avg and Max cells of this row stay empty.
    EXPECT_EQ(cell(3, 5), QStringLiteral("★ 1.40s"));
    EXPECT_EQ(cell(3, 6), QString());
}

TEST_F(SummaryTableTest, NoTimeAtAllShowsDashesEverywhere) {
    const std::vector<Step> steps = {step(rec({})), step(rec({kEmpty, kEmpty}))};
    // With no time anywhere the page starts at Z1 even though five cycles would allow paging, and
    // every cell and box falls back to --.
    table->setData(steps, steps, 5, {});
    EXPECT_EQ(table->firstVisibleCycle(), 0);
    for (int r = 0; r < rows(); ++r) {
        for (int c = 1; c < columns(); ++c) {
            if (r == rows() - 1 && (c == 4 || c == 6))
                continue; // the totals row has nothing under Avg and Max
            EXPECT_EQ(cell(r, c), QStringLiteral("--")) << r << "," << c;
        }
    }
    const SummaryBoxes* boxes = table->boxes();
    EXPECT_EQ(boxes->allRecordingsSavingsText(), QStringLiteral("--"));
    EXPECT_EQ(boxes->allRecordingsFastestText(), QStringLiteral("--"));
    EXPECT_EQ(boxes->savingsText(), QStringLiteral("--"));
    EXPECT_EQ(boxes->processCostText(), QStringLiteral("--"));
}

// Expected text of each SummaryBoxes label for one pair of displayed and stored steps. An empty
// string expects a label with no text.
struct BoxCase {
    const char* name;
    std::vector<Step> displayed;
    std::vector<Step> stored;
    CostSettings settings;
    const char* allSavings;
    const char* allFastest;
    const char* savings;
    const char* savingsPercent;
    const char* savingsMoney;
    const char* savingsAnnual;
    const char* cost;
    const char* costAnnual;
};

class SummaryBoxesTable : public SummaryTableTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SummaryBoxesTable, ShowsOrHidesTheFigures) {
    const BoxCase& c = GetParam();
    table->setData(c.displayed, c.stored, 5, c.settings);
    const SummaryBoxes* b = table->boxes();
    EXPECT_EQ(b->allRecordingsSavingsText(), QString::fromUtf8(c.allSavings));
    EXPECT_EQ(b->allRecordingsFastestText(), QString::fromUtf8(c.allFastest));
    EXPECT_EQ(b->savingsText(), QString::fromUtf8(c.savings));
    EXPECT_EQ(b->savingsPercentText(), QString::fromUtf8(c.savingsPercent));
    EXPECT_EQ(b->savingsMoneyText(), QString::fromUtf8(c.savingsMoney));
    EXPECT_EQ(b->savingsAnnualText(), QString::fromUtf8(c.savingsAnnual));
    EXPECT_EQ(b->processCostText(), QString::fromUtf8(c.cost));
    EXPECT_EQ(b->processAnnualText(), QString::fromUtf8(c.costAnnual));
}

// 120 s average per cycle, 90 s fastest: the worked example of the cost model.
const std::vector<Step> kWorked = {step(rec({60000, 80000})), step(rec({30000, 70000}))};
// Each step timed once: nothing to save.
const std::vector<Step> kOnce = {step(rec({60000})), step(rec({60000}))};
// Archive 0 of kArchived is displayed: the all-recordings box must not change.
const std::vector<Step> kArchived = {step(rec({100000}), {rec({60000, 80000})}),
                                     step(rec({20000}), {rec({30000, 70000})})};
// This list equals kWorked and archive 0 of kArchived. Shown while kArchived is stored, it yields
// a 40 s saving out of 120 s (33.3 %) and 65000 / 3 = 21666.67 a year, instead of the 30 s that
// kWorked alone gives.
const std::vector<Step> kArchiveShown = {step(rec({60000, 80000})), step(rec({30000, 70000}))};

// Worked example: step averages of 70 s and 50 s make 120 s per cycle, and minima of 60 s and 30 s
// make 90 s, so the saving is 30 s, or 25 %. The yearly saving is that share of the yearly cost:
// 65000 × 0.25 = 16250, and with the set cycles and multiplier 61904.76 × 0.25 = 15476.19. When
// every step is timed once, average equals minimum, so the savings labels are -- or empty while
// the cost stays.
INSTANTIATE_TEST_SUITE_P(
    Table, SummaryBoxesTable,
    ::testing::Values(BoxCase{"worked example, automatic",
                              kWorked,
                              kWorked,
                              {},
                              "Savings potential: -30.00s (25.0%)",
                              "★ 90.00s",
                              "30.00s",
                              "(25.0 %)",
                              "0,35 €",
                              "16250,00 € / year",
                              "1,41 €",
                              "65000,00 € / year"},
                      BoxCase{"set cycles and multiplier", kWorked, kWorked,
                              CostSettings{std::nullopt, 100.0, 2.0, std::nullopt},
                              "Savings potential: -30.00s (25.0%)", "★ 90.00s", "30.00s", "(25.0 %)",
                              "0,35 €", "15476,19 € / year", "1,41 €", "61904,76 € / year"},
                      BoxCase{"timed once",
                              kOnce,
                              kOnce,
                              {},
                              "--",
                              "★ 120.00s",
                              "--",
                              "",
                              "",
                              "",
                              "1,41 €",
                              "65000,00 € / year"},
                      // Over all recordings: averages 80 s and 40 s, minima 60 s and 20 s.
                      BoxCase{"archive displayed",
                              kArchiveShown,
                              kArchived,
                              {},
                              "Savings potential: -40.00s (33.3%)",
                              "★ 80.00s",
                              "40.00s",
                              "(33.3 %)",
                              "0,47 €",
                              "21666,67 € / year",
                              "1,41 €",
                              "65000,00 € / year"},
                      BoxCase{"current of the same steps",
                              kArchived,
                              kArchived,
                              {},
                              "Savings potential: -40.00s (33.3%)",
                              "★ 80.00s",
                              "40.00s",
                              "(33.3 %)",
                              "0,47 €",
                              "21666,67 € / year",
                              "1,41 €",
                              "65000,00 € / year"}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and underscores, so every other
        // character becomes '_', e.g. "timed once" becomes "timed_once".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// With 80000.0 and 3.0 set, the yearly cost is 80000 × 3 = 240000 for both a 1 s step and a 500 s
// step, so the times do not enter it.
TEST_F(SummaryTableTest, AutomaticAnnualCostIsSalaryTimesMultiplierWhateverTheTimes) {
    for (double ms : {1000.0, 500000.0}) {
        const std::vector<Step> steps = {step(rec({ms, ms * 2}))};
        table->setData(steps, steps, 3, CostSettings{80000.0, std::nullopt, 3.0, 40.0});
        EXPECT_EQ(table->boxes()->processAnnualText(), QStringLiteral("240000,00 € / year")) << ms;
    }
}

// Catalog language and table width for one layout check.
struct WidthCase {
    const char* language;
    int width;
};

class SummaryFiguresWhole : public SummaryTableTest, public ::testing::WithParamInterface<WidthCase> {};

// For each cell outside the name column, the delegate's size hint must fit the laid-out column
// width, in German and English and at widths from narrow to wide.
TEST_P(SummaryFiguresWhole, EveryFigureFitsItsColumn) {
    i18n::Catalog::instance().setLanguage(QString::fromLatin1(GetParam().language));
    // Long figures: the fastest possible cycle of 394 s and a cycle of over 1000 s.
    const std::vector<Step> steps = {step(rec({194000, 650000, 200000}), {}, "Load the furnace"),
                                     step(rec({200000, 400000, 210000}), {}, "Unload")};
    table->resize(GetParam().width, 900);
    table->setData(steps, steps, 3, {});
    // The short wait lets the pending resize and layout events run, so columnWidth reflects the
    // new width.
    QTest::qWait(1);
    const QTableView* view = table->table();
    // The option copies the view's own painting setup (viewport state, view font, widget), so
    // sizeHint measures the text as the view would draw it.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.widget = view;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 1; column < columns(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            const int needed = view->itemDelegate()->sizeHint(option, index).width();
            EXPECT_LE(needed, view->columnWidth(column))
                << "row " << row << ", column " << column << ": " << index.data().toString().toStdString();
        }
    }
    // The totals minimum is 194 + 200 = 394 s, the longest starred figure, while cycle 2 sums 650
    // + 400 = 1050 s.
    EXPECT_EQ(cell(rows() - 1, 5), QStringLiteral("★ 394.00s"));
    // The catalog is shared by the whole process, so the language is set back for the tests that
    // follow.
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
}

INSTANTIATE_TEST_SUITE_P(Widths, SummaryFiguresWhole,
                         ::testing::Values(WidthCase{"de", 320}, WidthCase{"de", 420}, WidthCase{"en", 520},
                                           WidthCase{"de", 600}, WidthCase{"en", 760}, WidthCase{"de", 1280}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

} // namespace
} // namespace taktora
