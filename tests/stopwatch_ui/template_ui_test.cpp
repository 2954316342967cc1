/*
 * Exercises the template section of the recording view set up by RecordingUiTest. The tests cover
 * saving a session's steps as a template, choosing a template by mouse or keyboard to replace the
 * steps, the confirmation asked when times would be lost, write failures, deleting user templates
 * and the picker's column layout. Dialog answers are queued in dialogs::TestAnswers before the
 * action, and its count shows how many questions were actually asked. Results are read back from
 * the database through readSteps and readStepTemplates.
 */
#include "../recording_ui/recording_ui_fixture.h"
#include "app/dialogs.h"
#include "recording/ui/template_section.h"
#include "stopwatch/template_picker_model.h"
#include "stopwatch/ui/template_list_view.h"
#include "stopwatch/ui/template_picker.h"
#include "store/step_templates.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

namespace taktora::test {
namespace {

class TemplateUi : public RecordingUiTest {
protected:
    // Both accessors reach the picker through the view's template section, so they need a view
    // made by makeView first.
    TemplateListView& pickerList() { return *view->templateSection()->picker()->list(); }
    TemplatePickerModel& pickerModel() { return view->templateSection()->picker()->model(); }

    // Clicks the card of the template `name` in the open picker.
    void clickTemplate(const QString& name) {
        TemplateListView& list = pickerList();
        // Scans the list's own model and skips headers, so only template cards can match the name.
        for (int r = 0; r < list.model()->rowCount(); ++r) {
            const QModelIndex i = list.model()->index(r, 0);
            if (!i.data(TemplatePickerModel::IsHeaderRole).toBool() && i.data().toString() == name) {
                list.scrollTo(i);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(i).center());
                settle();
                return;
            }
        }
        // FAIL returns from this helper only; the calling test carries on, already marked failed.
        FAIL() << "no template " << name.toStdString();
    }

    QStringList stepNames() {
        QStringList out;
        for (const StepPtr& s : readSteps(db(), session))
            out.append(s->name);
        return out;
    }
};

TEST_F(TemplateUi, SavingAsTemplateStoresTheStepNamesInOrder) {
    makeView(createSessionWithSteps(3));
    setStepNumber(db(), readSteps(db(), session)[0]->id, 5); // "Step 1" moves to the end
    settle();
    dialogs::TestAnswers answers;
    // The spaces around the name show that it is trimmed before storing.
    answers.answer(QStringLiteral("  Line 4  "));
    QTest::mouseClick(view->saveTemplateButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Template name:"));
    const StepTemplateList saved = readStepTemplates(db());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, QStringLiteral("Line 4"));
    // Steps are stored in step-number order rather than creation order, so "Step 1" comes last.
    EXPECT_EQ(saved[0].steps,
              (QStringList{QStringLiteral("Step 2"), QStringLiteral("Step 3"), QStringLiteral("Step 1")}));
    // The user's group shows at once.
    EXPECT_TRUE(pickerModel().hasUserGroup());
}

TEST_F(TemplateUi, ACancelledOrBlankTemplateNameSavesNothing) {
    makeView(createSessionWithSteps(2));
    dialogs::TestAnswers answers;
    // The first call meets a cancelled dialog (an empty optional) and the second a blank name;
    // neither may store anything.
    answers.answer(std::optional<QString>()).answer(QStringLiteral("   "));
    view->saveAsTemplate();
    view->saveAsTemplate();
    settle();
    EXPECT_EQ(answers.count(), 2);
    EXPECT_TRUE(readStepTemplates(db()).empty());
}

TEST_F(TemplateUi, ChoosingATemplateWithoutTimesReplacesTheStepsAtOnceAndShowsItsHint) {
    makeView(createSessionWithSteps(2));
    ASSERT_TRUE(view->templateSection()->isExpanded());
    dialogs::TestAnswers answers;
    clickTemplate(QStringLiteral("Thread Rolling Machine Changeover"));
    EXPECT_EQ(answers.count(), 0) << "nothing is lost, so nothing is asked";
    const QStringList names = stepNames();
    // Eleven names in place of the two old ones, so the template replaces the steps instead of
    // being appended.
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(names.first(), QStringLiteral("Finish last order"));
    // Applying a template closes the section and its picker and opens the hint box.
    EXPECT_FALSE(view->templateSection()->isExpanded());
    EXPECT_FALSE(view->templateSection()->picker()->isVisible());
    EXPECT_TRUE(view->templateSection()->hintBox()->isVisible());
    EXPECT_TRUE(view->templateSection()->hint().contains(QStringLiteral("SMED")));
    EXPECT_EQ(view->templateSection()->hintCloseButton()->accessibleName(), QStringLiteral("Close tip"));

    QTest::mouseClick(view->templateSection()->hintCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(view->templateSection()->hintBox()->isVisible());

    // A template without a hint leaves the box closed.
    QTest::mouseClick(view->templateSection()->toggle(), Qt::LeftButton);
    clickTemplate(QStringLiteral("Order Picking"));
    EXPECT_EQ(stepNames().size(), 5);
    EXPECT_FALSE(view->templateSection()->hintBox()->isVisible());
}

TEST_F(TemplateUi, ReplacingStepsWithTimesAsksFirstAndCancelKeepsThem) {
    const Id id = createSessionWithSteps(2);
    // A time on the second step means replacing would lose data, so choosing a template has to ask
    // first.
    setMeasurement(db(), readSteps(db(), id)[1]->id, 0, Measurement{0, 900, 900});
    makeView(id);
    dialogs::TestAnswers answers;
    answers.answer(false);
    clickTemplate(QStringLiteral("Order Picking"));
    ASSERT_EQ(answers.count(), 1);
    // The question names how many steps are affected and mentions archived recordings.
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("2 steps")));
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("archived recordings")));
    EXPECT_EQ(stepNames(), (QStringList{QStringLiteral("Step 1"), QStringLiteral("Step 2")}));

    // After a yes, the new steps replace the old ones and start without times: the second step's
    // first measurement is empty.
    answers.answer(true);
    clickTemplate(QStringLiteral("Order Picking"));
    EXPECT_EQ(stepNames().first(), QStringLiteral("Read order"));
    EXPECT_FALSE(readSteps(db(), id)[1]->measurements[0].has_value());
}

