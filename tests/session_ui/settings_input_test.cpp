/*
 * Tests how the cost settings under the summary table read typed text. Parameterised widget cases
 * type into one of the four fields of a SummaryTable, press Return and record which values arrive
 * through the change signals; the field then shows the settings last passed to setData, because no
 * handler feeds a signal back. A plain case checks that setData updates the shown texts. A second,
 * widget-free table runs the four commit readers over the same strings to show how each field
 * parses, rounds and limits a number.
 */
#include "recording/summary_settings_input.h"
#include "recording/ui/summary_settings_line.h"
#include "recording/ui/summary_table.h"
#include "session_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace taktora {
namespace {

enum class Field { Hours, Multiplier, Cycles, Salary };

struct FieldCase {
    Field field;
    CostSettings before;
    const char* typed;
    bool announced;              // a change handler is called
    std::optional<double> value; // what it is handed (nullopt: automatic)
    const char* shownAfter;      // the field's text after leaving it, before the host answers
};

class SettingsFields : public test::SessionUiTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SettingsFields, TypedTextIsReadOnLeavingTheField) {
    const FieldCase& c = GetParam();
    SummaryTable table(services);
    table.show();
    // Starts with no steps and the case's settings, which the field shows until setData is called
    // again.
    table.setData({}, {}, 3, c.before);

    // All four signals feed one list, so a signal from the wrong field would also count against
    // the single expected call.
    std::vector<std::optional<double>> handed;
    auto record = [&](std::optional<double> v) { handed.push_back(v); };
    QObject::connect(&table, &SummaryTable::weeklyHoursChanged, record);
    QObject::connect(&table, &SummaryTable::multiplierChanged, record);
    QObject::connect(&table, &SummaryTable::cyclesPerDayChanged, record);
    QObject::connect(&table, &SummaryTable::annualSalaryChanged, record);

    SummarySettingsLine* line = table.settingsLine();
    SummarySettingField* field = c.field == Field::Hours        ? line->weeklyHours()
                                 : c.field == Field::Multiplier ? line->multiplier()
                                 : c.field == Field::Cycles     ? line->cyclesPerDay()
                                                                : line->annualSalary();
    QLineEdit* edit = field->edit();
    edit->setFocus();
    // Select all and Delete empty the field before typing, so the typed text is its whole content.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    // Return commits the text, and the signal list is checked right afterwards.
    QTest::keyClick(edit, Qt::Key_Return);

    if (c.announced) {
        ASSERT_EQ(handed.size(), 1u) << c.typed;
        EXPECT_EQ(handed.front(), c.value) << c.typed;
    } else {
        EXPECT_TRUE(handed.empty()) << c.typed;
    }
    // As no handler calls setData, the field falls back to its earlier value, e.g. 35 after typing
    // 37,5 into the default hours.
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shownAfter)) << c.typed;
}

const CostSettings kDefaults{};
// The order is salary, cycles per day, multiplier, weekly hours, as the texts 70000, 200, 2 and 40
// shown below confirm.
const CostSettings kSet{70000.0, 200.0, 2.0, 40.0};

