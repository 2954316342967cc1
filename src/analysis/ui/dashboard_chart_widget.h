#pragma once
#include "analysis/ui/dashboard_user_widget.h"

#include <QWidget>

class QLabel;

namespace taktora::analysis {

class ChartHost;

// A chart widget of the dashboard: the chart host over the latest
// recording's steps with its header of pickers; a pick is stored in the
// widget's chart configuration.
class DashboardChartWidget : public QWidget {
    Q_OBJECT
public:
    DashboardChartWidget(const UserWidget& config, const UserWidgetContext& context,
                         QWidget* parent = nullptr);
    // nullptr without a chart configuration (the widget shows the no-data text).
    ChartHost* chartHost() const { return m_host; }

private:
    void pick(const QString& field, const QString& value);

    UserWidget m_config;
    UserWidgetContext m_context;
    QLabel* m_title = nullptr;
    ChartHost* m_host = nullptr;
};

} // namespace taktora::analysis
