/*
 * Tests the checklist widget that createUserWidget builds for a method placed on the dashboard:
 * its title, category, step boxes, progress text and progress bar. Ticks made by mouse or keyboard
 * must reach the layout's stored preferences in click order, be counted through the context's
 * change callback and come back when the widget is built again from storage. An example dashboard
 * disables the boxes, a failed write unticks the box and reports one failure, and an unknown
 * method or widget type yields no widget.
 */
#include "analysis/methods_library.h"
#include "dashboard_user_fixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace taktora;
using namespace taktora::analysis;
using namespace taktora::test;

namespace {

class MethodWidgetTest : public DashboardUserTest {
protected:
    // The widget has no parent, so the unique_ptr owns it; a null result is returned as is, which
    // the last test relies on.
    std::unique_ptr<QWidget> open(DashboardLayout& layout, const UserWidget& config, bool example = false) {
        std::unique_ptr<QWidget> w(
            createUserWidget(config, contextFor(layout, data, false, example), nullptr));
        if (w) {
            w->resize(600, 500);
            w->show();
            settle();
        }
        return w;
    }

    // On the box itself: a wide row's middle may lie beyond a short text.
    static void clickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    static QString progressText(QWidget* w) {
        // Precondition: the widget is a method checklist; otherwise findChild returns null and the
        // call crashes.
        return w->findChild<QLabel*>(QStringLiteral("methodProgressText"))->text();
    }

    // No steps at all: a method checklist does not need recordings.
    DashboardData data = dataOf({});
};

TEST_F(MethodWidgetTest, TicksAreStoredAndCounted) {
    DashboardLayout layout(store.prefs);
    const QString id = *addMethodToDashboard(layout, QStringLiteral("5s"));
    auto w = open(layout, *layout.userWidget(id));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("dashboardWidgetTitle"))->text(), QStringLiteral("5S"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("methodCategory"))->text(), QStringLiteral("Kaizen"));
    const auto steps = w->findChildren<QCheckBox*>(QStringLiteral("methodStep"));
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[0]->text(), QStringLiteral("Sort (Seiri): Remove unnecessary items"));
    EXPECT_EQ(progressText(w.get()), QStringLiteral("0/5 (0%)"));

    clickBox(steps[3]);
    // The keyboard ticks too.
    steps[1]->setFocus();
    QTest::keyClick(steps[1], Qt::Key_Space);
    // A fresh DashboardLayout over the same preferences proves the ticks were written, not just
    // held in memory; {3, 1} is click order, not sorted.
    EXPECT_EQ(DashboardLayout(store.prefs).userWidget(id)->checkedSteps, (std::vector<int>{3, 1}));
    // Two of five steps: 2/5 = 40%.
    EXPECT_EQ(progressText(w.get()), QStringLiteral("2/5 (40%)"));
    auto* bar = w->findChild<QProgressBar*>(QStringLiteral("methodProgress"));
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Progress"));
    EXPECT_EQ(bar->accessibleDescription(), QStringLiteral("2/5 (40%)"));
    // One change per tick.
    EXPECT_EQ(changes, 2);

    clickBox(steps[3]);
    // Unticking removes index 3 and leaves index 1 alone.
    EXPECT_EQ(DashboardLayout(store.prefs).userWidget(id)->checkedSteps, (std::vector<int>{1}));
    // One of five: 20%.
    EXPECT_EQ(progressText(w.get()), QStringLiteral("1/5 (20%)"));

    // Drawn again from the stored ticks.
    auto again = open(layout, *DashboardLayout(store.prefs).userWidget(id));
    const auto redrawn = again->findChildren<QCheckBox*>(QStringLiteral("methodStep"));
    EXPECT_TRUE(redrawn[1]->isChecked());
    EXPECT_FALSE(redrawn[3]->isChecked());
}

TEST_F(MethodWidgetTest, TheExampleDashboardCannotBeTicked) {
    DashboardLayout layout(store.prefs);
    const QString id = *addMethodToDashboard(layout, QStringLiteral("pdca"));
    auto w = open(layout, *layout.userWidget(id), true);
    const auto steps = w->findChildren<QCheckBox*>(QStringLiteral("methodStep"));
    ASSERT_EQ(steps.size(), 4);
    // In an example the boxes are disabled, so the click neither ticks, stores nor calls the
    // change callback.
    EXPECT_FALSE(steps[0]->isEnabled());
    clickBox(steps[0]);
    EXPECT_FALSE(steps[0]->isChecked());
    EXPECT_TRUE(DashboardLayout(store.prefs).userWidget(id)->checkedSteps.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(MethodWidgetTest, AFailedWriteUnticksAndReports) {
    BreakablePrefs prefs;
    DashboardLayout layout(*prefs.prefs);
    const QString id = *addMethodToDashboard(layout, QStringLiteral("gemba"));
    auto w = open(layout, *layout.userWidget(id));
    // Broken only after the layout and widget exist, so only the tick's write fails.
    prefs.breakWrites();
    auto* first = w->findChildren<QCheckBox*>(QStringLiteral("methodStep")).at(0);
    clickBox(first);
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(failures.size(), 1);
    // The count falls back to zero of gemba's five steps.
    EXPECT_EQ(progressText(w.get()), QStringLiteral("0/5 (0%)"));
}

TEST_F(MethodWidgetTest, WidgetsWithoutContentAreLeftOut) {
    DashboardLayout layout(store.prefs);
    UserWidget unknown;
    unknown.id = QStringLiteral("dyn_method_nothing");
    unknown.type = QStringLiteral("method");
    unknown.templateKey = QStringLiteral("method");
    unknown.methodId = QStringLiteral("nothing");
    // A method type whose methodId is unknown yields null; so does an unknown type below, with
    // every other field the same.
    EXPECT_EQ(open(layout, unknown), nullptr);
    UserWidget strange = unknown;
    strange.type = QStringLiteral("poster");
    EXPECT_EQ(open(layout, strange), nullptr);
}

} // namespace