// Hours take a comma or a dot as the decimal mark. 90 hours, a salary of 200000000, multiplier 0,4
// or 50000 and 5000000 cycles are rejected without a signal. A salary of 65.000 on defaults equals
// the current 65000 and is not announced. Whole-number fields round, so salary or multiplier 1,5
// gives 2. For cycles, at or empty text hands nullopt (automatic), and 1.200 reads the dot as a
// thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFields,
    ::testing::Values(FieldCase{Field::Hours, kDefaults, "37,5", true, 37.5, "35"},
                      FieldCase{Field::Hours, kDefaults, "37.5", true, 37.5, "35"},
                      FieldCase{Field::Hours, kDefaults, "1,5", true, 1.5, "35"},
                      FieldCase{Field::Hours, kSet, "90", false, std::nullopt, "40"},
                      FieldCase{Field::Hours, kSet, "abc", false, std::nullopt, "40"},
                      FieldCase{Field::Hours, kSet, "", false, std::nullopt, "40"},
                      FieldCase{Field::Salary, kDefaults, "65.000", false, std::nullopt,
                                "65000"}, // unchanged: nothing stored
                      FieldCase{Field::Salary, kSet, "65.000", true, 65000.0, "70000"},
                      FieldCase{Field::Salary, kSet, "72,500", true, 72500.0, "70000"},
                      FieldCase{Field::Salary, kSet, "1,5", true, 2.0, "70000"},
                      FieldCase{Field::Salary, kSet, "abc", false, std::nullopt, "70000"},
                      FieldCase{Field::Salary, kSet, "", false, std::nullopt, "70000"},
                      FieldCase{Field::Salary, kSet, "200000000", false, std::nullopt, "70000"},
                      FieldCase{Field::Multiplier, kDefaults, "1,5", true, 2.0, "1"},
                      FieldCase{Field::Multiplier, kSet, "3", true, 3.0, "2"},
                      FieldCase{Field::Multiplier, kSet, "0,4", false, std::nullopt, "2"},
                      FieldCase{Field::Multiplier, kSet, "50000", false, std::nullopt, "2"},
                      FieldCase{Field::Cycles, kDefaults, "abc", false, std::nullopt, "AT"},
                      FieldCase{Field::Cycles, kDefaults, "1.200", true, 1200.0, "AT"},
                      FieldCase{Field::Cycles, kSet, "at", true, std::nullopt, "200"},
                      FieldCase{Field::Cycles, kSet, "", true, std::nullopt, "200"},
                      FieldCase{Field::Cycles, kSet, "5000000", false, std::nullopt, "200"}));

using SettingsLine = test::SessionUiTest;

TEST_F(SettingsLine, ASettingChangedOutsideIsShown) {
    SummaryTable table(services);
    table.setData({}, {}, 3, {});
    // Defaults show AT for automatic cycles and 35 hours; a second setData replaces both texts,
    // with 37.5 written with a dot.
    EXPECT_EQ(table.settingsLine()->cyclesPerDay()->edit()->text(), QStringLiteral("AT"));
    EXPECT_EQ(table.settingsLine()->weeklyHours()->edit()->text(), QStringLiteral("35"));
    table.setData({}, {}, 3, CostSettings{std::nullopt, 150.0, std::nullopt, 37.5});
    EXPECT_EQ(table.settingsLine()->cyclesPerDay()->edit()->text(), QStringLiteral("150"));
    EXPECT_EQ(table.settingsLine()->weeklyHours()->edit()->text(), QStringLiteral("37.5"));
}

// The readers behind the fields, without widgets.
struct ReaderCase {
    const char* typed;
    // Expected result of each reader; nullopt means the text is rejected.
    std::optional<double> salary;
    std::optional<double> multiplier;
    std::optional<double> cycles;
    std::optional<double> hours;
};

class SettingsReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(SettingsReaders, OneParserForEveryField) {
    const ReaderCase& c = GetParam();
    const QString text = QString::fromUtf8(c.typed);
    // The same text goes to all four readers, so one row shows how the fields differ on it.
    EXPECT_EQ(commitAnnualSalary(text), c.salary) << c.typed;
    EXPECT_EQ(commitMultiplier(text), c.multiplier) << c.typed;
    EXPECT_EQ(commitCyclesPerDay(text), c.cycles) << c.typed;
    EXPECT_EQ(commitWeeklyHours(text), c.hours) << c.typed;
}

// Short name for nullopt that keeps the rows below compact.
constexpr auto no = std::nullopt;

// 37,5 becomes 38 in the whole-number fields but stays 37.5 for hours. 65.000 is 65000 for salary
// and cycles, too large for the multiplier, and 65 for hours, which read the dot as a decimal
// mark. Only cycles turn empty text into 0; 80 passes everywhere, while 80,5 exceeds the hours
// limit; negatives and exponents are rejected.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsReaders,
    ::testing::Values(ReaderCase{"37,5", 38.0, 38.0, 38.0, 37.5},
                      ReaderCase{"65.000", 65000.0, no, 65000.0, 65.0}, ReaderCase{"1,5", 2.0, 2.0, 2.0, 1.5},
                      ReaderCase{"abc", no, no, no, no}, ReaderCase{"", no, no, 0.0, no},
                      ReaderCase{"80", 80.0, 80.0, 80.0, 80.0}, ReaderCase{"80,5", 81.0, 81.0, 81.0, no},
                      ReaderCase{"-3", no, no, no, no}, ReaderCase{"1.000.000", 1000000.0, no, 1000000.0, no},
                      ReaderCase{"1e5", no, no, no, no}));

} // namespace
} // namespace taktora
