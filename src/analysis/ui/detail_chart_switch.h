#pragma once
#include "analysis/analysis_controller.h"
#include "analysis/chart_config.h"

#include <optional>
#include <QWidget>

class QStackedLayout;
class QToolButton;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class ChartHost;

// A panel's detail view with a switch to its built-in chart view (never
// stored, no pickers). Opens in the detail view; the chart is built when first shown.
class DetailChartSwitch : public QWidget {
    Q_OBJECT
public:
    DetailChartSwitch(ShellServices& services, ChartConfig builtIn, QWidget* detail,
                      QWidget* parent = nullptr);

    // The chart view's data: the panel's steps; recordings named R1, R2, ...
    void setSteps(const SharedSteps& steps, const std::optional<Session>& session);
    void setSwitchVisible(bool visible);
    bool showsChart() const { return m_chartShown; }
    void showChart(bool chart);
    QToolButton* switchButton() const { return m_switch; }
    ChartHost* chartHost() const { return m_chart; }

private:
    void retranslate();
    void feedChart();

    ShellServices& m_services;
    ChartConfig m_config;
    QToolButton* m_switch;
    QStackedLayout* m_stack;
    QWidget* m_detail;
    ChartHost* m_chart = nullptr;
    bool m_chartShown = false;
    SharedSteps m_steps;
    std::optional<Session> m_session;
    bool m_chartStale = true;
};

// The built-in chart view configurations of the panels.
ChartConfig builtInChart(const QString& name, const QString& chartType);

} // namespace taktora::analysis
