/*
 * Tests the workflow section as a whole: the empty list with its template gallery, the list view,
 * the create form, editing, deleting and exporting the open workflow, and naming of every control
 * in English and German. Each test opens the section through the fixture and then clicks real
 * widgets or calls the section state and document directly. It then checks which page is shown,
 * the stored workflows and blocks, and the toasts. Confirmations and file dialogs are answered by
 * dialogs::TestAnswers in the order the answers were queued.
 */
#include "store/clock.h"
#include "workflow/ui/template_card.h"
#include "workflow/ui/timeline_view.h"
#include "workflow/ui/workflow_form.h"
#include "workflow/ui/workflow_list_page.h"
#include "workflow/workflow_document.h"
#include "workflow/workflow_list_model.h"
#include "workflow/workflow_section_state.h"
#include "workflow_ui_fixture.h"

#include <QFile>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace taktora {
namespace {

using namespace workflow;
using test::WorkflowUiTest;

// The empty panel hides once the gallery opens. Clicking the first template card creates an
// eight-block workflow, opens it with seven arrows and shows the timeline with its lead time and
// value-add ratio.
TEST_F(WorkflowUiTest, EmptySectionOffersTemplatesAndOpensTheOneChosen) {
    openSection();
    WorkflowListPage* list = section->listPage();
    auto* emptyPanel = child<QWidget>(list, QStringLiteral("workflowPanel"));
    ASSERT_NE(emptyPanel, nullptr);
    EXPECT_TRUE(emptyPanel->isVisible());
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("emptyTemplatesButton")), Qt::LeftButton);
    EXPECT_FALSE(emptyPanel->isVisible());
    ASSERT_EQ(list->templateCards().size(), 3u);
    EXPECT_EQ(list->templateCards()[0]->accessibleName(), QStringLiteral("Production Assembly Line"));
    EXPECT_TRUE(list->templateCards()[0]->accessibleDescription().endsWith(QStringLiteral("8 Blocks")));

    QTest::mouseClick(list->templateCards()[0], Qt::LeftButton);
    settle();
    ASSERT_NE(section->workflowPage(), nullptr);
    EXPECT_EQ(page().document().blocks().size(), 8u);
    EXPECT_NE(page().canvas()->card(page().document().blocks()[0].id), nullptr);
    EXPECT_EQ(page().canvas()->arrows().size(), 7u);
    EXPECT_TRUE(page().timeline()->isVisible());
    EXPECT_TRUE(page().timeline()->accessibleDescription().contains(QStringLiteral("Lead time: 6h 28min")));
    EXPECT_TRUE(page().timeline()->accessibleDescription().contains(QStringLiteral("Value-add ratio: 0.8%")));

    // Back on the list, a workflow created elsewhere does not open by itself.
    QTest::mouseClick(test::named(&page(), QStringLiteral("Back to all value streams")), Qt::LeftButton);
    settle();
    EXPECT_EQ(section->workflowPage(), nullptr);
    // The fixed wall clock is set only while "Imported" is created and is reset to nullptr right
    // after. The list then shows "Imported" at row 0 and the template's workflow at row 1.
    setWallClockForTesting([] { return std::int64_t(4'000'000'000'000); });
    createWorkflow(db, {QStringLiteral("Imported"), {}});
    setWallClockForTesting(nullptr);
    settle();
    EXPECT_EQ(section->workflowPage(), nullptr);
    QListView* view = list->listView();
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("Imported"));
    // Clicking the centre of row 1 opens the template's workflow.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    settle();
    ASSERT_NE(section->workflowPage(), nullptr);
    EXPECT_EQ(page().document().workflow()->name, QStringLiteral("Production Assembly Line"));
}

// A workflow that exists before the section first shows opens by itself. After going back to the
// list, hiding and showing the section opens the newest one again.
TEST_F(WorkflowUiTest, TheNewestWorkflowOpensWhenTheSectionShowsAgain) {
    productionTemplate();
    openSection();
    ASSERT_NE(section->workflowPage(), nullptr) << "found on showing: opened";
    section->state().backToList();
    settle();
    section->hide();
    section->show();
    settle();
    EXPECT_NE(section->workflowPage(), nullptr);
}

// Submit stays disabled while the name is empty. A name of only spaces, sent with Return, shows
// "Name is required." and sets the field's invalid property.
TEST_F(WorkflowUiTest, CreateFormRefusesABlankNameAndOpensTheNewWorkflow) {
    openSection();
    QTest::mouseClick(child<QPushButton>(section->listPage(), QStringLiteral("createWorkflowButton")),
                      Qt::LeftButton);
    WorkflowForm* form = section->listPage()->createForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Create new value stream"));
    EXPECT_FALSE(form->submitButton()->isEnabled());
    QTest::keyClicks(form->nameEdit(), QStringLiteral("   "));
    QTest::keyClick(form->nameEdit(), Qt::Key_Return);
    EXPECT_TRUE(form->errorLabel()->isVisibleTo(form));
    EXPECT_EQ(form->errorLabel()->text(), QStringLiteral("Name is required."));
    EXPECT_TRUE(form->nameEdit()->property("invalid").toBool());
    QTest::keyClicks(form->nameEdit(), QStringLiteral("Paint shop"));
    EXPECT_FALSE(form->errorLabel()->isVisibleTo(form)) << "typing clears the message";
    // The 600 characters set here are cut to 500 by the description field.
    form->descriptionEdit()->setPlainText(QString(600, QLatin1Char('d')));
    EXPECT_EQ(form->descriptionEdit()->toPlainText().size(), 500);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(section->workflowPage(), nullptr);
    EXPECT_EQ(page().document().workflow()->name, QStringLiteral("Paint shop"));
    // A new workflow has no blocks, so both the canvas and the timeline stay hidden.
    EXPECT_FALSE(page().canvas()->isVisible()) << "no block yet";
    EXPECT_FALSE(page().timeline()->isVisible());
}