TEST_F(TemplateUi, ArchivedTimesAlsoAsk) {
    const Id id = createSessionWithSteps(1);
    // The current times are five empty slots and only one archived list holds a time; that alone
    // is enough to trigger the question.
    setStepTimes(db(), readSteps(db(), id)[0]->id, MeasurementList(5),
                 std::vector<MeasurementList>{MeasurementList{Measurement{0, 500, 500}}});
    makeView(id);
    dialogs::TestAnswers answers;
    clickTemplate(QStringLiteral("Order Picking")); // an empty queue refuses
    EXPECT_EQ(answers.count(), 1);
    // The refused question leaves the single old step in place.
    EXPECT_EQ(stepNames(), QStringList{QStringLiteral("Step 1")});
}

TEST_F(TemplateUi, AFailingWriteKeepsTheOldStepsAndSaysSo) {
    makeView(createSessionWithSteps(3));
    db().failWriteAfter(4); // after the three deletes, the first new step
    clickTemplate(QStringLiteral("Order Picking"));
    db().failWriteAfter(0);
    // All three old steps come back, so the deletes and the partial insert are undone together.
    EXPECT_EQ(stepNames(),
              (QStringList{QStringLiteral("Step 1"), QStringLiteral("Step 2"), QStringLiteral("Step 3")}));
    EXPECT_TRUE(hasErrorToast());
    EXPECT_TRUE(view->templateSection()->isExpanded()) << "the picker stays for another try";
}

TEST_F(TemplateUi, ThePickerWorksByKeyboard) {
    makeView(createSessionWithSteps(1));
    saveStepTemplate(db(), QStringLiteral("Mine"), {QStringLiteral("a"), QStringLiteral("b")});
    settle();
    TemplateListView& list = pickerList();
    TemplatePickerModel& model = pickerModel();
    // Tab goes from "Save as template" to the toggle and on into the picker.
    view->saveTemplateButton()->setFocus();
    // Tab goes from the save button to the section's toggle and then into the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->templateSection()->toggle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &list);
    list.setFocus();
    // The first row is the first group's header: Enter closes it, Space opens it again.
    list.setCurrentIndex(model.index(model.headerRow(TemplateCategory::Production)));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(model.isExpanded(TemplateCategory::Production));
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(model.isExpanded(TemplateCategory::Production));

    // Delete on a user template removes it; on a built-in one nothing happens.
    const int mine = model.headerRow(TemplateCategory::User) + 1;
    const QModelIndex mineIndex = model.index(mine);
    // The accessible description of a user template row carries its delete label.
    EXPECT_EQ(mineIndex.data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Delete template \"Mine\""));
    // Delete on row 1, a built-in template, must not touch the store; only the next Delete removes
    // "Mine".
    list.setCurrentIndex(model.index(1));
    QTest::keyClick(&list, Qt::Key_Delete);
    settle();
    list.setCurrentIndex(model.index(mine));
    QTest::keyClick(&list, Qt::Key_Delete);
    settle();
    EXPECT_TRUE(readStepTemplates(db()).empty());
    EXPECT_FALSE(model.hasUserGroup());

    // Enter on a template applies it.
    list.setCurrentIndex(model.index(model.headerRow(TemplateCategory::General) + 1));
    QTest::keyClick(&list, Qt::Key_Enter);
    settle();
    EXPECT_EQ(stepNames().first(), QStringLiteral("Prepare parts"));
}

TEST_F(TemplateUi, TheHoverDeleteButtonDeletesAUserTemplate) {
    makeView(createSessionWithSteps(1));
    saveStepTemplate(db(), QStringLiteral("Mine"), {QStringLiteral("a")});
    settle();
    TemplateListView& list = pickerList();
    const QModelIndex mine = pickerModel().index(pickerModel().headerRow(TemplateCategory::User) + 1);
    list.scrollTo(mine);
    // deleteRect gives the area of the hover delete button, and it is invalid for rows that cannot
    // be deleted.
    const QRect del = list.deleteRect(mine);
    ASSERT_TRUE(del.isValid());
    EXPECT_FALSE(list.deleteRect(pickerModel().index(1)).isValid()) << "built-in templates have none";
    // The spy shows that a click on the delete area deletes the template without also choosing it.
    QSignalSpy chosen(view->templateSection()->picker(), &TemplatePicker::templateChosen);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, del.center());
    settle();
    EXPECT_TRUE(readStepTemplates(db()).empty());
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(TemplateUi, TwoColumnsOnWideLayoutsOneOnNarrow) {
    // A 1000 px wide view is wide enough for two columns of cards.
    makeView(createSessionWithSteps(1), 1000);
    EXPECT_TRUE(pickerList().twoColumns());
    const QModelIndex first = pickerModel().index(1);
    const QModelIndex second = pickerModel().index(2);
    // On the wide layout rows 1 and 2 share a line; at 420 px the second drops below the first.
    EXPECT_EQ(pickerList().visualRect(first).top(), pickerList().visualRect(second).top());
    view->resize(420, 900);
    settle();
    EXPECT_FALSE(pickerList().twoColumns());
    EXPECT_LT(pickerList().visualRect(first).top(), pickerList().visualRect(second).top());
}

} // namespace
} // namespace taktora::test
