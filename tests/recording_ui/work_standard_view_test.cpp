// The recording view's part of work measurement: "n / n′" on each step row
// and the summary table's rating, allowance and accuracy stored in the session.
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording/ui/summary_settings_line.h"
#include "recording/ui/summary_table.h"
#include "recording/ui/work_standard_model.h"
#include "recording_ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace taktora;
using taktora::test::RecordingUiTest;

namespace {

class WorkStandardView : public RecordingUiTest {
protected:
    // Step 1: 1.0 s and 1.1 s; step 2: one time; step 3: 1.0 s three times.
    Id seed() {
        const Id id = createSessionWithSteps(3);
        const StepList steps = readSteps(db(), id);
        setMeasurement(db(), steps[0]->id, 0, Measurement{0, 1000, 1000});
        setMeasurement(db(), steps[0]->id, 1, Measurement{0, 1100, 1100});
        setMeasurement(db(), steps[1]->id, 0, Measurement{0, 900, 900});
        for (int c = 0; c < 3; ++c)
            setMeasurement(db(), steps[2]->id, c, Measurement{0, 1000, 1000});
        return id;
    }
    QLabel* observations(int row) const {
        return view->stepList()->rows()[std::size_t(row)]->findChild<QLabel*>(
            QStringLiteral("stepObservations"));
    }
    bool green(int row) const { return observations(row)->property("enough").toBool(); }
    Id stepId(int row) { return readSteps(db(), session)[std::size_t(row)]->id; }
};

TEST_F(WorkStandardView, EachStepRowShowsItsCountOfTheRequiredObservations) {
    makeView(seed());
    // Step 1: s = 70.7 ms at a mean of 1050 ms: (1.96 · 70.7 / (0.05 · 1050))² = 6.97.
    struct Row {
        bool shown;
        const char* text;
        bool green;
    };
    const Row expected[] = {{true, "2 / 7", false}, {false, "", false}, {true, "3 / 1", true}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(observations(r)->isVisibleTo(view.get()), expected[r].shown) << r;
        if (expected[r].shown) {
            EXPECT_EQ(observations(r)->text(), QString::fromUtf8(expected[r].text)) << r;
            EXPECT_EQ(green(r), expected[r].green) << r;
        }
    }
    EXPECT_EQ(observations(0)->accessibleDescription(),
              QString::fromUtf8("2 of 7 required observations (±5% accuracy)"));

    // ±10 %: step 1 needs (6.97 / 4 →) 2 and has them.
    auto* choice = view->summaryTable()->findChild<QComboBox*>(QStringLiteral("accuracyChoice"));
    choice->setCurrentIndex(1);
    Q_EMIT choice->activated(1);
    settle();
    EXPECT_EQ(readSession(db(), session)->accuracyPct, 10.0);
    EXPECT_EQ(observations(0)->text(), QStringLiteral("2 / 2"));
    EXPECT_TRUE(green(0));
    EXPECT_EQ(observations(0)->accessibleDescription(),
              QString::fromUtf8("2 of 2 required observations (±10% accuracy)"));

    // An excluded time is no observation.
    setMeasurementExcluded(db(), stepId(2), 0, true);
    settle();
    EXPECT_EQ(observations(2)->text(), QStringLiteral("2 / 1"));
    setMeasurementExcluded(db(), stepId(0), 1, true);
    settle();
    EXPECT_FALSE(observations(0)->isVisibleTo(view.get())) << "one counted time left";
}

TEST_F(WorkStandardView, RatingAndAllowanceAreStoredInTheSession) {
    makeView(seed(), 1000, 2400);
    SummaryTable* summary = view->summaryTable();
    auto* workSwitch = summary->findChild<QCheckBox*>(QStringLiteral("workStandardSwitch"));
    ASSERT_TRUE(workSwitch->isVisibleTo(view.get()));
    workSwitch->setChecked(true);
    settle();

    QTableView* table = summary->findChild<QTableView*>(QStringLiteral("workStandardTable"));
    const QModelIndex rating = table->model()->index(0, WorkStandardModel::RatingColumn);
    table->setFocus();
    table->edit(rating);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("110"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(readSteps(db(), session)[0]->ratingPct, 110.0);
    EXPECT_EQ(table->model()->index(0, WorkStandardModel::RatingColumn).data().toString(),
              QStringLiteral("110 %"));
    // 1.05 s × 1.1
    EXPECT_EQ(table->model()->index(0, WorkStandardModel::NormalColumn).data().toString(),
              QStringLiteral("1.16s"));

    QLineEdit* allowance = summary->findChild<SummarySettingField*>(QStringLiteral("allowanceField"))->edit();
    allowance->setFocus();
    allowance->selectAll();
    QTest::keyClicks(allowance, QStringLiteral("12,5"));
    QTest::keyClick(allowance, Qt::Key_Return);
    settle();
    EXPECT_EQ(readSession(db(), session)->allowancePct, 12.5);
    EXPECT_EQ(allowance->text(), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(summary->workStandard().steps[0].standardMs, 1050 * 1.1 * 1.125);

    // Back to the defaults: stored as absent.
    allowance->setFocus();
    allowance->selectAll();
    QTest::keyClicks(allowance, QStringLiteral("0"));
    QTest::keyClick(allowance, Qt::Key_Return);
    settle();
    EXPECT_FALSE(readSession(db(), session)->allowancePct.has_value());
}

} // namespace
