#pragma once
#include "analysis/dashboard_figures.h"

#include <functional>
#include <QString>

class QWidget;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class DashboardInputs;
class DashboardLayout;

// What a built-in widget of the dashboard card draws from.
struct BuiltInContext {
    ShellServices& services;
    const DashboardInputs& inputs;
    const DashboardFigures& figures; // the example's while no recording exists
    const DashboardLayout& layout;
    bool example = false;
    bool editing = false;
    // The KPI table's chip row (edit mode); its state outlives redraws.
    bool kpiChipsOpen = false;
    std::function<void(bool open)> setKpiChipsOpen;
    // A KPI chip was clicked; the card stores the change and redraws.
    std::function<void(const QString& key)> toggleKpi;
};

// Buttons on the card take the focus only from the keyboard: after a click the
// keys of a foot pedal or presenter (Space, Enter) cannot press them again.
void cardButton(QWidget* button);

// The body of built-in widget `id` (the card draws the frame), or nullptr
// when it has nothing to show.
QWidget* createBuiltInWidget(const QString& id, const BuiltInContext& context, QWidget* parent);

// The parts, one per built-in widget.
QWidget* dashboardHeaderWidget(const BuiltInContext& context, QWidget* parent);
QWidget* dashboardTilesWidget(const BuiltInContext& context, QWidget* parent);
QWidget* dashboardCoachingWidget(const BuiltInContext& context, QWidget* parent);
QWidget* dashboardKpiTableWidget(const BuiltInContext& context, QWidget* parent);
QWidget* dashboardBarChartWidget(const BuiltInContext& context, QWidget* parent);
QWidget* dashboardSparklineWidget(const BuiltInContext& context, QWidget* parent);
QWidget* dashboardGaugeWidget(const BuiltInContext& context, QWidget* parent);

} // namespace taktora::analysis
