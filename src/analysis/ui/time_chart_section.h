#pragma once
#include "analysis/ui/section_content.h"

class QLabel;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class TimeChartView;

// The time chart section: averages with their range per timed step, and a legend.
class TimeChartSection : public SectionContent {
    Q_OBJECT
public:
    explicit TimeChartSection(ShellServices& services, QWidget* parent = nullptr);
    void setSteps(const std::vector<Step>& steps);
    void setInput(const SectionInput& input) override;
    TimeChartView* chartView() const { return m_view; }
    QLabel* emptyLabel() const { return m_empty; }

private:
    void retranslate();

    ShellServices& m_services;
    QLabel* m_empty;
    TimeChartView* m_view;
    QWidget* m_legend;
};

} // namespace taktora::analysis
