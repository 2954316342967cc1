#pragma once
#include "analysis/ui/section_content.h"

class QLabel;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class BarRowsView;
class DetailChartSwitch;

// The bottleneck panel: every timed step's average against the slowest one,
// with its spread, or the same as a bar chart.
class BottleneckPanel : public SectionContent {
    Q_OBJECT
public:
    explicit BottleneckPanel(ShellServices& services, QWidget* parent = nullptr);

    void setSteps(const SharedSteps& steps, const std::optional<Session>& session = std::nullopt);
    void setInput(const SectionInput& input) override;

    BarRowsView* rowsView() const { return m_rows; }
    DetailChartSwitch* viewSwitch() const { return m_switch; }
    QLabel* noDataLabel() const { return m_noData; }
    QLabel* bottleneckName() const { return m_name; }
    QLabel* totalLabel() const { return m_total; }

private:
    void refresh();
    void retranslate();

    ShellServices& m_services;
    SharedSteps m_steps;
    QLabel* m_noData;
    QWidget* m_body;
    BarRowsView* m_rows;
    DetailChartSwitch* m_switch;
    QLabel* m_nameTitle;
    QLabel* m_name;
    QLabel* m_totalTitle;
    QLabel* m_total;
    QWidget* m_legend;
};

} // namespace taktora::analysis
