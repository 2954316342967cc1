// Arranging the dashboard card: chips, remove and reset, moving by keyboard
// and by pointer, the add menu, the widget limit and writes that fail.
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_widgets.h"
#include "dashboard_card_fixture.h"
#include "store/json.h"

#include <QApplication>
#include <QFile>
#include <QToolButton>

using namespace taktora;
using namespace taktora::analysis;
using namespace taktora::test;

namespace {

// Turns a stored JSON array of strings into a list, for example ["gauge"] into {"gauge"}. An
// absent value gives an empty list.
QStringList storedList(const std::optional<QString>& text) {
    QStringList out;
    if (!text)
        return out;
    for (const auto& v : Json::parse(text->toStdString()))
        out << QString::fromStdString(v.get<std::string>());
    return out;
}

} // namespace

// The chips bar shows only in edit mode. A chip toggles one widget and stores the hidden ids. The
// remove button hides a built-in widget. Reset clears the hidden key and stays in edit mode.
TEST_F(DashboardCardTest, ChipsHideAndShowRemoveHidesAndResetRestores) {
    open();
    EXPECT_FALSE(child("dashboardChips")->isVisible());
    edit();
    QAbstractButton* gauge = chip(widget::kGauge);
    ASSERT_TRUE(gauge);
    // A filled circle marks a shown widget and a hollow one a hidden widget. The chip's checked
    // state follows the same rule.
    EXPECT_EQ(gauge->text(), QStringLiteral("\u25CF Process Stability"));
    click(gauge);
    EXPECT_FALSE(card->drawnWidgets().contains(widget::kGauge));
    EXPECT_EQ(storedList(stored(PrefKey::DashboardHidden)), QStringList{widget::kGauge});
    EXPECT_EQ(chip(widget::kGauge)->text(), QStringLiteral("\u25CB Process Stability"));
    EXPECT_FALSE(chip(widget::kGauge)->isChecked());
    click(chip(widget::kGauge));
    EXPECT_TRUE(card->drawnWidgets().contains(widget::kGauge));

    // A built-in widget's remove button hides it; Reset brings it back without asking.
    click(card->frame(widget::kCoaching)->removeButton());
    EXPECT_FALSE(card->drawnWidgets().contains(widget::kCoaching));
    // Removing a built-in widget marks it hidden in the layout rather than deleting it, which is
    // why Reset can bring it back.
    EXPECT_TRUE(card->layout().isHidden(widget::kCoaching));
    click(child<QAbstractButton>("dashboardReset"));
    EXPECT_EQ(card->drawnWidgets(), builtInWidgets());
    // Reset removes the key entirely rather than storing an empty list.
    EXPECT_FALSE(stored(PrefKey::DashboardHidden));
    EXPECT_TRUE(card->isEditing());
}

// The built-in order starts header, kpis, kpiTable. Ctrl+Down swaps kpis with kpiTable and stores
// the new order. Alt+Up swaps it back.
TEST_F(DashboardCardTest, KeyboardMovesTheFocusedWidgetAndFocusFollows) {
    open();
    edit();
    QToolButton* handle = card->frame(widget::kKpis)->handle();
    EXPECT_EQ(handle->accessibleName(), QStringLiteral("Move widget"));
    handle->setFocus(Qt::TabFocusReason);
    // Plain arrows (a presenter remote's) move nothing.
    QTest::keyClick(handle, Qt::Key_Down);
    // Without a modifier, Down writes nothing; the layout key stays absent.
    EXPECT_FALSE(stored(PrefKey::DashboardLayout));
    QTest::keyClick(handle, Qt::Key_Down, Qt::ControlModifier);
    settle();
    const QStringList moved{"header", "kpiTable", "kpis", "barChart", "sparkline", "gauge", "coaching"};
    EXPECT_EQ(storedList(stored(PrefKey::DashboardLayout)), moved);
    EXPECT_EQ(card->drawnWidgets(), moved);
    // The handle is looked up again after the move, and focus must sit on the moved widget's
    // handle.
    EXPECT_EQ(QApplication::focusWidget(), card->frame(widget::kKpis)->handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
    settle();
    EXPECT_EQ(card->drawnWidgets(), builtInWidgets());
    // The first one cannot go further up.
    card->frame(widget::kHeader)->handle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->frame(widget::kHeader)->handle(), Qt::Key_Up, Qt::ControlModifier);
    // At the top, Ctrl+Up leaves the order unchanged.
    EXPECT_EQ(card->drawnWidgets(), builtInWidgets());
}

