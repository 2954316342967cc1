/*
 * Drives the block form through its widgets, found by object name on the workflow page that
 * WorkflowUiTest provides. It covers number fields checked against step and range, the type
 * buttons and the custom type name, waste chips, session linking with its measured time, and what
 * a submit writes to the store. Changes are made by setting texts and clicking, and settle() runs
 * before each store read, so live queries deliver their new results first.
 */
#include "workflow/ui/block_form.h"
#include "workflow/workflow_document.h"
#include "workflow_ui_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace taktora {
namespace {

using namespace workflow;

class BlockFormTest : public test::WorkflowUiTest {
protected:
    // Creates an empty workflow, opens the section and clicks the add button, so the form opens in
    // its append mode.
    BlockForm& addForm() {
        workflowId = createWorkflow(db, {QStringLiteral("Flow"), {}});
        openSection();
        QTest::mouseClick(page().addBlockButton(), Qt::LeftButton);
        EXPECT_NE(page().blockForm(), nullptr);
        return *page().blockForm();
    }
    QLineEdit* field(BlockForm& form, BlockNumber number) { return form.numberEdit(number); }
    QPushButton* submit(BlockForm& form) { return child<QPushButton>(&form, QStringLiteral("blockSubmit")); }
    void chooseSession(BlockForm& form, Id session) {
        auto* combo = child<QComboBox>(&form, QStringLiteral("blockSession"));
        // Each combo item keeps its session id as a qint64 under Qt::UserRole + 1.
        const int row = combo->findData(QVariant::fromValue<qint64>(session), Qt::UserRole + 1);
        ASSERT_GE(row, 0);
        combo->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
        // signal is emitted by hand to act like one.
        Q_EMIT combo->activated(row);
    }
    Id workflowId = 0;
};

TEST_F(BlockFormTest, FiguresOffTheirStepOrRangeAreMarkedAndKeepTheFormFromSubmitting) {
    BlockForm& form = addForm();
    EXPECT_EQ(submit(form)->text(), QStringLiteral("Add block"));
    // Submit stays disabled until the name field has text.
    EXPECT_FALSE(submit(form)->isEnabled()) << "no name yet";
    child<QLineEdit>(&form, QStringLiteral("blockName"))->setText(QStringLiteral("Press"));
    EXPECT_TRUE(submit(form)->isEnabled());

    struct Case {
        BlockNumber field;
        const char* text;
        bool invalid;
    };
    // The pairs pin the rules: cycle time moves in steps of 0.1, availability runs from 0 to 100,
    // operators are whole numbers, and cost moves in 0.01 steps with nothing below 0. Each field
    // keeps its last text, so after the loop cost holds -1.
    const Case cases[] = {
        {BlockNumber::CycleTime, "0.35", true},     {BlockNumber::CycleTime, "0.3", false},
        {BlockNumber::Availability, "100.1", true}, {BlockNumber::Availability, "99.9", false},
        {BlockNumber::Operators, "1.5", true},      {BlockNumber::Operators, "2", false},
        {BlockNumber::Cost, "0.29", false},         {BlockNumber::Cost, "-1", true},
    };
    for (const Case& c : cases) {
        QLineEdit* edit = field(form, c.field);
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit->property("invalid").toBool(), c.invalid) << c.text;
        // An invalid field carries both the invalid property and a description for assistive
        // tools; a valid field has an empty description.
        EXPECT_EQ(!edit->accessibleDescription().isEmpty(), c.invalid) << c.text;
        EXPECT_EQ(submit(form)->isEnabled(), !c.invalid) << c.text;
    }
    field(form, BlockNumber::Availability)->setText(QStringLiteral("100.1"));
    EXPECT_EQ(field(form, BlockNumber::Availability)->accessibleDescription(),
              QStringLiteral("Enter a number from 0 to 100 in steps of 0.1."));
    // The cleared availability field is stored as no value. Cost goes back to 0.29, which makes
    // the form valid again.
    field(form, BlockNumber::Availability)->clear();
    field(form, BlockNumber::Cost)->setText(QStringLiteral("0.29"));
    ASSERT_TRUE(submit(form)->isEnabled());
    QTest::mouseClick(submit(form), Qt::LeftButton);
    settle();
    const auto blocks = readBlocks(db, workflowId);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].cycleTimeSec, 0.3);
    EXPECT_EQ(blocks[0].operators, 2);
    EXPECT_EQ(blocks[0].costEur, 0.29);
    EXPECT_FALSE(blocks[0].availabilityPct);
    // A new block is "process" when no type button is clicked.
    EXPECT_EQ(blocks[0].type, QStringLiteral("process"));
}

