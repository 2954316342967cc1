// The summary table's work-measurement part: the standard-time block behind
// its switch, the rating, allowance and accuracy inputs, the line naming the
// step that needs the most further cycles, and excluded and outlying times.
#include "app/theme.h"
#include "recording/ui/summary_settings_line.h"
#include "recording/ui/summary_table.h"
#include "recording/ui/work_standard_model.h"
#include "recording_ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace taktora;
using taktora::test::rec;
using taktora::test::RecordingUiTest;
using taktora::test::step;

namespace {

// Step A: 10 s and 12 s at a rating of 120 %. Step B: 5 s twice and an
// excluded 8 s, at the default rating. Allowance 10 %.
std::vector<Step> fixture() {
    // Step A's times are 10000 and 12000 ms at a rating of 120, step B's are 5000, 5000 and an
    // excluded 8000 ms. The ids are set so rating signals can be matched to step A (id 11).
    Step a = step(rec({10000, 12000}), {}, "Schrauben anziehen");
    a.id = 11;
    a.ratingPct = 120;
    Step b = step(rec({5000, 5000, 8000}), {}, "Prüfen");
    b.id = 12;
    b.measurements[2]->excluded = true;
    return {a, b};
}

class WorkStandardTable : public RecordingUiTest {
protected:
    // The table is shown at 900 × 1400 so isVisibleTo and the views' layout behave as on screen.
    void SetUp() override {
        RecordingUiTest::SetUp();
        table = std::make_unique<SummaryTable>(services);
        table->resize(900, 1400);
        table->show();
    }
    void TearDown() override {
        table.reset();
        RecordingUiTest::TearDown();
    }
    // Enables the work-measurement part, sets the allowance to 10 % with the default accuracy, and
    // hands over the fixture. The switch is set last, so the block can show figures from data
    // given while it was off.
    void showFixture(bool switchedOn = true) {
        table->setWorkMeasurementAvailable(true);
        table->setWorkSettings(10.0, std::nullopt);
        const auto steps = fixture();
        table->setData(steps, steps, 3, {});
        workSwitch()->setChecked(switchedOn);
        settle();
    }
    QCheckBox* workSwitch() const {
        return table->findChild<QCheckBox*>(QStringLiteral("workStandardSwitch"));
    }
    QWidget* block() const { return table->findChild<QWidget*>(QStringLiteral("workStandardBlock")); }
    QTableView* workTable() const {
        return table->findChild<QTableView*>(QStringLiteral("workStandardTable"));
    }
    QLabel* observations() const { return table->findChild<QLabel*>(QStringLiteral("observationsLine")); }
    QString work(int row, int column) const {
        return workTable()->model()->index(row, column).data().toString();
    }
    QModelIndex summaryCell(int row, int column) const { return table->table()->model()->index(row, column); }