// A drag starts only past a 5 px threshold. The drop puts the dragged widget at the target's place
// and shifts the target and those after it down by one.
TEST_F(DashboardCardTest, PointerDragMovesOnlyAfterFivePixels) {
    open();
    edit();
    DashboardFrame* dragged = card->frame(widget::kCoaching);
    QToolButton* handle = dragged->handle();
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // sqrt(3² + 2²) ≈ 3.6 px is under the threshold, so no drag starts and no effect is set.
    QTest::mouseMove(handle, start + QPoint(3, -2)); // 3.6 px
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(3, -2));
    settle();
    EXPECT_EQ(card->drawnWidgets(), builtInWidgets());
    EXPECT_FALSE(dragged->graphicsEffect());

    // Onto the KPI table: the coaching widget takes its place.
    DashboardFrame* target = card->frame(widget::kKpiTable);
    // The target's centre is mapped through global coordinates into the handle's coordinates,
    // because every mouse event goes to the handle.
    const QPoint onTarget = handle->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // A 6 px move passes the threshold, so the drag starts and the frame gets its opacity effect.
    QTest::mouseMove(handle, start + QPoint(0, -6));
    EXPECT_TRUE(dragged->graphicsEffect()); // drawn at half opacity while dragged
    QTest::mouseMove(handle, onTarget);
    EXPECT_TRUE(target->property("dropTarget").toBool());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, onTarget);
    settle();
    // coaching takes kpiTable's third place; kpiTable, barChart, sparkline and gauge each move
    // down one.
    const QStringList moved{"header", "kpis", "coaching", "kpiTable", "barChart", "sparkline", "gauge"};
    EXPECT_EQ(card->drawnWidgets(), moved);
    EXPECT_EQ(storedList(stored(PrefKey::DashboardLayout)), moved);
    EXPECT_FALSE(dragged->graphicsEffect());
    EXPECT_FALSE(target->property("dropTarget").toBool());
}

// The two add lists open one at a time and close on an outside click, on Escape or on a pick. A
// pick appends a user widget whose id is stored last in the layout.
TEST_F(DashboardCardTest, AddMenuListsOneAtATimeAndAddsWidgets) {
    open();
    edit();
    auto* tables = child("dashboardTableList");
    auto* charts = child("dashboardChartList");
    click(child<QAbstractButton>("dashboardAddTable"));
    EXPECT_TRUE(tables->isVisible());
    QStringList titles;
    for (auto* item : tables->findChildren<QAbstractButton*>())
        titles << item->text();
    EXPECT_EQ(titles, (QStringList{"Cycle Times", "Step Comparison", "KPI Overview",
                                   "Actual/Target Comparison", "Coaching History", "Bottleneck Overview",
                                   "Takt Time Comparison", "Value Stream"}));
    click(child<QAbstractButton>("dashboardAddChart"));
    // Opening the chart list closes the table list.
    EXPECT_FALSE(tables->isVisible());
    EXPECT_TRUE(charts->isVisible());
    // A click anywhere else closes it.
    QTest::mouseClick(card->frame(widget::kHeader), Qt::LeftButton);
    EXPECT_FALSE(charts->isVisible());

    click(child<QAbstractButton>("dashboardAddTable"));
    click(buttonWith("dashboardAddItem", "template", QStringLiteral("bottleneck")));
    EXPECT_FALSE(tables->isVisible());
    ASSERT_EQ(card->layout().userWidgets().size(), 1u);
    const UserWidget added = card->layout().userWidgets().front();
    // The new table widget gets a dyn_table_ id and is appended at the end of the stored order.
    EXPECT_TRUE(added.id.startsWith(QStringLiteral("dyn_table_")));
    EXPECT_EQ(added.templateKey, QStringLiteral("bottleneck"));
    EXPECT_EQ(storedList(stored(PrefKey::DashboardLayout)).last(), added.id);

    click(child<QAbstractButton>("dashboardAddChart"));
    click(buttonWith("dashboardAddItem", "chartType", QStringLiteral("donut")));
    ASSERT_EQ(card->layout().userWidgets().size(), 2u);
    // A chart added from the menu starts with stepNr on X and avgSec on Y.
    EXPECT_EQ(card->layout().userWidgets().back().chartConfig,
              (WidgetChart{QStringLiteral("donut"), QStringLiteral("stepNr"), QStringLiteral("avgSec")}));

    // Escape closes an open list first, then ends edit mode.
    click(child<QAbstractButton>("dashboardAddTable"));
    // The first Escape only closes the open list. The second ends edit mode and hides the remove
    // buttons.
    QTest::keyClick(card.get(), Qt::Key_Escape);
    EXPECT_FALSE(tables->isVisible());
    EXPECT_TRUE(card->isEditing());
    QTest::keyClick(card.get(), Qt::Key_Escape);
    EXPECT_FALSE(card->isEditing());
    EXPECT_FALSE(card->frame(widget::kHeader)->removeButton()->isVisible());
}

