/*
 * Tests the methods library section: its category filter, the single row open at a time with its
 * four detail fields, the add-to-dashboard button and its labels, the limit on user widgets,
 * failed writes and the section's place on the analysis page. Rows are found by their "methodId"
 * property and their toggle and add buttons by object name. Stored results are read back through a
 * fresh DashboardLayout over the same preferences, so each check sees what was written and not an
 * in-memory copy.
 */
#include "analysis/dashboard_widgets.h"
#include "analysis/methods_library.h"
#include "analysis/ui/analysis_page.h"
#include "analysis/ui/chip_button.h"
#include "analysis/ui/methods_section.h"
#include "analysis/ui/section_card.h"
#include "dashboard_user_fixture.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using namespace taktora::test;

namespace {

class MethodsSectionTest : public DashboardUserTest {
protected:
    // Takes the services as a parameter so a test can pass ones whose preferences cannot be
    // written.
    std::unique_ptr<MethodsSection> open(ShellServices& shell) {
        auto section = std::make_unique<MethodsSection>(shell);
        section->resize(700, 900);
        section->show();
        settle();
        return section;
    }
    std::unique_ptr<MethodsSection> open() { return open(services); }

    // Returns null when no row has the id; toggle and add dereference the result, so the id must
    // exist.
    static QWidget* row(QWidget* section, const char* id) {
        for (auto* r : section->findChildren<QWidget*>(QStringLiteral("methodRow")))
            if (r->property("methodId").toString() == QLatin1String(id))
                return r;
        return nullptr;
    }
    static QToolButton* toggle(QWidget* section, const char* id) {
        return row(section, id)->findChild<QToolButton*>(QStringLiteral("methodToggle"));
    }
    static QToolButton* add(QWidget* section, const char* id) {
        return row(section, id)->findChild<QToolButton*>(QStringLiteral("methodAdd"));
    }
    // Only rows still visible after filtering count, in findChildren order.
    static QStringList shownNames(QWidget* section) {
        QStringList out;
        for (auto* r : section->findChildren<QWidget*>(QStringLiteral("methodRow")))
            if (r->isVisible())
                out << r->findChild<QToolButton*>(QStringLiteral("methodToggle"))->text();
        return out;
    }
    static void chooseCategory(QWidget* section, const char* key) {
        // Clicks every chip whose category matches, then lets the filter take effect.
        for (auto* chip : section->findChildren<ChipButton*>(QStringLiteral("methodCategoryChip")))
            if (chip->property("category").toString() == QLatin1String(key))
                QTest::mouseClick(chip, Qt::LeftButton);
        settle();
    }
    static QString detailText(QWidget* section, const char* name) {
        return section->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    int methodWidgets() {
        int n = 0;
        const DashboardLayout stored(store.prefs);
        for (const UserWidget& w : stored.userWidgets())
            n += w.type == QLatin1String("method");
        return n;
    }
};

TEST_F(MethodsSectionTest, TheTpmFilterListsTwoMethodsInEitherDomain) {
    const struct {
        WorkDomain domain;
        const char* oee;
    } cases[] = {{WorkDomain::Production, "OEE Analysis"},
                 {WorkDomain::Administration, "Effectiveness Analysis"}};
    for (const auto& c : cases) {
        // The domain is set before the section opens, since the OEE method's name depends on it.
        services.setDomain(c.domain);
        auto section = open();
        // Nineteen rows before any filter; the TPM chip leaves two.
        EXPECT_EQ(shownNames(section.get()).size(), 19);
        chooseCategory(section.get(), "tpm");
        EXPECT_EQ(shownNames(section.get()), (QStringList{QStringLiteral("TPM"), QString::fromUtf8(c.oee)}));
        auto* category = row(section.get(), "oee")->findChild<QLabel*>(QStringLiteral("methodCategoryLabel"));
        EXPECT_EQ(category->text(), QStringLiteral("TPM"));
    }
    services.setDomain(WorkDomain::Production);
}

TEST_F(MethodsSectionTest, OneMethodOpensAtATimeWithItsFourFields) {
    auto section = open();
    // The detail area stays hidden until a row is opened.
    EXPECT_FALSE(section->findChild<QWidget*>(QStringLiteral("methodDetail"))->isVisible());
    // The keyboard opens a row: Tab reaches it, Space presses it.
    toggle(section.get(), "tpm")->setFocus();
    QTest::keyClick(toggle(section.get(), "tpm"), Qt::Key_Space);
    settle();
    EXPECT_EQ(section->openMethod(), QStringLiteral("tpm"));
    EXPECT_TRUE(toggle(section.get(), "tpm")->isChecked());
    EXPECT_EQ(
        detailText(section.get(), "methodGoal"),
        QStringLiteral("Maximize equipment effectiveness through preventive maintenance, autonomous care, "
                       "and employee involvement."));
    EXPECT_EQ(
        detailText(section.get(), "methodTip"),
        QStringLiteral("Start with autonomous maintenance by operators — they know their machines best."));
    const auto steps = section->findChildren<QLabel*>(QStringLiteral("methodStepText"));
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[4]->accessibleName(), QStringLiteral("5. Implement preventive maintenance schedules"));
    QStringList headings;
    for (auto* h : section->findChildren<QLabel*>(QStringLiteral("methodFieldHeading")))
        headings << h->text();
    EXPECT_EQ(headings, QString("Goal|Approach|When to use|Tip").split(u'|'));