    std::unique_ptr<SummaryTable> table;
};

// Step A: mean 11000 × 120 / 100 = 13200 normal and × 1.1 = 14520 standard. Step B counts only
// 5000 and 5000, so its mean, normal and standard times are 5000, 5000 and 5500. The CYCLE row
// adds the steps up: 16000, 18200 and 20020.
TEST_F(WorkStandardTable, StandardTimesPerStepAndPerCycle) {
    showFixture();
    ASSERT_TRUE(block()->isVisibleTo(table.get()));
    using M = WorkStandardModel;
    // Normal time = mean × rating / 100; standard time = normal × 1.1.
    const std::vector<std::vector<QString>> expected = {
        {"Schrauben anziehen", "120 %", "11.00s", "13.20s", "14.52s"},
        {"Prüfen", "100 %", "5.00s", "5.00s", "5.50s"},
        {"CYCLE", "", "16.00s", "18.20s", "20.02s"},
    };
    ASSERT_EQ(workTable()->model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = M::NameColumn; c < M::ColumnCount; ++c)
            EXPECT_EQ(work(r, c), expected[std::size_t(r)][std::size_t(c)]) << r << "/" << c;
    const auto* units = table->findChild<QLabel*>(QStringLiteral("workStandardUnits"));
    EXPECT_EQ(units->text(), QStringLiteral("Output at standard time: 179.8 units per hour"))
        << "3600 s / 20.02 s";
    // Step B's excluded 8 s is counted as excluded rather than left out without a trace.
    EXPECT_EQ(table->workStandard().steps[1].excludedCount, 1);
}

TEST_F(WorkStandardTable, TheSwitchShowsTheBlockAndIsRemembered) {
    showFixture(false);
    EXPECT_TRUE(workSwitch()->isVisibleTo(table.get()));
    EXPECT_FALSE(block()->isVisibleTo(table.get()));
    EXPECT_EQ(workSwitch()->accessibleName(), QStringLiteral("Show standard times"));
    // The click lands near the left edge, on the box itself, at half the widget's height.
    QTest::mouseClick(workSwitch(), Qt::LeftButton, {}, QPoint(8, workSwitch()->height() / 2));
    EXPECT_TRUE(block()->isVisibleTo(table.get()));
    EXPECT_TRUE(services.preferences().workStandardShown());
    EXPECT_EQ(work(2, WorkStandardModel::StandardColumn), QStringLiteral("20.02s"))
        << "figures of the data handed while it was off";

    // A new table built from the same services reads the stored preference and starts with the
    // switch checked.
    SummaryTable again(services);
    again.setWorkMeasurementAvailable(true);
    EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("workStandardSwitch"))->isChecked());
}

// Without setWorkMeasurementAvailable(true), none of the work-measurement parts show, even with
// the preference set to shown.
TEST_F(WorkStandardTable, HostsWithoutSessionShowNoneOfIt) {
    // The stopwatch page and the calculator keep no session settings.
    services.preferences().setWorkStandardShown(true);
    SummaryTable plain(services);
    const auto steps = fixture();
    plain.setData(steps, steps, 3, {});
    EXPECT_FALSE(plain.findChild<QCheckBox*>(QStringLiteral("workStandardSwitch"))->isVisibleTo(&plain));
    EXPECT_FALSE(plain.findChild<QWidget*>(QStringLiteral("workStandardBlock"))->isVisibleTo(&plain));
    EXPECT_FALSE(plain.findChild<QLabel*>(QStringLiteral("observationsLine"))->isVisibleTo(&plain));
    EXPECT_FALSE(plain.findChild<QWidget*>(QStringLiteral("allowanceField"))->isVisibleTo(&plain));
    EXPECT_FALSE(plain.findChild<QWidget*>(QStringLiteral("accuracyField"))->isVisibleTo(&plain));
}

// typed is the text entered, announced says whether the change signal must fire, and value is the
// payload it must carry.
struct TypedCase {
    const char* typed;
    bool announced;
    std::optional<double> value; // nullopt: back to the default
};

class RatingInput : public WorkStandardTable, public ::testing::WithParamInterface<TypedCase> {};

// Accepted ratings run from 50 to 200, with a comma or a trailing "%" allowed. Typing the stored
// 120 again announces nothing, and 100 is announced as nullopt, the default B shows as "100 %".
TEST_P(RatingInput, ReadsTheTypedRatingOrKeepsTheStoredOne) {
    const TypedCase& c = GetParam();
    showFixture();
    std::vector<std::pair<Id, std::optional<double>>> handed;
    QObject::connect(table.get(), &SummaryTable::ratingChanged,
                     [&](Id id, std::optional<double> v) { handed.emplace_back(id, v); });

    const QModelIndex rating = workTable()->model()->index(0, WorkStandardModel::RatingColumn);
    workTable()->setFocus();
    workTable()->edit(rating);
    // The delegate's editor is a line edit created as a child of the view's viewport.
    auto* editor = workTable()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("120"));
    // Selecting all and deleting empties the editor, so the typed text replaces the old value
    // rather than being added to it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QString::fromUtf8(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();

    if (c.announced) {
        ASSERT_EQ(handed.size(), 1u) << c.typed;
        EXPECT_EQ(handed.front().first, 11);
        EXPECT_EQ(handed.front().second, c.value) << c.typed;
    } else {
        EXPECT_TRUE(handed.empty()) << c.typed;
    }
    // The cell keeps the stored rating whatever was typed; only new data from the host changes it.
    EXPECT_EQ(rating.data().toString(), QStringLiteral("120 %"))
        << "the stored rating until the host answers";
}