TEST_F(DashboardCardTest, TenUserWidgetsReplaceTheAddButtonsWithTheLimit) {
    // The layout is filled over the same preferences before open, so the card reads the ten
    // widgets at construction.
    DashboardLayout layout(store.prefs);
    for (int i = 0; i < kMaxUserWidgets; ++i)
        ASSERT_TRUE(layout.addWidget(tableWidget(QStringLiteral("cycleTimes"))));
    open();
    edit();
    EXPECT_FALSE(child("dashboardAddTable")->isVisible());
    EXPECT_FALSE(child("dashboardAddChart")->isVisible());
    auto* limit = child<QLabel>("dashboardLimit");
    EXPECT_TRUE(limit->isVisible());
    EXPECT_EQ(limit->text(), QStringLiteral("Maximum 10 widgets"));
}

TEST_F(DashboardCardTest, KpiChipsChooseTheRows) {
    open();
    // The configure button exists only in edit mode.
    EXPECT_FALSE(child("dashboardConfigureKpis"));
    edit();
    auto* configure = child<QAbstractButton>("dashboardConfigureKpis");
    ASSERT_TRUE(configure);
    EXPECT_EQ(configure->accessibleName(), QStringLiteral("Configure columns"));
    click(configure);
    click(buttonWith("dashboardKpiChip", "kpi", QStringLiteral("swip")));
    // Unticking swip stores eight keys, removes swip's value label and shows the count in the
    // heading.
    EXPECT_EQ(storedList(stored(PrefKey::DashboardKpiSelection)).size(), 8);
    EXPECT_FALSE(kpiValue("swip"));
    EXPECT_EQ(labelTexts("dashboardKpiHeading"), QStringList{"KPIs (8)"});
    // The chips stay open for the next choice.
    ASSERT_TRUE(buttonWith("dashboardKpiChip", "kpi", QStringLiteral("swip")));
    EXPECT_FALSE(buttonWith("dashboardKpiChip", "kpi", QStringLiteral("swip"))->isChecked());
}

TEST_F(DashboardCardTest, EditModeEndsWhenShownAnewAndPedalKeysPressNothing) {
    open();
    auto* toggle = child<QAbstractButton>("dashboardEditToggle");
    EXPECT_EQ(toggle->text(), QStringLiteral("Customize"));
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Customize dashboard"));
    // Focus is cleared first, so the check that a click leaves no focus on the toggle means
    // something.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    edit();
    EXPECT_EQ(toggle->text(), QStringLiteral("Done"));
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Finish editing"));
    // A click leaves no focus on the button: a pedal's Space or Enter cannot press it again.
    EXPECT_NE(QApplication::focusWidget(), toggle);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_PageDown, Qt::Key_Down}) {
        // Each key goes to the focused widget, or to the card when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : card.get();
        QTest::keyClick(target, key);
    }
    settle();
    EXPECT_TRUE(card->isEditing());
    // Edit mode survives the keys and nothing was stored, so none of them acted.
    EXPECT_FALSE(stored(PrefKey::DashboardLayout));
    EXPECT_FALSE(stored(PrefKey::DashboardHidden));

    // Hiding and showing the card again ends edit mode and hides Reset.
    card->hide();
    card->show();
    settle();
    EXPECT_FALSE(card->isEditing());
    EXPECT_FALSE(child("dashboardReset")->isVisible());
}

TEST_F(DashboardCardTest, AFailedWriteIsReportedAndNotShown) {
    // The preference file's folder is a plain file: nothing can be written.
    const QString blocker = store.dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Preferences failing(blocker + QStringLiteral("/prefs.ini"));
    // Only the preferences differ; the toaster, router and cursor are the fixture's, so its
    // toaster collects the errors.
    ShellServices failingServices{failing, toaster, router, cursor, {}};
    open(failingServices);
    edit();

    click(chip(widget::kGauge));
    EXPECT_TRUE(card->drawnWidgets().contains(widget::kGauge));
    // After the failed write the gauge stays drawn and its chip stays checked: the card keeps the
    // state it could not store.
    EXPECT_TRUE(chip(widget::kGauge)->isChecked());
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.toasts().front().kind, ToastKind::Error);
    EXPECT_TRUE(toaster.toasts().front().message.startsWith(
        QStringLiteral("The dashboard arrangement could not be saved: ")));

    // Three more writes fail: remove, move and add. Opening the list writes nothing, so the toast
    // count goes from 1 to 4.
    click(card->frame(widget::kHeader)->removeButton());
    QToolButton* handle = card->frame(widget::kKpis)->handle();
    handle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(handle, Qt::Key_Down, Qt::ControlModifier);
    click(child<QAbstractButton>("dashboardAddTable"));
    click(buttonWith("dashboardAddItem", "template", QStringLiteral("cycleTimes")));
    settle();
    EXPECT_EQ(card->drawnWidgets(), builtInWidgets());
    EXPECT_TRUE(card->layout().userWidgets().empty());
    EXPECT_EQ(toaster.toasts().size(), 4u);
    // None of the dashboard keys reached the failing preferences.
    for (PrefKey key : {PrefKey::DashboardLayout, PrefKey::DashboardHidden, PrefKey::DashboardWidgets})
        EXPECT_FALSE(failing.contains(key));
}