    // Opening another row closes the first, and a single methodGoal label remains, so details are
    // not kept for each opened row.
    QTest::mouseClick(toggle(section.get(), "pareto"), Qt::LeftButton);
    settle();
    EXPECT_EQ(section->openMethod(), QStringLiteral("pareto"));
    EXPECT_FALSE(toggle(section.get(), "tpm")->isChecked());
    EXPECT_EQ(section->findChildren<QLabel*>(QStringLiteral("methodGoal")).size(), 1);
    // Clicking the open row again closes it and hides the detail.
    QTest::mouseClick(toggle(section.get(), "pareto"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(section->openMethod().isEmpty());
    EXPECT_FALSE(section->findChild<QWidget*>(QStringLiteral("methodDetail"))->isVisible());
}

TEST_F(MethodsSectionTest, AddingPutsOneChecklistOnTheDashboard) {
    auto section = open();
    QToolButton* button = add(section.get(), "5s");
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Add to dashboard"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Add to dashboard"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Both labels change after the first click; the second click must not add a second widget or a
    // second entry in the order.
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Already on dashboard"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Already on dashboard"));
    QTest::mouseClick(button, Qt::LeftButton);
    const DashboardLayout stored(store.prefs);
    EXPECT_EQ(methodWidgets(), 1);
    ASSERT_TRUE(stored.userWidget(QStringLiteral("dyn_method_5s")));
    EXPECT_EQ(stored.order().count(QStringLiteral("dyn_method_5s")), 1);
    EXPECT_TRUE(section->openMethod().isEmpty()) << "the add button never opens the row";

    // Removed on the dashboard: the section shows the plus when it opens again.
    DashboardLayout(store.prefs).removeWidget(QStringLiteral("dyn_method_5s"));
    section->hide();
    section->show();
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Add to dashboard"));
}

TEST_F(MethodsSectionTest, AtTenWidgetsAddingChangesNothing) {
    {
        // This layout lives only inside the block; the section then works from the stored
        // preferences with all kMaxUserWidgets places taken.
        DashboardLayout layout(store.prefs);
        for (int i = 0; i < kMaxUserWidgets; ++i)
            layout.addWidget(tableWidget(QStringLiteral("cycleTimes")));
    }
    auto section = open();
    // The row is opened first so the test can check below that adding leaves it open.
    QTest::mouseClick(toggle(section.get(), "kanban"), Qt::LeftButton);
    QTest::mouseClick(add(section.get(), "kanban"), Qt::LeftButton);
    // A full dashboard takes no method widget, keeps the add label and shows no error toast.
    EXPECT_EQ(DashboardLayout(store.prefs).userWidgets().size(), size_t(kMaxUserWidgets));
    EXPECT_EQ(methodWidgets(), 0);
    EXPECT_EQ(add(section.get(), "kanban")->accessibleName(), QStringLiteral("Add to dashboard"));
    EXPECT_EQ(section->openMethod(), QStringLiteral("kanban")) << "the add button never closes the row";
    EXPECT_TRUE(errorToasts().empty());
}

TEST_F(MethodsSectionTest, AFailedWriteShowsAnErrorToast) {
    BreakablePrefs prefs;
    // Broken before the services are built, so the section's first write fails.
    prefs.breakWrites();
    ShellServices shell{*prefs.prefs, toaster, router, cursor, {}};
    auto section = open(shell);
    QTest::mouseClick(add(section.get(), "smed"), Qt::LeftButton);
    // One error toast, and the button keeps its add label since nothing was stored.
    EXPECT_EQ(errorToasts().size(), 1u);
    EXPECT_EQ(add(section.get(), "smed")->accessibleName(), QStringLiteral("Add to dashboard"));
}

TEST_F(MethodsSectionTest, TheAnalysisPageOffersTheLibrary) {
    // Built from the services only, with no recording.
    auto page = std::make_unique<AnalysisPage>(services);
    page->resize(1280, 800);
    page->show();
    settle();
    SectionCard* card = page->card(QStringLiteral("methods"));
    ASSERT_TRUE(card) << "drawn without any recording";
    EXPECT_TRUE(qobject_cast<MethodsSection*>(card->content()));
}

} // namespace
