#include "coaching/coaching_columns.h"
#include "coaching/ui/answer_dialog.h"
#include "coaching/ui/coaching_header.h"
#include "coaching/ui/coaching_table.h"
#include "coaching/ui/coaching_table_model.h"
#include "coaching/ui/column_chooser.h"
#include "coaching/ui/frozen_table_view.h"
#include "coaching/ui/table_actions_delegate.h"
#include "coaching_ui_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace taktora;
using namespace taktora::test;
using coaching::CoachingMode;

namespace {
// The section of the column `id` in the table, -1 when it is not shown.
int sectionOf(const CoachingTableModel& model, const QString& id) {
    for (int s = 1; s < model.actionsColumn(); ++s)
        if (model.columnAt(s)->id == id)
            return s;
    return -1;
}
} // namespace

class CoachingTableTest : public CoachingUiTest {
protected:
    std::unique_ptr<CoachingTable> makeTable(ShellServices& s) {
        auto table = std::make_unique<CoachingTable>(s, *store.db);
        table->setReflections(readAllReflections(*store.db));
        table->setMetrics(coaching::readCoachingDomain(s.preferences()),
                          coaching::readCustomKpiDefs(s.preferences()));
        table->resize(1000, 500);
        table->show();
        settle();
        return table;
    }
};

TEST_F(CoachingTableTest, CellsShowAnswersAsPlainTextWithLevelsAndMetrics) {
    insertRaw(
        Json{{"date", "2026-03-02"},
             {"targetState", "<b>x</b>"},
             {"currentState", "  erste Zeile \nzweite Zeile"},
             {"obstacles", std::string(80, 'o')},
             {"measurability",
              {{"isNumerical", "partial"}, {"dataSource", ""}, {"frequency", "daily"}, {"valueType", ""}}},
             {"kpis", {{"oee", 0}}},
             {"customKpis", Json::array({{{"name", "Menge"}, {"value", 3}, {"unit", "Stk"}}})},
             {"createdAt", 1}});
    addReflection(QStringLiteral("2026-03-01"), QStringLiteral("zweite"));
    coaching::writeCustomKpiDefs(store.prefs, {{QStringLiteral("Menge"), QStringLiteral("Stk")}});
    coaching::writeVisibleColumns(store.prefs, {QStringLiteral("targetState"), QStringLiteral("currentState"),
                                                QStringLiteral("obstacles"), QStringLiteral("measurability"),
                                                QStringLiteral("oee"), QStringLiteral("custom:Menge")});
    auto table = makeTable(services);
    CoachingTableModel& m = *table->model();
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 8);
    auto text = [&](int row, const char* id, int role = Qt::DisplayRole) {
        return m.index(row, sectionOf(m, QString::fromLatin1(id))).data(role).toString();
    };
    EXPECT_EQ(m.index(0, 0).data().toString(), "2026-03-02");
    EXPECT_EQ(text(0, "targetState"), "<b>x</b>") << "shown as it is";
    EXPECT_TRUE(text(0, "targetState", Qt::ToolTipRole).contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_EQ(text(0, "currentState"), "erste Zeile");
    EXPECT_EQ(text(0, "obstacles"), QString(60, QLatin1Char('o')) + "...");
    EXPECT_EQ(text(0, "measurability"), "Partially measurable");
    EXPECT_FALSE(m.index(0, sectionOf(m, QStringLiteral("measurability"))).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(text(0, "oee"), "0 %") << "0 is a value";
    EXPECT_EQ(text(0, "custom:Menge"), "3 Stk");
    EXPECT_EQ(text(1, "obstacles"), "--");
    EXPECT_EQ(text(1, "measurability"), "--");
    EXPECT_EQ(
        m.headerData(sectionOf(m, QStringLiteral("obstacles")), Qt::Horizontal, Qt::DisplayRole).toString(),
        "Obst.");
    EXPECT_EQ(
        m.headerData(sectionOf(m, QStringLiteral("obstacles")), Qt::Horizontal, Qt::ToolTipRole).toString(),
        "Obstacles");
    EXPECT_TRUE(table->view()->frozenView()->isVisible()) << "the date stays in place";
    EXPECT_TRUE(table->view()->frozenView()->isColumnHidden(1));
    EXPECT_FALSE(table->view()->frozenView()->isColumnHidden(0));

    AnswerDialog* dialog = table->openAnswer(0, sectionOf(m, QStringLiteral("targetState")));
    ASSERT_TRUE(dialog);
    settle();
    EXPECT_EQ(dialog->titleLabel()->text(), "Target Condition");
    EXPECT_EQ(dialog->bodyLabel()->text(), "<b>x</b>");
    EXPECT_EQ(dialog->bodyLabel()->textFormat(), Qt::PlainText);
    dialog->reject();
}

TEST_F(CoachingTableTest, ColumnChoiceIsRememberedAndHidingAllLeavesDateAndActions) {
    addReflection(QStringLiteral("2026-03-01"), QStringLiteral("Ziel"));
    {
        auto table = makeTable(services);
        EXPECT_EQ(table->model()->columnCount(), 8) << "date, the default six, actions";
        table->openColumnChooser();
        settle();
        ColumnChooser* chooser = table->columnChooser();
        ASSERT_EQ(chooser->boxes().size(), 12u);
        EXPECT_EQ(chooser->box(QStringLiteral("oee"))->text(), "OEE");
        for (QCheckBox* box : chooser->boxes())
            if (box->isChecked())
                box->click();
        EXPECT_EQ(table->model()->columnCount(), 2);
        EXPECT_EQ(table->model()->actionsColumn(), 1);
        chooser->box(QStringLiteral("kundentaktSec"))->click();
        chooser->box(QStringLiteral("kundentaktSec"))->click();
        chooser->hide();
    }
    // A new run reads the stored choice.
    store.prefs.sync();
    Preferences again(store.dir.filePath(QStringLiteral("prefs.ini")));
    ShellServices restarted{again, toaster, router, cursor, {}};
    auto table = makeTable(restarted);
    EXPECT_EQ(table->model()->columnCount(), 2);
    EXPECT_TRUE(table->visibleColumnIds().isEmpty());
}

TEST_F(CoachingTableTest, ARemovedCustomDefinitionIsNeitherOfferedNorShown) {
    Reflection r;
    r.date = QStringLiteral("2026-03-01");
    r.targetState = QStringLiteral("x");
    r.customKpis = std::vector<CustomKpiValue>{{QStringLiteral("Menge"), 3, QStringLiteral("Stk")}};
    const Id id = saveReflection(*store.db, r);
    coaching::writeVisibleColumns(store.prefs, {QStringLiteral("custom:Menge")});
    coaching::writeCustomKpiDefs(store.prefs, {{QStringLiteral("Menge"), QStringLiteral("Stk")},
                                               {QStringLiteral("<i>A&B</i>"), QStringLiteral("-")}});
    auto table = makeTable(services);
    EXPECT_EQ(table->model()->columnCount(), 3);
    table->openColumnChooser();
    settle();
    QCheckBox* odd = table->columnChooser()->box(QStringLiteral("custom:<i>A&B</i>"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->text(), "<i>A&&B</i>") << "a metric's name is text: no markup, no shortcut";
    EXPECT_EQ(odd->accessibleName(), "<i>A&B</i>");
    table->columnChooser()->hide();
    table->setMetrics(coaching::CoachingDomain::Production, {});
    EXPECT_EQ(table->model()->columnCount(), 2);
    table->openColumnChooser();
    settle();
    EXPECT_FALSE(table->columnChooser()->box(QStringLiteral("custom:Menge")));
    table->columnChooser()->hide();
    EXPECT_TRUE(readReflection(*store.db, id)->customKpis) << "the entry keeps its value";
}

TEST_F(CoachingTableTest, AnswerDialogSavesOneAnswerAndKeepsTheTextWhenSavingFails) {
    const Id id = addReflection(QStringLiteral("2026-03-01"), QStringLiteral("Ziel alt"));
    auto table = makeTable(services);
    QPointer<AnswerDialog> dialog = table->openAnswer(0, 1);
    ASSERT_TRUE(dialog);
    settle();
    EXPECT_EQ(dialog->bodyLabel()->text(), "Ziel alt");
    click(dialog->editButton());
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "an unchanged answer cannot be saved";
    dialog->editor()->setPlainText(QStringLiteral("Ziel neu"));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());

    store.db->failWriteAfter(1);
    click(dialog->saveButton());
    ASSERT_TRUE(dialog) << "a failed save keeps the dialog";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEditing());
    EXPECT_EQ(dialog->editor()->toPlainText(), "Ziel neu");
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    EXPECT_EQ(dialog->saveButton()->text(), "Save");
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.toasts()[0].kind, ToastKind::Error);
    EXPECT_EQ(readReflection(*store.db, id)->targetState, "Ziel alt");

    store.db->failWriteAfter(0);
    click(dialog->saveButton());
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_EQ(readReflection(*store.db, id)->targetState, "Ziel neu");
}

