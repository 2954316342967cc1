/*
 * Checks TemplatePickerModel, a flat list model that puts a header row for each category before
 * that category's template rows, against a temporary store. Each test builds a fresh model on the
 * store's database under a fatal QAbstractItemModelTester. It reads rows through roles such as
 * IsHeaderRole, SubtitleRole and DeletableRole, and drives the model through toggleGroup, deleteAt
 * and retranslate. The tests pump QCoreApplication::processEvents between a store write and the
 * check that follows it. The language is forced to English around every test so the shared
 * catalog's state does not leak from one test to the next.
 */
#include "../store/store_fixture.h"
#include "i18n/catalog.h"
#include "stopwatch/template_picker_model.h"
#include "store/step_templates.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QCoreApplication>

namespace taktora {
namespace {

class PickerModel : public ::testing::Test {
protected:
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
    // Reset again on the way out, because the Catalog is a process-wide singleton and one test
    // below switches it to German.
    void TearDown() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    // "label (count)" of every header, in order.
    QStringList headers() const {
        QStringList out;
        // Walks only the rows the model currently exposes, so a collapsed group still contributes
        // its header here but none of its templates.
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex i = model.index(r);
            if (i.data(TemplatePickerModel::IsHeaderRole).toBool())
                out.append(i.data(Qt::AccessibleTextRole).toString());
        }
        return out;
    }

    // Declaration order matters: the store is built before the model takes *store.db, and the
    // tester attaches only once the model exists; Fatal stops the test at the first consistency
    // violation.
    test::TempStore store;
    TemplatePickerModel model{*store.db};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(PickerModel, GroupsInCategoryOrderWithTheirCounts) {
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("Production (4)"), QStringLiteral("Administration (4)"),
                                      QStringLiteral("IT (4)"), QStringLiteral("General (3)")}));
    // The expected row count is one row per header plus kBuiltInTemplateCount template rows; the
    // four header counts above add up to 4 + 4 + 4 + 3 = 15.
    EXPECT_EQ(model.rowCount(), 4 + kBuiltInTemplateCount);
    // Production lists its levels in table order, the detail steps last.
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("Screw Lead Time"));
    EXPECT_EQ(model.index(1).data(TemplatePickerModel::SubtitleRole).toString(),
              QStringLiteral("Level 1: Plant Manager"));
    EXPECT_EQ(model.index(1).data(TemplatePickerModel::StepCountRole).toString(), QStringLiteral("10 steps"));
    EXPECT_EQ(model.index(4).data().toString(), QStringLiteral("Change Rolling Dies"));
    // Built-in templates report DeletableRole as false, unlike the user template checked in the
    // next test.
    EXPECT_FALSE(model.index(1).data(TemplatePickerModel::DeletableRole).toBool());
}

TEST_F(PickerModel, TheUsersGroupComesWithTheFirstTemplateAndGoesWithTheLast) {
    EXPECT_FALSE(model.hasUserGroup());
    saveStepTemplate(*store.db, QStringLiteral("Line 4"), {QStringLiteral("a"), QStringLiteral("b")});
    // The model only sees the saved template after queued events run, so without this hasUserGroup
    // would still be false.
    QCoreApplication::processEvents();
    ASSERT_TRUE(model.hasUserGroup());
    // The user group's header comes last, and its label is "Load template" rather than a category
    // name.
    EXPECT_EQ(headers().last(), QStringLiteral("Load template (1)"));
    // Templates follow their header directly, so the group's first template sits one row below its
    // header.
    const int row = model.headerRow(TemplateCategory::User) + 1;
    const QModelIndex mine = model.index(row);
    EXPECT_EQ(mine.data().toString(), QStringLiteral("Line 4"));
    EXPECT_TRUE(mine.data(TemplatePickerModel::DeletableRole).toBool());
    EXPECT_EQ(mine.data(TemplatePickerModel::DeleteLabelRole).toString(),
              QStringLiteral("Delete template \"Line 4\""));

    // deleteAt takes a model row; removing the only user template also removes the whole group,
    // header included.
    model.deleteAt(row);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.hasUserGroup());
    // Built-in rows cannot be deleted.
    model.deleteAt(1);
    QCoreApplication::processEvents();
    // Row 1 is a built-in Production template, so this delete leaves the count at its
    // no-user-group value.
    EXPECT_EQ(model.rowCount(), 4 + kBuiltInTemplateCount);
}

TEST_F(PickerModel, ACollapsedGroupKeepsItsHeaderAndCount) {
    const int it = model.headerRow(TemplateCategory::It);
    // toggleGroup takes the header's row, not a TemplateCategory.
    model.toggleGroup(it);
    EXPECT_FALSE(model.isExpanded(TemplateCategory::It));
    // Collapsing IT drops exactly its four template rows while the header stays.
    EXPECT_EQ(model.rowCount(), 4 + kBuiltInTemplateCount - 4);
    EXPECT_EQ(headers().at(2), QStringLiteral("IT (4)"));
    // General's first template still follows its own header directly after IT is collapsed.
    EXPECT_TRUE(model.index(model.headerRow(TemplateCategory::General) + 1).isValid());
    // Toggling the same header a second time brings back every hidden row.
    model.toggleGroup(model.headerRow(TemplateCategory::It));
    EXPECT_EQ(model.rowCount(), 4 + kBuiltInTemplateCount);
}

TEST_F(PickerModel, ALanguageSwitchChangesTheBuiltInTemplatesOnly) {
    saveStepTemplate(*store.db, QStringLiteral("Line 4"), {QStringLiteral("Cut")});
    QCoreApplication::processEvents();
    i18n::Catalog::instance().setLanguage(QStringLiteral("de"));
    // retranslate is called explicitly after the switch so the model reloads built-in names and
    // steps from the catalog.
    model.retranslate();
    const int general = model.headerRow(TemplateCategory::General);
    const OfferedTemplate* first = model.templateAt(general + 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, QStringLiteral("Montage (allgemein)"));
    EXPECT_EQ(first->steps.first(), QStringLiteral("Teile bereitstellen"));
    // The user's template keeps the name and steps it was stored with in any language.
    const OfferedTemplate* mine = model.templateAt(model.headerRow(TemplateCategory::User) + 1);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->name, QStringLiteral("Line 4"));
    EXPECT_EQ(mine->steps, QStringList{QStringLiteral("Cut")});
    // Only the user group's header label is translated, and its count stays 1.
    EXPECT_EQ(headers().last(), QStringLiteral("Vorlage laden (1)"));
}

} // namespace
} // namespace taktora