TEST_F(BlockFormTest, TheCustomTypeNameBelongsToCustomBlocksOnly) {
    BlockForm& form = addForm();
    auto* custom = child<QLineEdit>(&form, QStringLiteral("blockCustomTypeName"));
    // The custom type name field stays hidden until the custom type is chosen.
    EXPECT_FALSE(custom->isVisibleTo(&form));
    QTest::mouseClick(child<QPushButton>(&form, QStringLiteral("blockType_custom")), Qt::LeftButton);
    EXPECT_TRUE(custom->isVisibleTo(&form));
    custom->setText(QStringLiteral("Kanban"));
    child<QLineEdit>(&form, QStringLiteral("blockName"))->setText(QStringLiteral("Pull"));
    // Waste types keep the order in which they were switched on.
    for (const char* waste : {"waiting", "transport"})
        for (QPushButton* chip : form.findChildren<QPushButton*>(QStringLiteral("wasteChip")))
            if (chip->property("waste").toString() == QLatin1String(waste))
                QTest::mouseClick(chip, Qt::LeftButton);
    QTest::mouseClick(submit(form), Qt::LeftButton);
    settle();
    FlowBlock stored = readBlocks(db, workflowId).front();
    EXPECT_EQ(stored.type, QStringLiteral("custom"));
    EXPECT_EQ(stored.customTypeName, QStringLiteral("Kanban"));
    EXPECT_EQ(stored.mudaTypes, QStringList({QStringLiteral("waiting"), QStringLiteral("transport")}));

    page().document().openEditForm(stored.id);
    BlockForm* edit = page().blockForm();
    ASSERT_NE(edit, nullptr);
    // Switching to storage hides the custom name, and saving then stores none.
    QTest::mouseClick(child<QPushButton>(edit, QStringLiteral("blockType_storage")), Qt::LeftButton);
    EXPECT_FALSE(child<QLineEdit>(edit, QStringLiteral("blockCustomTypeName"))->isVisibleTo(edit));
    QTest::mouseClick(child<QPushButton>(edit, QStringLiteral("blockSubmit")), Qt::LeftButton);
    settle();
    stored = readBlocks(db, workflowId).front();
    EXPECT_EQ(stored.type, QStringLiteral("storage"));
    EXPECT_FALSE(stored.customTypeName);
}

TEST_F(BlockFormTest, SavingTheSetupBlockUnchangedKeepsItsChangeoverTime) {
    // The German catalogue gives the template block names and the "Speichern" label checked below.
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    const Id id = workflow::createFromTemplate(db, *workflow::findTemplate(QStringLiteral("production")),
                                               QStringLiteral("de"));
    openSection();
    // Index 3 is the template's setup block, whose changeover and estimate are both 600.
    const FlowBlock setup = readBlocks(db, id)[3];
    ASSERT_EQ(setup.name, QString::fromUtf8("Rüsten"));
    page().document().openEditForm(setup.id);
    ASSERT_NE(page().blockForm(), nullptr);
    auto* save = child<QPushButton>(page().blockForm(), QStringLiteral("blockSubmit"));
    EXPECT_EQ(save->text(), QStringLiteral("Speichern"));
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    const FlowBlock saved = readBlocks(db, id)[3];
    EXPECT_EQ(saved.changeoverTimeSec, 600);
    EXPECT_EQ(saved.estimatedTimeSec, 600);
    EXPECT_EQ(saved.sortOrder, 3);
    // A successful save closes the form.
    EXPECT_EQ(page().blockForm(), nullptr);
}

TEST_F(BlockFormTest, LinkingASessionAppliesItsMeasuredTime) {
    const Id session = timedSession();
    // This session has a step but no measured time, so choosing it shows nothing and leaves cycle
    // time empty.
    const Id untimed = createSession(db, {QStringLiteral("Untimed"), QStringLiteral("2026-03-05"), {}, {}});
    addStep(db, untimed, 0, QStringLiteral("s"));
    BlockForm& form = addForm();
    auto* actual = child<QLabel>(&form, QStringLiteral("blockActualTime"));
    auto* apply = child<QPushButton>(&form, QStringLiteral("applySessionTime"));
    EXPECT_FALSE(actual->isVisibleTo(&form));

    chooseSession(form, untimed);
    EXPECT_FALSE(actual->isVisibleTo(&form)) << "no measured time";
    EXPECT_TRUE(field(form, BlockNumber::CycleTime)->text().isEmpty());

    chooseSession(form, session);
    EXPECT_TRUE(actual->isVisibleTo(&form));
    // timedSession's measured time, 32.3 s, fills cycle time and the estimate while both are
    // empty.
    EXPECT_EQ(actual->text(), QStringLiteral("Actual Time: 32.3s"));
    EXPECT_EQ(field(form, BlockNumber::CycleTime)->text(), QStringLiteral("32.3"));
    EXPECT_EQ(field(form, BlockNumber::EstimatedTime)->text(), QStringLiteral("32.3"));

    // The button applies it again; an estimate already given stays.
    field(form, BlockNumber::CycleTime)->setText(QStringLiteral("10"));
    field(form, BlockNumber::EstimatedTime)->setText(QStringLiteral("45"));
    // The button rewrites cycle time to the measured 32.3, but it leaves the estimate of 45 that
    // was typed in.
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(field(form, BlockNumber::CycleTime)->text(), QStringLiteral("32.3"));
    EXPECT_EQ(field(form, BlockNumber::EstimatedTime)->text(), QStringLiteral("45"));

    // A new session in the store keeps the one chosen.
    createSession(db, {QStringLiteral("Later"), QStringLiteral("2026-03-09"), {}, {}});
    settle();
    auto* combo = child<QComboBox>(&form, QStringLiteral("blockSession"));
    // Items read as the session name, a dash and its date, and the choice survives the list
    // refresh.
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Valve assembly — 2026-03-04"));
    child<QLineEdit>(&form, QStringLiteral("blockName"))->setText(QStringLiteral("Assembly"));
    QTest::mouseClick(submit(form), Qt::LeftButton);
    settle();
    const FlowBlock stored = readBlocks(db, workflowId).front();
    EXPECT_EQ(stored.linkedSessionId, session);
    // The stored block keeps both the link and the measured cycle time applied by the button.
    EXPECT_EQ(stored.cycleTimeSec, 32.3);
}

} // namespace
} // namespace taktora
