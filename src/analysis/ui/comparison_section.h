#pragma once
#include "analysis/chart_config.h"
#include "analysis/ui/section_content.h"

class QLabel;
class QToolButton;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class ChartHost;

// The current recording beside its archived ones in a chart whose axes,
// metric and type the user switches freely (not stored); a shortcut creates
// a chart configuration of its own.
class ComparisonSection : public SectionContent {
    Q_OBJECT
public:
    explicit ComparisonSection(ShellServices& services, QWidget* parent = nullptr);
    void setInput(const SectionInput& input) override;
    // Back to a line chart of the average per step number.
    void resetView();

    const ChartConfig& viewConfig() const { return m_view; }
    ChartHost* chartHost() const { return m_host; }
    QToolButton* newButton() const { return m_new; }
    QLabel* minRecordingsLabel() const { return m_min; }
    QWidget* legend() const { return m_legend; }

Q_SIGNALS:
    void newChartRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void rebuildLegend();

    ShellServices& m_services;
    ChartConfig m_view;
    SectionInput m_input;
    QLabel* m_min;
    QWidget* m_body;
    QToolButton* m_new;
    ChartHost* m_host;
    QWidget* m_legend;
};

} // namespace taktora::analysis