INSTANTIATE_TEST_SUITE_P(Table, RatingInput,
                         ::testing::Values(TypedCase{"49", false, {}}, TypedCase{"201", false, {}},
                                           TypedCase{"abc", false, {}}, TypedCase{"-1", false, {}},
                                           TypedCase{"", false, {}}, TypedCase{"120", false, {}},
                                           TypedCase{"110", true, 110.0}, TypedCase{"112,5", true, 112.5},
                                           TypedCase{"50 %", true, 50.0}, TypedCase{"200", true, 200.0},
                                           TypedCase{"100", true, std::nullopt}));

class AllowanceInput : public WorkStandardTable, public ::testing::WithParamInterface<TypedCase> {};

// Accepted allowances run from 0 to 100, with a comma or "%" allowed, and 0 is announced as
// nullopt. In every case the field shows the stored 10 again, because only new settings from the
// host change it.
TEST_P(AllowanceInput, ReadsTheTypedAllowanceOrShowsTheStoredOneAgain) {
    const TypedCase& c = GetParam();
    showFixture();
    std::vector<std::optional<double>> handed;
    QObject::connect(table.get(), &SummaryTable::allowanceChanged,
                     [&](std::optional<double> v) { handed.push_back(v); });

    auto* field = table->findChild<SummarySettingField*>(QStringLiteral("allowanceField"));
    ASSERT_TRUE(field->isVisibleTo(table.get()));
    QLineEdit* edit = field->edit();
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);

    if (c.announced) {
        ASSERT_EQ(handed.size(), 1u) << c.typed;
        EXPECT_EQ(handed.front(), c.value) << c.typed;
    } else {
        EXPECT_TRUE(handed.empty()) << c.typed;
    }
    EXPECT_EQ(edit->text(), QStringLiteral("10")) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Table, AllowanceInput,
                         ::testing::Values(TypedCase{"-1", false, {}}, TypedCase{"101", false, {}},
                                           TypedCase{"abc", false, {}}, TypedCase{"", false, {}},
                                           TypedCase{"12,5", true, 12.5}, TypedCase{"15 %", true, 15.0},
                                           TypedCase{"100", true, 100.0},
                                           TypedCase{"0", true, std::nullopt}));

TEST_F(WorkStandardTable, AccuracyChoiceChangesTheRequiredObservations) {
    showFixture();
    std::vector<std::optional<double>> handed;
    QObject::connect(table.get(), &SummaryTable::accuracyChanged,
                     [&](std::optional<double> v) { handed.push_back(v); });
    auto* choice = table->findChild<QComboBox*>(QStringLiteral("accuracyChoice"));
    // Only two accuracies are offered, ±5 % (the default) and ±10 %.
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->currentText(), QStringLiteral("±5%"));
    EXPECT_EQ(choice->itemText(1), QStringLiteral("±10%"));
    EXPECT_EQ(choice->accessibleName(), QStringLiteral("Accuracy"));
    choice->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which only a user's choice raises, so the test
    // emits it by hand.
    Q_EMIT choice->activated(1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front(), 10.0);

    // Step A (10 s, 12 s) needs 26 times at ±5 % and 7 at ±10 %.
    EXPECT_EQ(observations()->text(),
              QString::fromUtf8("For ±5% accuracy, “Schrauben anziehen” still needs 24 more "
                                "cycles (2 of 26 required observations)."));
    // The line keeps the ±5 % figures until the host hands the new accuracy back through
    // setWorkSettings. Step A has 2 times, so it needs 26 − 2 = 24 more at ±5 % and 7 − 2 = 5 more
    // at ±10 %.
    table->setWorkSettings(10.0, 10.0);
    EXPECT_EQ(observations()->text(),
              QString::fromUtf8("For ±10% accuracy, “Schrauben anziehen” still needs 5 more "
                                "cycles (2 of 7 required observations)."));
    // Setting the accuracy from the host keeps the combo box on the matching entry.
    EXPECT_EQ(choice->currentIndex(), 1);
}