TEST_F(CoachingTableTest, AnswerDialogCancelRestoresAndAnEmptyAnswerSaysSo) {
    Reflection r;
    r.date = QStringLiteral("2026-03-01");
    r.targetState = QStringLiteral("Ziel");
    saveReflection(*store.db, r);
    auto table = makeTable(services);
    AnswerDialog* dialog = table->openAnswer(0, 2);
    ASSERT_TRUE(dialog);
    settle();
    EXPECT_EQ(dialog->bodyLabel()->text(), "No input");
    click(dialog->editButton());
    dialog->editor()->setPlainText(QString(2100, QLatin1Char('z')));
    EXPECT_EQ(dialog->editor()->toPlainText().size(), 2000);
    click(dialog->cancelButton());
    EXPECT_FALSE(dialog->isEditing());
    EXPECT_EQ(dialog->bodyLabel()->text(), "No input");
    dialog->reject();
}

TEST_F(CoachingTableTest, ActionsEditAndDeleteThroughThePage) {
    addReflection(QStringLiteral("2026-03-01"), QStringLiteral("älter"));
    const Id newer = addReflection(QStringLiteral("2026-03-02"), QStringLiteral("neuer"));
    auto page = makePage();
    click(page->header()->modeButton(CoachingMode::Table));
    CoachingTable* table = page->coachingTable();
    ASSERT_TRUE(table->isVisible());
    FrozenTableView* view = table->view();
    const int actions = table->model()->actionsColumn();
    const QRect cell = view->visualRect(table->model()->index(0, actions));

    dialogs::TestAnswers answers;
    answers.answer(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, TableActionsDelegate::deleteRect(cell).center());
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_FALSE(readReflection(*store.db, newer));
    ASSERT_EQ(table->model()->rowCount(), 1);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, TableActionsDelegate::editRect(cell).center());
    settle();
    EXPECT_EQ(page->controller().mode(), CoachingMode::Single);
    EXPECT_EQ(page->controller().form().answer(Question::TargetState), "älter");
    EXPECT_EQ(page->property("coachingCard").toInt(), 1);
}