// Edit opens a form with the current name and a Save button, and saving writes the new name and
// closes the form.
TEST_F(WorkflowUiTest, EditingAndDeletingTheOpenWorkflow) {
    const Id id = productionTemplate();
    openSection();
    QAbstractButton* edit = test::named(&page(), QStringLiteral("Edit value stream"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    WorkflowForm* form = page().workflowForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nameEdit()->text(), QStringLiteral("Production Assembly Line"));
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Save"));
    form->nameEdit()->setText(QStringLiteral("Line 2"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(page().workflowForm(), nullptr);
    EXPECT_EQ(readWorkflow(db, id)->name, QStringLiteral("Line 2"));

    dialogs::TestAnswers answers;
    // The first askDeleteWorkflow gets no and leaves the workflow; the second gets yes and removes
    // the workflow, its blocks and the open page.
    answers.answer(false).answer(true);
    page().askDeleteWorkflow();
    EXPECT_TRUE(readWorkflow(db, id));
    page().askDeleteWorkflow();
    settle();
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("Line 2"));
    EXPECT_EQ(answers.asked()[0].text,
              QStringLiteral("Really delete this value stream? All blocks will also be removed."));
    EXPECT_FALSE(readWorkflow(db, id));
    EXPECT_TRUE(readBlocks(db, id).empty());
    EXPECT_EQ(section->workflowPage(), nullptr);
    // A workflow created after the deletion does not open by itself; the section stays on the
    // list.
    productionTemplate();
    settle();
    EXPECT_EQ(section->workflowPage(), nullptr) << "the list does not open another one by itself";
}

TEST_F(WorkflowUiTest, ExportWritesTheMapAsPngAndSvg) {
    productionTemplate();
    openSection();
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("map.png"));
    const QString svg = dir.filePath(QStringLiteral("map.svg"));
    dialogs::TestAnswers answers;
    // exportMap(false) takes the first answer and writes a PNG, and exportMap(true) takes the
    // second and writes an SVG.
    answers.answer(std::optional<QString>(png)).answer(std::optional<QString>(svg));
    page().exportMap(false);
    page().exportMap(true);
    ASSERT_EQ(answers.count(), 2);
    EXPECT_TRUE(answers.asked()[0].text.endsWith(QStringLiteral("Production Assembly Line.png")));
    EXPECT_EQ(answers.asked()[1].filter, QStringLiteral("SVG graphic (*.svg)"));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The PNG has twice the canvas size in each dimension, and the SVG contains block text such as
    // "Goods Receipt".
    EXPECT_EQ(image.size(), (page().canvas()->canvasSize() * 2).toSize());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("Goods Receipt"));
    EXPECT_EQ(toaster.toasts().back().kind, ToastKind::Success);
    // The buttons are back after the drawing.
    EXPECT_TRUE(page().canvas()->arrows().front()->insertButton()->isVisible());
}

// For each language, the editor with both forms open, the list with the gallery and the create
// form must each have no unnamed or untranslated control. The canvas description must also name
// the Tab key in that language's word.
TEST_F(WorkflowUiTest, EveryControlIsNamedInBothLanguages) {
    const Id id = productionTemplate();
    FlowBlock linked = readBlocks(db, id)[4];
    linked.linkedSessionId = timedSession();
    updateBlock(db, linked.id, linked);
    for (const char* lang : {"en", "de"}) {
        // The language is switched before openSection so the whole section is built with the new
        // catalog.
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        openSection();
        page().document().openEditForm(linked.id);
        page().document().setWorkflowFormOpen(true);
        settle();
        EXPECT_EQ(test::unnamedOrUntranslated(*section), QStringList()) << lang << " editor";
        EXPECT_FALSE(page().canvas()->accessibleName().isEmpty());
        EXPECT_TRUE(page().canvas()->accessibleDescription().contains(
            lang == std::string("en") ? "Tab" : "Tabulator"));
        section->state().backToList();
        section->state().toggleGallery();
        settle();
        EXPECT_EQ(test::unnamedOrUntranslated(*section), QStringList()) << lang << " list";
        section->state().toggleCreateForm();
        settle();
        EXPECT_EQ(test::unnamedOrUntranslated(*section), QStringList()) << lang << " create form";
    }
}

} // namespace
} // namespace taktora