// A's two equal times meet the requirement, and B's single time is not judged. When no step has
// two times the line is hidden.
TEST_F(WorkStandardTable, ObservationsLineSaysWhenEveryStepHasEnough) {
    table->setWorkMeasurementAvailable(true);
    std::vector<Step> steps = {step(rec({5000, 5000}), {}, "A"), step(rec({3000}), {}, "B")};
    table->setData(steps, steps, 3, {});
    EXPECT_TRUE(observations()->isVisibleTo(table.get()));
    EXPECT_EQ(observations()->text(),
              QString::fromUtf8("Every step has the required number of observations for ±5% accuracy."));
    // No step with two times: nothing to say yet.
    steps = {step(rec({5000}), {}, "A")};
    table->setData(steps, steps, 3, {});
    EXPECT_FALSE(observations()->isVisibleTo(table.get()));
}

TEST_F(WorkStandardTable, ExcludedTimesAreStruckThroughAndSaidSo) {
    showFixture();
    // Row 1 is step B: 5 s, 5 s, excluded 8 s.
    const QModelIndex excluded = summaryCell(1, 3);
    EXPECT_EQ(excluded.data().toString(), QStringLiteral("8.00s")) << "still shown";
    const QFont font = excluded.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(excluded.data(Qt::ForegroundRole).value<QColor>(), theme::colors().textMuted);
    EXPECT_EQ(excluded.data(Qt::AccessibleTextRole).toString(), QStringLiteral("8.00s (excluded)"));

    const QModelIndex counted = summaryCell(1, 1);
    EXPECT_FALSE(counted.data(Qt::FontRole).value<QFont>().strikeOut());
    // The bold minimum is picked from the counted 5000 ms times only.
    EXPECT_TRUE(counted.data(Qt::FontRole).value<QFont>().bold()) << "the minimum of the counted times";
    EXPECT_EQ(counted.data(Qt::AccessibleTextRole).toString(), QStringLiteral("5.00s"));
    EXPECT_EQ(summaryCell(1, 6).data().toString(), QStringLiteral("5.00s"))
        << "max without the excluded time";
}

TEST_F(WorkStandardTable, OutlierCandidatesCarryAMarkAndATip) {
    // Five cycles, four near 1000 ms and one at 5000, so only the last is marked as an outlier.
    const std::vector<Step> steps = {step(rec({1000, 1010, 990, 1005, 5000}), {}, "A")};
    table->setData(steps, steps, 5, {});
    // Cycle 4's column: column 0 is the name, so it is 1 + 4, moved left by the number of cycles
    // hidden before the first visible one.
    const int column = 1 + 4 - table->firstVisibleCycle();
    const QModelIndex outlier = summaryCell(0, column);
    EXPECT_EQ(outlier.data().toString(), QString::fromUtf8("⚠ 5.00s"));
    EXPECT_EQ(outlier.data(Qt::ToolTipRole).toString(),
              QString::fromUtf8(
                  "Possible outlier – more than 3 standard deviations from the mean of the other times"));
    EXPECT_EQ(outlier.data(Qt::AccessibleTextRole).toString(), QStringLiteral("5.00s (possible outlier)"));
    EXPECT_EQ(outlier.data(Qt::ForegroundRole).value<QColor>(), theme::colors().warning);
    // Two columns to the left is cycle 2, 990 ms, shown plainly without a mark.
    EXPECT_EQ(summaryCell(0, column - 2).data().toString(), QStringLiteral("0.99s"))
        << "only the one far off";
}

} // namespace
